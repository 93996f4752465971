/*
 * Gives each window of the trainer its frame, size, title, position and parent, and either shows
 * it or releases it. SetupMainWindow records the main window as owner in a function-local
 * QPointer, and SetupWindow later parents every unparented window to it. Because it is a QPointer,
 * the owner reads as null by itself once that window is destroyed. SetUp runs a window's set-up
 * under ErrorReport::Guard and records a failure as a dynamic property on the window. ShowModeless
 * reads that property and deletes the window instead of showing it, so SetUp must run on a window
 * before ShowModeless does.
 */
#include "Windows.h"

#include "ErrorReport.h"
#include "ScreenFit.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace
{

// A function-local static does not depend on the order of static initialisation. Owner() returns
// nullptr once the recorded window has been deleted.
QPointer<QWidget> &owner()
{
    static QPointer<QWidget> instance;
    return instance;
}

Qt::WindowFlags flagsFor(Windows::Frame frame, Windows::Stacking stacking)
{
    Qt::WindowFlags flags = Qt::Window;
    switch (frame) {
    case Windows::Frame::Borderless:
        flags |= Qt::FramelessWindowHint;
        break;
    case Windows::Frame::CloseBoxOnly:
        flags |= Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case Windows::Frame::SingleNoButtons:
        flags |= Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        break;
    }
    if (stacking == Windows::Stacking::StayOnTop) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

} // namespace

void Windows::SetupMainWindow(QWidget *window, const QString &caption)
{
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window->setWindowTitle(caption);
    window->setFixedSize(FullWindowSize);
    SetOwner(window);
    CenterOnScreen(window);
    ScreenFit::FitWhenShown(window);
}

void Windows::SetupWindow(QWidget *window, const QString &caption, QSize size, Frame frame, Stacking stacking)
{
    // Only a window without a parent is reparented, and never to itself, so setting up the main
    // window again leaves it top-level.
    if (!window->parentWidget() && owner() && owner() != window) window->setParent(owner());
    window->setWindowFlags(flagsFor(frame, stacking));
    window->setWindowTitle(caption);
    window->setFixedSize(size);
    CenterOnScreen(window);
    ScreenFit::FitWhenShown(window);
}

void Windows::DeleteOnClose(QWidget *window) { window->setAttribute(Qt::WA_DeleteOnClose); }

void Windows::CenterOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Example: a 1000 x 680 window on an available area centred at (960, 520) moves to (460, 180).
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

namespace
{

const char *const SetUpFailed = "drivetestSetUpFailed";

} // namespace

bool Windows::SetUp(QWidget *window, const std::function<void()> &setUp)
{
    const bool done = ErrorReport::Guard(setUp);
    if (!done) window->setProperty(SetUpFailed, true);
    return done;
}

void Windows::ShowModeless(QWidget *window)
{
    if (window->property(SetUpFailed).toBool()) {
        // A window that could not be set up is never shown half-made; its opener goes on as it was.
        window->deleteLater();
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

QWidget *Windows::Owner() { return owner(); }

void Windows::SetOwner(QWidget *mainWindow) { owner() = mainWindow; }

void Windows::FillBackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}
