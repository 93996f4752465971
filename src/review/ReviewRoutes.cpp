/*
 * Binds each review route to a handler that opens a new parentless window of that kind, modeless;
 * the route's text argument is ignored.
 */
#include "ReviewRoutes.h"

#include "F_odct.h"
#include "F_wdsc.h"
#include "F_xxjl.h"
#include "F_ycst.h"
#include "F_zxlx.h"
#include "core/WindowRoutes.h"
#include "ui/Windows.h"

void RegisterReviewRoutes()
{
    WindowRoutes::Register(Route::ErrorProne, [](const QString &) { Windows::ShowModeless(new Tycst()); });
    WindowRoutes::Register(Route::MyWrong, [](const QString &) { Windows::ShowModeless(new Todct()); });
    WindowRoutes::Register(Route::Progress, [](const QString &) { Windows::ShowModeless(new Txxjl()); });
    WindowRoutes::Register(Route::Bookmarks, [](const QString &) { Windows::ShowModeless(new Twdsc()); });
    WindowRoutes::Register(Route::WeakSpots, [](const QString &) { Windows::ShowModeless(new Tzxlx()); });
}
