#pragma once

class QApplication;
class QLabel;
class QWidget;

namespace Style
{

// The trainer's look and feel: the CJK font, the common control styles with a visible focus ring, and
// Enter on a focused button.
void Apply(QApplication &app);

// The one look of the list windows' count line ("共【n】题", "第【i】题"): navy, bold, 17 pixels.
void CountLine(QLabel *label);
// The one look of a panel that groups controls or carries the question: white, a thin blue-grey
// border, round corners. The panel needs an object name (its rule is bound to it).
void Panel(QWidget *panel);

} // namespace Style
