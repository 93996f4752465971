/*
 * Decides whether a stored subpic or dhlj value names a usable file and reads pictures within the
 * size limits. TrimBlanks and NamesNothing tell an empty value from a name. ExistingFileIn turns a
 * name into a path only when the name stays inside the folder. ReadPicture refuses files that are
 * too large first by byte count, then by the size in the header, then by the size after decoding,
 * and records in the PictureCheck why it refused.
 */
#include "MediaRules.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace
{

// Every code point up to 0x20 counts, so ASCII controls and the space are blanks along with
// Unicode spaces and other control characters.
bool isBlank(QChar c) { return c.unicode() <= 0x20 || c.isSpace() || c.category() == QChar::Other_Control; }

bool leavesFolder(const QString &name)
{
    // Any "..", even inside a name such as "a..png", counts as leaving the folder. A ':' in second
    // place catches drive names such as "C:x" that are not absolute, and an embedded NUL character
    // also counts.
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
           name.contains(QStringLiteral("..")) || QDir::isAbsolutePath(name) ||
           (name.size() >= 2 && name[1] == QLatin1Char(':')) || name.contains(QChar());
}

} // namespace

QString MediaRules::TrimBlanks(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

bool MediaRules::NamesNothing(const QString &value)
{
    // "NULL" is compared before trimming, so " NULL " is not empty after trimming and counts as a
    // name.
    return value == QStringLiteral("NULL") || TrimBlanks(value).isEmpty();
}

QString MediaRules::ExistingFileIn(const QString &folder, const QString &name)
{
    if (name.isEmpty() || leavesFolder(name)) return {};
    const bool separated = folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator());
    const QString path = separated ? folder + name : folder + QLatin1Char('/') + name;
    const QFileInfo file(path);
    if (!file.isFile()) return {};
    if (file.isSymLink()) {
        // When the folder cannot be resolved, its canonical path is empty and inside is just "/",
        // so every link is refused.
        const QString inside = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
        const QString target = file.canonicalFilePath();
        if (inside.size() == 1 || !target.startsWith(inside)) return {};
    }
    return path;
}

QImage MediaRules::ReadPicture(const QString &path, PictureCheck &check)
{
    // The check is reset first, so the fields of an earlier call never carry over.
    check = {};
    check.bytes = QFileInfo(path).size();
    // The byte limit is tested before any reader opens the file.
    if (check.bytes > MaxPictureBytes) {
        check.problem = PictureCheck::Problem::TooManyBytes;
        return {};
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    check.size = reader.size(); // from the header, before any pixel is unpacked
    if (check.size.width() > MaxPictureSide || check.size.height() > MaxPictureSide) {
        check.problem = PictureCheck::Problem::TooLarge;
        return {};
    }
    QImage image = reader.read();
    if (image.isNull()) {
        check.problem = PictureCheck::Problem::Unreadable;
        check.readerError = reader.errorString();
        return {};
    }
    // A format without its size in the header is measured after decoding.
    check.size = image.size();
    if (check.size.width() > MaxPictureSide || check.size.height() > MaxPictureSide) {
        check.problem = PictureCheck::Problem::TooLarge;
        return {};
    }
    return image;
}
