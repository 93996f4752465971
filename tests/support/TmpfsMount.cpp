/*
 * Mounts a tmpfs of a chosen size on a QTemporaryDir by running the mount command as a child
 * process, so tests can meet real out-of-space and read-only faults. The constructor leaves
 * m_mounted false and records the reason in m_whyNot when the user is not root, no mount command
 * exists, or mount fails. m_mounted then gates makeReadOnly and the unmount in the destructor.
 * leaveFree uses freeBytes to size a filler file that takes all but a given number of bytes;
 * removeFiller deletes that file, and leaveFree calls it first so each call measures from a disk
 * without filler.
 */
#include "TmpfsMount.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <sys/statvfs.h>
#include <unistd.h>

namespace
{
const QString FillerName = QStringLiteral(".filler");
}

TmpfsMount::TmpfsMount(qint64 bytes)
{
    // The effective uid is checked because mounting tmpfs is refused to other users; the test then
    // skips with this reason.
    if (geteuid() != 0) {
        m_whyNot = QStringLiteral("mounting a small file system needs root");
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("mount")).isEmpty()) {
        m_whyNot = QStringLiteral("no mount command");
        return;
    }
    m_mounted =
        run({QStringLiteral("mount"), QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
             QStringLiteral("size=%1").arg(bytes), QStringLiteral("tmpfs"), m_dir.path()});
}

TmpfsMount::~TmpfsMount()
{
    if (!m_mounted) return;
    // A plain unmount fails while something in the mount is busy; the lazy unmount detaches it
    // anyway, before the temporary folder member is destroyed.
    if (!run({QStringLiteral("umount"), m_dir.path()}))
        run({QStringLiteral("umount"), QStringLiteral("-l"), m_dir.path()});
}

bool TmpfsMount::run(const QStringList &arguments)
{
    QProcess process;
    process.start(arguments.first(), arguments.mid(1));
    // waitForFinished is false after the 10 s timeout or when the process never started; a crash
    // or a non-zero exit code also counts as failure, and each failure overwrites m_whyNot.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_whyNot = QStringLiteral("%1 failed (mounting is not allowed here?): %2")
                       .arg(arguments.join(QLatin1Char(' ')),
                            QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

bool TmpfsMount::makeReadOnly()
{
    return m_mounted &&
           run({QStringLiteral("mount"), QStringLiteral("-o"), QStringLiteral("remount,ro"), m_dir.path()});
}

qint64 TmpfsMount::freeBytes() const
{
    struct statvfs info {
    };
    if (statvfs(QFile::encodeName(m_dir.path()).constData(), &info) != 0) return -1;
    // f_bavail counts blocks free to unprivileged users, in units of f_frsize: for example, 200
    // blocks of 4096 bytes give 819200.
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

bool TmpfsMount::leaveFree(qint64 bytes)
{
    removeFiller();
    // Measured after the old filler is gone. With 900000 bytes free and 8192 asked, the filler is
    // 891808 bytes; asking for more than is free returns false.
    const qint64 take = freeBytes() - bytes;
    if (take < 0) return false;
    QFile filler(QDir(m_dir.path()).filePath(FillerName));
    if (!filler.open(QIODevice::WriteOnly)) return false;
    const QByteArray block(64 * 1024, 'f');
    for (qint64 left = take; left > 0;) {
        const qint64 chunk = qMin<qint64>(left, block.size());
        // A short write ends the loop early, but the call still returns true.
        if (filler.write(block.constData(), chunk) != chunk) break;
        left -= chunk;
    }
    filler.close();
    return true;
}

void TmpfsMount::removeFiller() { QFile::remove(QDir(m_dir.path()).filePath(FillerName)); }
