#pragma once

class QApplication;

namespace Style
{

// The trainer's look and feel: the CJK font, the common control styles with a visible focus ring, and
// Enter on a focused button.
void Apply(QApplication &app);

} // namespace Style
