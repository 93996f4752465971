#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// A short message from one copy of the trainer to another through a local socket that only this user
// may use. Written on the system's sockets rather than Qt's network module, which would otherwise be
// loaded at every start-up for this one line.
class LocalChannel : public QObject
{
    Q_OBJECT

  public:
    // name: a file name in the temporary folder.
    explicit LocalChannel(const QString &name, QObject *parent = nullptr);
    ~LocalChannel() override;

    // Starts listening. A socket file left by a copy that ended is replaced: the caller makes sure,
    // through the bank's lock, that no other copy listens. False when the socket cannot be made.
    bool listen();

    // Sends message to the copy listening on name; false when none answers within timeoutMs.
    static bool Send(const QString &name, const QByteArray &message, int timeoutMs);

  signals:
    // One message as it arrived (at most 256 bytes).
    void received(const QByteArray &message);

  private:
    void accept();
    static QByteArray pathFor(const QString &name);

    QByteArray m_path;
    int m_socket = -1;
};
