/*
 * Finds and loads the trainer's plugin libraries by base name. Path resolves a base name through a
 * per-name test override, then a test folder, then the program's own folder. Load loads each
 * resolved path at most once and caches the instance, or nullptr after a failure. All three
 * functions share one mutex over the override tables.
 */
#include "Plugins.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QPluginLoader>

namespace
{

QMutex &guard()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, QString> &pathOverrides()
{
    static QHash<QString, QString> paths;
    return paths;
}

QString &folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString Plugins::Path(const QString &baseName)
{
    QMutexLocker lock(&guard());
    const auto found = pathOverrides().constFind(baseName);
    if (found != pathOverrides().constEnd()) return *found;
    const QString folder =
        folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
    return folder + QLatin1Char('/') + baseName;
}

void Plugins::SetFolderForTests(const QString &folder)
{
    QMutexLocker lock(&guard());
    folderOverride() = folder;
}

void Plugins::SetPathForTests(const QString &baseName, const QString &path)
{
    QMutexLocker lock(&guard());
    if (path.isEmpty())
        pathOverrides().remove(baseName);
    else
        pathOverrides().insert(baseName, path);
}

QObject *Plugins::Load(const QString &baseName, const std::function<void()> &beforeLoading)
{
    // Resolved before locking because Path takes the same non-recursive mutex itself.
    const QString path = Path(baseName);
    QMutexLocker lock(&guard());
    // Keyed by resolved path, so two base names that tests point at one file share one load.
    static QHash<QString, QObject *> loaded;
    const auto found = loaded.constFind(path);
    if (found != loaded.constEnd()) return *found;
    QPluginLoader loader(path); // adds the platform's prefix and suffix
    // beforeLoading runs with the mutex held, so it must not call back into Plugins.
    if (!loader.fileName().isEmpty() && beforeLoading) beforeLoading();
    QObject *instance = loader.instance();
    if (!instance)
        qWarning("%s is not available: %s", qPrintable(baseName), qPrintable(loader.errorString()));
    // A nullptr is stored as well, which is why a failed path is never retried.
    loaded.insert(path, instance);
    return instance;
}
