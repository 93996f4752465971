#pragma once

#include <QString>

class ServerDriverPlugin;

// The plugin with the school server's client and the password crypto, loaded on first use.
namespace ServerDriver
{

// nullptr when the plugin is missing or broken; Missing() is the words to show then.
ServerDriverPlugin *Load();
QString Missing();
void SetPluginPathForTests(const QString &path);

} // namespace ServerDriver
