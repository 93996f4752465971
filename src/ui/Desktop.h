#pragma once

#include <QUrl>
#include <functional>

// Hands a web address to the desktop's default browser. The outcome is not checked.
namespace Desktop
{

void OpenUrl(const QUrl &url);
void SetUrlOpenerForTests(std::function<void(const QUrl &)> opener);

} // namespace Desktop
