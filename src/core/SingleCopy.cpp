#include "SingleCopy.h"

#include "ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <QWindow>

namespace
{

const QByteArray ComeForward = "come-forward\n";
constexpr int SocketWaitMs = 1000;

} // namespace

SingleCopy::SingleCopy(const QString &databasePath, QObject *parent)
    : QObject(parent), m_databasePath(databasePath), m_lock(databasePath)
{
}

SingleCopy::~SingleCopy() = default;

bool SingleCopy::start()
{
    switch (m_lock.tryHold()) {
    case BankLock::State::Held:
        listen();
        return true;
    case BankLock::State::Unavailable:
        // A folder where not even a lock file can be made holds a bank nothing can be written to;
        // start-up says so, and two copies cannot overwrite each other there.
        return true;
    case BankLock::State::HeldElsewhere:
        break;
    }
    if (m_lock.holderName() == BankLock::ToolName) {
        Dialogs::ShowMessage(nullptr,
                             QStringLiteral("题库正在由题库工具重建，请等它完成后再启动本程序。\n题库：%1")
                                 .arg(QDir::toNativeSeparators(m_databasePath)));
        return false;
    }
    Dialogs::ShowMessage(
        nullptr,
        QStringLiteral("程序已经在运行……\n同一个题库只能由一个程序使用，请在已经打开的程序窗口中继续。"
                       "\n题库：%1")
            .arg(QDir::toNativeSeparators(m_databasePath)));
    tellRunningCopy();
    return false;
}

void SingleCopy::listen()
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (window) m_lastFocused = window;
    });
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = BankLock::ChannelNameFor(m_databasePath);
    // A socket file left by a copy that crashed: the lock says nobody else is listening.
    if (!m_server->listen(name)) {
        QLocalServer::removeServer(name);
        if (!m_server->listen(name)) return; // a second copy then just ends after its message
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleCopy::answerSecondCopy);
}

void SingleCopy::answerSecondCopy()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->readAll().contains(ComeForward.trimmed())) return;
            if (QWidget *window = windowToRaise()) {
                if (window->isMinimized()) window->showNormal();
                window->raise();
                window->activateWindow();
                emit broughtToFront(window);
            }
        });
    }
}

QWidget *SingleCopy::windowToRaise() const
{
    if (QWidget *modal = QApplication::activeModalWidget()) return modal;
    if (m_lastFocused && m_lastFocused->isVisible())
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == m_lastFocused) return widget;
    // Never focused yet: the newest visible window.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if ((*it)->isVisible() && ((*it)->windowType() == Qt::Window || (*it)->windowType() == Qt::Dialog))
            return *it;
    return nullptr;
}

void SingleCopy::tellRunningCopy() const
{
    QLocalSocket socket;
    socket.connectToServer(BankLock::ChannelNameFor(m_databasePath));
    if (!socket.waitForConnected(SocketWaitMs)) return;
    socket.write(ComeForward);
    socket.waitForBytesWritten(SocketWaitMs);
    socket.disconnectFromServer();
}
