#pragma once

#include <QString>
#include <functional>

// The main menu and the licence-class chooser open windows of the other subsystems. Each subsystem
// registers how its entry window opens; the core knows only the routes.
enum class Route {
    FixedSets1,      // TExerc1
    FixedSets4,      // TExerc4
    RandomExam1,     // TExam1
    RandomExam4,     // TExam4
    BrowseChooser,   // Tlltk
    PracticeChooser, // Tsxlx
    ErrorProne,      // Tycst
    MyWrong,         // Todct
    Progress,        // Txxjl
    Teacher,         // Tjsmm, then Tjsck
    LearnerChooser,  // Txyxz
    Bookmarks,       // Twdsc
    WeakSpots,       // Tzxlx
};

namespace WindowRoutes
{

// licCode is the chosen licence code for the four exam routes and empty for the others.
using Opener = std::function<void(const QString &licCode)>;

void Register(Route route, Opener opener);
// Opens the route's window; a route nothing has registered tells the learner so.
void Open(Route route, const QString &licCode = QString());
bool IsRegistered(Route route);

} // namespace WindowRoutes
