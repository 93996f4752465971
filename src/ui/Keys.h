#pragma once

class QKeyEvent;
class QObject;
class QWidget;

#include <QObject>
#include <QPointer>
#include <functional>

// The keypad keys the exam dialogs answer to, by the key codes the trainer has always used
// (Windows virtual-key codes).
namespace Keys
{

constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Numpad0 = 96;
constexpr int NumpadAdd = 107;
constexpr int NumpadSubtract = 109;
constexpr int NumpadDecimal = 110;

// The code of a key press, or 0 for a key the trainer does not use. The keypad decimal key counts
// whatever the keyboard layout makes of it (point, comma, or Delete with Num Lock off).
int KeyCode(const QKeyEvent *event);

// Enter and the keypad's Enter click the push button or picture button that has the focus, in every
// window, after the window's own key preview has seen the key (installed once, before any window).
void EnterClicksFocusedButton();

// Key preview: the window sees every key press meant for one of its controls before the control does.
// The handler runs guarded by the general error report; the key then goes on as usual.
class KeyPreview : public QObject
{
    Q_OBJECT

  public:
    KeyPreview(QWidget *window, std::function<void(QKeyEvent *)> handler);
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QWidget *m_window;
    std::function<void(QKeyEvent *)> m_handler;
    const QEvent *m_lastEvent = nullptr;
    QPointer<QWidget> m_lastTarget;
};

} // namespace Keys
