#include "BankLock.h"

#include <QCryptographicHash>
#include <QFileInfo>

const QString BankLock::ToolName = QStringLiteral("drivetest-bank");

BankLock::BankLock(const QString &databasePath) : m_file(LockPathFor(databasePath))
{
    // Only a dead holder makes the lock stale, never its age: a trainer may run for days.
    m_file.setStaleLockTime(0);
}

BankLock::State BankLock::tryHold()
{
    if (m_file.isLocked()) return State::Held;
    if (m_file.tryLock(0)) return State::Held;
    if (m_file.error() == QLockFile::LockFailedError) {
        QString host;
        if (!m_file.getLockInfo(&m_holderPid, &host, &m_holderName)) {
            // Caught between another program's creating the file and writing into it.
            m_holderPid = 0;
            m_holderName.clear();
        }
        return State::HeldElsewhere;
    }
    m_problem = m_file.error() == QLockFile::PermissionError
                    ? QStringLiteral("the folder cannot be written to")
                    : QStringLiteral("the lock file cannot be written (is the disk full?)");
    return State::Unavailable;
}

QString BankLock::LockPathFor(const QString &databasePath)
{
    return QFileInfo(databasePath).absoluteFilePath() + QStringLiteral(".lock");
}

QString BankLock::ChannelNameFor(const QString &databasePath)
{
    const QFileInfo info(databasePath);
    // The folder is resolved rather than the file, which may not exist yet.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString path =
        (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("drivetest-%1").arg(QString::fromLatin1(digest.left(20)));
}
