#pragma once

#include <QSize>
#include <QString>
#include <functional>

class QColor;
class QWidget;

// How the trainer's windows look and behave: borderless 1000 x 680 windows centred on the screen,
// dialogs kept above them, shown without waiting. A window too large for the screen is scaled down to
// fit when it is first shown (ScreenFit). Every window but the main menu is a child of the main
// menu, so closing any of them never ends the program while closing the main menu ends it.
namespace Windows
{

constexpr QSize FullWindowSize{1000, 680};

enum class Stacking { Normal, StayOnTop };
enum class Frame {
    Borderless,      // no border, no title bar
    CloseBoxOnly,    // title bar with only the close box
    SingleNoButtons, // thin border and title, no caption buttons
};

// The main menu: borderless, 1000 x 680.
void SetupMainWindow(QWidget *window, const QString &caption);
// Any other window. size is the client size.
void SetupWindow(QWidget *window, const QString &caption, QSize size, Frame frame, Stacking stacking);
// The window is destroyed once it is closed (for windows nothing reads after closing).
void DeleteOnClose(QWidget *window);

void CenterOnScreen(QWidget *window);
// A plain background of one colour behind a window's or panel's controls.
void FillBackground(QWidget *widget, const QColor &colour);
// Runs a window's set-up (its FormCreate) from its constructor. A set-up that fails is reported by the
// general error report, and ShowModeless() then releases the window instead of showing it half-made.
bool SetUp(QWidget *window, const std::function<void()> &setUp);
// Shows the window without waiting and brings it forward.
void ShowModeless(QWidget *window);

// The parent every new window gets (the main menu while it exists).
QWidget *Owner();
void SetOwner(QWidget *mainWindow);

} // namespace Windows
