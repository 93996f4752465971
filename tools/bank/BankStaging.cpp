/*
 * Builds a new bank in a hidden staging folder inside the output folder and then moves it into
 * place. The constructor makes the staging folder with empty upload and flash subfolders to be
 * filled along with Exam.db; swapIn renames the current folders aside and the staged ones in,
 * Exam.db last, and on a failure undoes the renames already made in reverse order. RemoveLeftovers
 * deletes staging entries left by earlier runs, and asInOutput rewrites staging paths in messages
 * into output paths.
 */
#include "BankStaging.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

const QString StagingPrefix = QStringLiteral(".drivetest-bank-");
// Temporary banks of earlier versions of the tool, written straight into the output folder.
const QString OldTemporaryPrefix = QStringLiteral(".Exam.db.");
const QStringList Folders{QStringLiteral("upload"), QStringLiteral("flash")};

bool renamePath(const QString &from, const QString &to, QString &error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    error = QStringLiteral("%1: cannot be moved to %2: %3")
                .arg(from, to, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

} // namespace

void BankStaging::RemoveLeftovers(const QString &outputFolder)
{
    const QDir output(outputFolder);
    const QFileInfoList entries =
        output.entryInfoList({StagingPrefix + QLatin1Char('*'), OldTemporaryPrefix + QLatin1Char('*')},
                             QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &entry : entries) {
        // A symbolic link to a folder is removed as a link, so its target is left untouched.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

BankStaging::BankStaging(const QString &outputFolder)
    : m_output(outputFolder), m_dir(QDir(outputFolder).filePath(StagingPrefix + QStringLiteral("XXXXXX")))
{
    if (m_dir.isValid())
        for (const QString &folder : Folders) QDir(m_dir.path()).mkdir(folder);
}

QString BankStaging::asInOutput(QString message) const
{
    // Messages raised while building in staging then name files as they will be in the output
    // folder.
    return message.replace(m_dir.path() + QLatin1Char('/'), QDir(m_output).path() + QLatin1Char('/'));
}

bool BankStaging::swapIn(QString &error)
{
    const QDir output(m_output);
    const QDir staging(m_dir.path());
    // Each step as (from, to), so that a failure can move everything back in reverse order.
    std::vector<std::pair<QString, QString>> done;
    const auto step = [&](const QString &from, const QString &to) {
        if (!renamePath(from, to, error)) return false;
        done.emplace_back(from, to);
        return true;
    };
    bool ok = true;
    for (const QString &folder : Folders) {
        const QString current = output.filePath(folder);
        // A dangling symbolic link does not count as existing, so it is tested on its own and
        // still moved aside.
        if (QFileInfo::exists(current) || QFileInfo(current).isSymLink())
            ok = step(current, staging.filePath(QStringLiteral("old-") + folder));
        // If moving the old folder aside failed, ok is false and the new folder is not moved in.
        ok = ok && step(staging.filePath(folder), current);
        if (!ok) break;
    }
    // Exam.db last: rename replaces the old file in one step.
    ok = ok && step(staging.filePath(QStringLiteral("Exam.db")), output.filePath(QStringLiteral("Exam.db")));
    if (ok) return true;
    // Errors while undoing are ignored, so error keeps the message of the first failure.
    for (auto undo = done.crbegin(); undo != done.crend(); ++undo) {
        QString ignored;
        renamePath(undo->second, undo->first, ignored);
    }
    return false;
}
