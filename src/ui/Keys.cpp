#include "Keys.h"

#include "ErrorReport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace
{

// X11 key codes of the keypad keys, for layouts that report an unusual symbol for them.
constexpr quint32 XKeypad0 = 90;
constexpr quint32 XKeypadDecimal = 91;
constexpr quint32 XKeypadAdd = 86;
constexpr quint32 XKeypadSubtract = 82;

class EnterOnButton : public QObject
{
  public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || button->isCheckable() || !button->hasFocus()) return false;
        // The window's own handler may have closed it on this very key.
        if (!button->isVisible() || !button->isEnabled() || key->isAutoRepeat()) return true;
        button->click();
        return true;
    }
};

} // namespace

void Keys::EnterClicksFocusedButton()
{
    static EnterOnButton *filter = nullptr;
    if (!filter) {
        filter = new EnterOnButton(qApp);
        qApp->installEventFilter(filter);
    }
}

int Keys::KeyCode(const QKeyEvent *event)
{
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return Enter;
    if (key == Qt::Key_Escape) return Escape;
    if (keypad) {
        if (key == Qt::Key_Plus) return NumpadAdd;
        if (key == Qt::Key_Minus) return NumpadSubtract;
        if (key == Qt::Key_0) return Numpad0;
        if (key == Qt::Key_Period || key == Qt::Key_Comma || key == Qt::Key_Delete) return NumpadDecimal;
    }
    switch (event->nativeScanCode()) {
    case XKeypadAdd:
        return NumpadAdd;
    case XKeypadSubtract:
        return NumpadSubtract;
    case XKeypadDecimal:
        return NumpadDecimal;
    case XKeypad0:
        return key == Qt::Key_0 ? Numpad0 : 0;
    default:
        return 0;
    }
}

Keys::KeyPreview::KeyPreview(QWidget *window, std::function<void(QKeyEvent *)> handler)
    : QObject(window), m_window(window), m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

bool Keys::KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != m_window) return false;
    // A key press the focused control ignores travels on to its parents; it was previewed where it
    // started. (The handler may have moved the focus meanwhile, so the focus cannot tell.)
    if (event == m_lastEvent && m_lastTarget && widget != m_lastTarget && widget->isAncestorOf(m_lastTarget))
        return false;
    // It starts at the focused control when that lies in this window, otherwise at the window itself.
    QWidget *focus = QApplication::focusWidget();
    QWidget *start = focus && focus->window() == m_window ? focus : m_window;
    if (widget != start) return false;
    m_lastEvent = event;
    m_lastTarget = widget;
    // Once back in the event loop the press has finished travelling; the next one may reuse its address.
    QTimer::singleShot(0, this, [this] { m_lastEvent = nullptr; });
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    ErrorReport::Guard([&] { m_handler(keyEvent); });
    return false;
}
