#include "LocalChannel.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

constexpr int MessageLimit = 256;

// The address of path, or false when it does not fit in one.
bool addressOf(const QByteArray &path, sockaddr_un &address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Waits for fd to become ready for events; false on timeout or error.
bool await(int fd, short events, int timeoutMs)
{
    pollfd entry{fd, events, 0};
    int ready;
    do ready = ::poll(&entry, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    return ready == 1 && (entry.revents & events);
}

} // namespace

LocalChannel::LocalChannel(const QString &name, QObject *parent) : QObject(parent), m_path(pathFor(name)) {}

LocalChannel::~LocalChannel()
{
    if (m_socket < 0) return;
    ::close(m_socket);
    ::unlink(m_path.constData());
}

QByteArray LocalChannel::pathFor(const QString &name)
{
    return QFile::encodeName(QDir(QDir::tempPath()).filePath(name));
}

bool LocalChannel::listen()
{
    sockaddr_un address;
    if (!addressOf(m_path, address)) return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0) return false;
    ::unlink(m_path.constData());
    // Owner-only: connecting needs write permission on the socket file.
    if (::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::chmod(m_path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(socket, 4) != 0) {
        ::close(socket);
        return false;
    }
    m_socket = socket;
    connect(new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this), &QSocketNotifier::activated,
            this, &LocalChannel::accept);
    return true;
}

void LocalChannel::accept()
{
    for (;;) {
        const int peer = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0) return; // nothing more waiting
        // Another copy writes its line at once; one that does not is not waited for long.
        QByteArray message;
        char buffer[MessageLimit];
        while (message.size() < MessageLimit && await(peer, POLLIN, 200)) {
            const ssize_t got = ::read(peer, buffer, size_t(MessageLimit - message.size()));
            if (got <= 0) break;
            message.append(buffer, qsizetype(got));
            if (message.endsWith('\n')) break;
        }
        ::close(peer);
        if (!message.isEmpty()) emit received(message);
    }
}

bool LocalChannel::Send(const QString &name, const QByteArray &message, int timeoutMs)
{
    sockaddr_un address;
    if (!addressOf(pathFor(name), address)) return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    // A local connect either succeeds or fails at once; only the write could wait.
    bool sent = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    qsizetype written = 0;
    while (sent && written < message.size() && await(socket, POLLOUT, timeoutMs)) {
        const ssize_t step = ::write(socket, message.constData() + written, size_t(message.size() - written));
        if (step <= 0) break;
        written += step;
    }
    sent = sent && written == message.size();
    ::close(socket);
    return sent;
}
