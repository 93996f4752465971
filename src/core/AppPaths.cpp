/*
 * Resolves the program folder and the bank, upload and flash paths beneath it. Every folder ends
 * in the native separator. A folder set for tests overrides the executable's folder for every
 * later call.
 */
#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace
{

QString &overrideFolder()
{
    static QString folder;
    return folder;
}

QString withSeparator(const QString &folder)
{
    // cleanPath drops any trailing separator, so exactly one is appended: "/opt/app/" becomes
    // "/opt/app" plus the separator.
    return QDir::toNativeSeparators(QDir::cleanPath(folder)) + QDir::separator();
}

} // namespace

QString AppPaths::ProgramFolder()
{
    if (!overrideFolder().isEmpty()) return overrideFolder();
    // Computed on the first call and cached for the rest of the run.
    static const QString folder = withSeparator(QCoreApplication::applicationDirPath());
    return folder;
}

QString AppPaths::DatabasePath() { return ProgramFolder() + QStringLiteral("Exam.db"); }

QString AppPaths::UploadFolder() { return ProgramFolder() + QStringLiteral("upload") + QDir::separator(); }

QString AppPaths::FlashFolder() { return ProgramFolder() + QStringLiteral("flash") + QDir::separator(); }

void AppPaths::SetProgramFolderForTests(const QString &folder) { overrideFolder() = withSeparator(folder); }
