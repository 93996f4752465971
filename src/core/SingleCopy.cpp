/*
 * Lets one running trainer own a question bank and turns any later copy away. start tries the bank
 * lock: the holder begins listening on a local channel named after the bank, while a later copy
 * shows a message and sends that channel a request to come forward. The holder answers by raising
 * its modal dialog, else the window last focused, else the last visible top-level window.
 */
#include "SingleCopy.h"

#include "LocalChannel.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <QWindow>

namespace
{

// The trailing newline ends the message; answerSecondCopy compares against the text without it.
const QByteArray ComeForward = "come-forward\n";
// How long, in milliseconds, Send is given on the channel.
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
    // The bank tool is not asked to come forward; only another trainer copy is.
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
    // Tracked from here on; the QPointer empties itself when the window is destroyed.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (window) m_lastFocused = window;
    });
    // Without the channel a second copy just ends after its message.
    m_channel = new LocalChannel(BankLock::ChannelNameFor(m_databasePath), this);
    // If listening fails, no answer is connected and later copies get no window raised.
    if (m_channel->listen()) connect(m_channel, &LocalChannel::received, this, &SingleCopy::answerSecondCopy);
}

void SingleCopy::answerSecondCopy(const QByteArray &message)
{
    // A containment test, so the request is recognised even with other bytes around it.
    if (!message.contains(ComeForward.trimmed())) return;
    if (QWidget *window = windowToRaise()) {
        if (window->isMinimized()) window->showNormal();
        window->raise();
        window->activateWindow();
        emit broughtToFront(window);
    }
}

QWidget *SingleCopy::windowToRaise() const
{
    // A modal dialog comes first, since raising the window behind it would leave it hidden.
    if (QWidget *modal = QApplication::activeModalWidget()) return modal;
    if (m_lastFocused && m_lastFocused->isVisible())
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == m_lastFocused) return widget;
    // Never focused yet: the newest visible window.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Walked from the end of the top-level list, counting only visible windows and dialogs.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if ((*it)->isVisible() && ((*it)->windowType() == Qt::Window || (*it)->windowType() == Qt::Dialog))
            return *it;
    return nullptr;
}

void SingleCopy::tellRunningCopy() const
{
    LocalChannel::Send(BankLock::ChannelNameFor(m_databasePath), ComeForward, SocketWaitMs);
}
