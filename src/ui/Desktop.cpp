/*
 * Opens a web address through a replaceable function kept in a function-local static; when none is
 * set, the desktop services open it instead.
 */
#include "Desktop.h"

#include <QDesktopServices>

namespace
{

std::function<void(const QUrl &)> &opener()
{
    static std::function<void(const QUrl &)> instance;
    return instance;
}

} // namespace

void Desktop::OpenUrl(const QUrl &url)
{
    if (opener()) {
        opener()(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

void Desktop::SetUrlOpenerForTests(std::function<void(const QUrl &)> o) { opener() = std::move(o); }
