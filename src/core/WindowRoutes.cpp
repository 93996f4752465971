/*
 * Keeps one opener per route in a table built at start-up and calls it when the route is opened.
 */
#include "WindowRoutes.h"

#include "ui/Dialogs.h"
#include "ui/Windows.h"

#include <map>

namespace
{

std::map<Route, WindowRoutes::Opener> &routes()
{
    static std::map<Route, WindowRoutes::Opener> table;
    return table;
}

} // namespace

// A second registration of a route replaces the first.
void WindowRoutes::Register(Route route, Opener opener) { routes()[route] = std::move(opener); }

bool WindowRoutes::IsRegistered(Route route)
{
    const auto found = routes().find(route);
    // An empty opener counts as unregistered.
    return found != routes().end() && found->second;
}

void WindowRoutes::Open(Route route, const QString &licCode)
{
    if (!IsRegistered(route)) {
        Dialogs::ShowMessage(Windows::Owner(), QStringLiteral("这项功能在本版本中尚未提供。"));
        return;
    }
    routes()[route](licCode);
}
