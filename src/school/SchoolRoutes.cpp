#include "SchoolRoutes.h"

#include "F_xyxz.h"
#include "core/WindowRoutes.h"
#include "ui/Windows.h"

void RegisterSchoolRoutes()
{
    WindowRoutes::Register(Route::LearnerChooser, [](const QString &) {
        // One chooser at a time: a second press brings the open one forward.
        if (forms::xyxz) {
            forms::xyxz->raise();
            forms::xyxz->activateWindow();
            return;
        }
        Windows::ShowModeless(new Txyxz());
    });
}
