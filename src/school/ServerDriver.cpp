/*
 * Loads the server driver plugin under one fixed name through Plugins and casts it to the
 * ServerDriverPlugin interface; a failed load or cast gives nullptr.
 */
#include "ServerDriver.h"

#include "ServerDriverPlugin.h"
#include "core/Plugins.h"

namespace
{

const QString PluginName = QStringLiteral("drivetest_server");

} // namespace

ServerDriverPlugin *ServerDriver::Load()
{
    return qobject_cast<ServerDriverPlugin *>(Plugins::Load(PluginName));
}

QString ServerDriver::Missing()
{
    return QStringLiteral("缺少学校服务器的连接模块（%1），请重新安装本程序").arg(Plugins::Path(PluginName));
}

void ServerDriver::SetPluginPathForTests(const QString &path) { Plugins::SetPathForTests(PluginName, path); }
