#pragma once

class QApplication;

namespace Style
{

// The trainer's look: the CJK font and the common control styles.
void Apply(QApplication &app);

} // namespace Style
