/*
 * Ties each of the four exam routes to a window: the opener makes a new window of that type, gives
 * it the chosen licence code and shows it modeless.
 */
#include "ExamRoutes.h"

#include "F_Exam1.h"
#include "F_Exam4.h"
#include "F_Exerc1.h"
#include "F_exerc4.h"
#include "core/WindowRoutes.h"
#include "ui/Windows.h"

namespace
{

template <typename Window> WindowRoutes::Opener opener()
{
    // Each call builds a fresh window, so opening a route twice gives two windows.
    return [](const QString &licCode) {
        auto *window = new Window();
        window->LicCode = licCode;
        Windows::ShowModeless(window);
    };
}

} // namespace

void RegisterExamRoutes()
{
    WindowRoutes::Register(Route::FixedSets1, opener<TExerc1>());
    WindowRoutes::Register(Route::FixedSets4, opener<TExerc4>());
    WindowRoutes::Register(Route::RandomExam1, opener<TExam1>());
    WindowRoutes::Register(Route::RandomExam4, opener<TExam4>());
}
