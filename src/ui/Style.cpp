/*
 * Sets the application's look and gives two helpers for repeated looks. Apply installs the Enter
 * handling, the CJK font at 14 and one style sheet for buttons, combo boxes, line edits and
 * message boxes. CountLine styles a label, and Panel binds a styled background to one widget's
 * object name.
 */
#include "Style.h"

#include "Art.h"
#include "Keys.h"

#include <QApplication>
#include <QLabel>

void Style::Apply(QApplication &app)
{
    // Must run before any window is made, as the Enter handling is installed once, ahead of every
    // window.
    Keys::EnterClicksFocusedButton();
    app.setFont(Art::CjkFont(14));
    // These px lengths are repeated, rescaled, on each window that ScreenFit shrinks; the
    // application sheet itself stays at design size.
    app.setStyleSheet(QStringLiteral(R"(
QPushButton {
  color: #0d2b5c; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dce8f7);
  border: 1px solid #7d9cc7; border-radius: 6px; padding: 4px 10px;
}
QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c5daf5); border-color: #3f6fb5; }
QPushButton:pressed { background: #b9cfee; }
QPushButton:focus { border: 2px solid #f29d0b; }
QPushButton:disabled { color: #9aa5b4; background: #eef1f5; border-color: #c9d1dc; }
QComboBox { border: 1px solid #7d9cc7; border-radius: 5px; padding: 2px 8px; background: white; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 26px; border: none; }
QComboBox:focus, QLineEdit:focus { border: 2px solid #f29d0b; }
QLineEdit { border: 1px solid #7d9cc7; border-radius: 4px; padding: 2px 6px; background: white; }
QMessageBox { background: white; }
QMessageBox QLabel { color: #1b2a41; }
QMessageBox QPushButton { min-width: 72px; }
)"));
}

void Style::CountLine(QLabel *label)
{
    label->setFont(Art::CjkFont(17, QFont::Bold));
    label->setStyleSheet(QStringLiteral("color: #0d47a1;"));
}

void Style::Panel(QWidget *panel)
{
    // A plain QWidget paints a style-sheet background only with this attribute.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(
        QStringLiteral("#%1 { background: white; border: 1px solid #9fb3cf; border-radius: 8px; }")
            .arg(panel->objectName()));
}
