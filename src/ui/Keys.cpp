#include "Keys.h"

#include "ErrorReport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// X11 key codes of the keypad keys, for layouts that report an unusual symbol for them.
constexpr quint32 XKeypad0 = 90;
constexpr quint32 XKeypadDecimal = 91;
constexpr quint32 XKeypadAdd = 86;

} // namespace

int Keys::KeyCode(const QKeyEvent *event)
{
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return Enter;
    if (keypad) {
        if (key == Qt::Key_Plus) return NumpadAdd;
        if (key == Qt::Key_0) return Numpad0;
        if (key == Qt::Key_Period || key == Qt::Key_Comma || key == Qt::Key_Delete) return NumpadDecimal;
    }
    switch (event->nativeScanCode()) {
    case XKeypadAdd:
        return NumpadAdd;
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
    // A key press travels from the focused control up through its parents; preview it once, where it
    // starts: the focused control when it lies in this window, otherwise the window itself.
    QWidget *focus = QApplication::focusWidget();
    QWidget *start = focus && focus->window() == m_window ? focus : m_window;
    if (widget != start) return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    ErrorReport::Guard([&] { m_handler(keyEvent); });
    return false;
}
