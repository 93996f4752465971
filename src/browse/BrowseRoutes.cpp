/*
 * Binds the browse-chooser route to a fresh, modeless chooser window each time it is opened.
 */
#include "BrowseRoutes.h"

#include "F_lltk.h"
#include "core/WindowRoutes.h"
#include "ui/Windows.h"

void RegisterBrowseRoutes()
{
    WindowRoutes::Register(Route::BrowseChooser, [](const QString &) { Windows::ShowModeless(new Tlltk()); });
}
