#pragma once

#include <QString>
#include <functional>

class QObject;

// Parts of the trainer that pull in large libraries (the web engine, the charts, the school server's
// client and its TLS stack) are plugins beside the program, loaded the first time they are needed, so
// that starting the trainer maps none of them.
namespace Plugins
{

// The plugin's instance, or nullptr when it cannot be loaded (the reason goes to the log once). A plugin
// stays loaded for the rest of the run; a path that failed is not tried again. beforeLoading runs once,
// just before a plugin file that exists is loaded. Safe to call from any thread.
QObject *Load(const QString &baseName, const std::function<void()> &beforeLoading = {});

// Where the plugin is looked for, without the platform's prefix and suffix: beside the program unless
// a test names another folder or path.
QString Path(const QString &baseName);
void SetFolderForTests(const QString &folder);
// An empty path goes back to the folder.
void SetPathForTests(const QString &baseName, const QString &path);

} // namespace Plugins
