/*
 * Registers the practice-chooser route, which opens a new modeless Tsxlx window whatever text the
 * route carries.
 */
#include "PracticeRoutes.h"

#include "F_sxlx.h"
#include "core/WindowRoutes.h"
#include "ui/Windows.h"

void RegisterPracticeRoutes()
{
    WindowRoutes::Register(Route::PracticeChooser,
                           [](const QString &) { Windows::ShowModeless(new Tsxlx()); });
}
