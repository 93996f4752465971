#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Fitting the fixed window designs onto small or scaled screens. A window that does not fit the
// available screen area is scaled down as a whole when it is first shown: its size, the geometry,
// size limits, layout spacing and fonts of every control, and the cells of its tables, all by one
// factor, so that its proportions stay and the text is drawn afresh at its new size.
namespace ScreenFit
{

// The largest factor, at most 1, by which a window of design size (plus frame, the title bar and
// borders the window manager adds) fits into area.
qreal FactorFor(QSize design, QSize frame, const QRect &area);

// Scales window and every control in it to designFactor times their design size, and records it.
void Scale(QWidget *window, qreal designFactor);

// The factor the window of widget was scaled by (1 for a window that fitted). Controls that lay
// themselves out after the window was shown multiply their design sizes by it.
qreal Of(const QWidget *widget);

// Scales window to fit area (its design size, or less) and centres it there, frame included.
void FitInto(QWidget *window, const QRect &area);

// Fits window onto its screen's available area the first time it is shown.
void FitWhenShown(QWidget *window);

} // namespace ScreenFit
