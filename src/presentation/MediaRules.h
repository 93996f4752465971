#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// What makes a question's picture or animation page usable, shared by the trainer and the question-bank
// tool's check, so that a bank that passes the check shows every picture it names.
namespace MediaRules
{

// A picture larger than this many bytes is drawn stretched, one of this size or smaller at its natural size.
constexpr qint64 StretchAboveBytes = 4000;
// The largest picture the trainer reads: wider or taller ones, or larger files, are refused before
// decoding (a small file can unpack into gigabytes of pixels).
constexpr int MaxPictureSide = 4096;
constexpr qint64 MaxPictureBytes = 8 * 1024 * 1024;

// Leading and trailing blanks and control characters removed.
QString TrimBlanks(const QString &text);
// True when a subpic or dhlj value names no file: NULL, the exact text "NULL", or blank.
bool NamesNothing(const QString &value);
// The file that name names inside folder, when it is a plain file name of an existing file there. A name
// that would leave the folder (a separator, "..", an absolute or drive path) counts as missing, and so
// does a symbolic link that leads outside the folder.
QString ExistingFileIn(const QString &folder, const QString &name);

struct PictureCheck {
    enum class Problem { None, Unreadable, TooManyBytes, TooLarge };
    Problem problem = Problem::None;
    qint64 bytes = 0;
    QSize size;          // known for TooLarge and None
    QString readerError; // for Unreadable
};
// Reads a picture file the way the trainer draws it; a null image when check.problem says why not.
QImage ReadPicture(const QString &path, PictureCheck &check);

} // namespace MediaRules
