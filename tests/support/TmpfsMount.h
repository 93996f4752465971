#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system of its own (tmpfs) in a temporary folder, for faults that need a real one: no space
// left, or mounted read-only (root ignores file permissions, but not a read-only mount). Mounting needs
// root; where it is not allowed, isMounted() is false, whyNot() says why and the test skips.
class TmpfsMount
{
  public:
    explicit TmpfsMount(qint64 bytes = 4 * 1024 * 1024);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool isMounted() const { return m_mounted; }
    const QString &whyNot() const { return m_whyNot; }
    QString path() const { return m_dir.path(); }

    bool makeReadOnly();
    qint64 freeBytes() const;
    // Takes up space with a filler file until about bytes are left free; false when that is not possible.
    bool leaveFree(qint64 bytes);
    void removeFiller();

  private:
    bool run(const QStringList &arguments);
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};
