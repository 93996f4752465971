/*
 * Resolves which libpq password file applies and judges whether it may be used: effectivePassFile
 * picks the path in the order passFile, PGPASSFILE, ~/.pgpass, and passFileProblem inspects that
 * path. It returns a status-line reason when the file is missing, is not a regular file or is open
 * to group or others, and an empty string otherwise.
 */
#include "ServerSettings.h"

#include <QDir>
#include <QFileInfo>

QString ServerSettings::effectivePassFile() const
{
    if (!passFile.isEmpty()) return passFile;
    const QString fromEnvironment = qEnvironmentVariable("PGPASSFILE");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QDir::home().filePath(QStringLiteral(".pgpass"));
}

QString ServerSettings::passFileProblem() const
{
    const QString path = effectivePassFile();
    const QFileInfo file(path);
    if (!file.exists()) {
        // Only a file named in the settings must exist; a missing PGPASSFILE target or ~/.pgpass
        // is no error.
        if (passFile.isEmpty()) return {}; // no default file: certificates or trust decide
        return QStringLiteral("服务器密码文件 %1 不存在").arg(QDir::toNativeSeparators(path));
    }
    if (!file.isFile())
        return QStringLiteral("服务器密码文件 %1 不是普通文件").arg(QDir::toNativeSeparators(path));
    // Any group or other bit refuses the file: mode 640 fails on ReadGroup, while 600 or stricter
    // passes.
    constexpr QFile::Permissions othersMay = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (file.permissions() & othersMay)
        return QStringLiteral(
                   "服务器密码文件 %1 其他用户也能读取，已拒绝使用；请改为仅本人可读写（chmod 600）")
            .arg(QDir::toNativeSeparators(path));
    return {};
}
