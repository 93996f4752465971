#include "ui/WebViewPlugin.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QWidget>

namespace
{

// Lets through existing local files inside one folder and nothing else: animation pages never reach
// the network and never read the rest of the disk. Runs on the engine's IO thread; holds only constants.
class LocalFolderOnly : public QWebEngineUrlRequestInterceptor
{
  public:
    LocalFolderOnly(const QString &folder, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_folder(canonicalFolder(folder))
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        if (!m_folder.isEmpty() && url.isLocalFile()) {
            const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
            if (!path.isEmpty() && path.startsWith(m_folder)) return;
        }
        info.block(true);
    }

  private:
    static QString canonicalFolder(const QString &folder)
    {
        const QString path = QFileInfo(folder).canonicalFilePath();
        return path.isEmpty() ? QString() : path + QLatin1Char('/');
    }

    const QString m_folder;
};

class EnginePage : public QWidget, public WebEnginePage
{
  public:
    EnginePage(QWidget *parent, const QString &allowedFolder, std::function<void(bool)> loadFinished)
        : QWidget(parent)
    {
        // A profile of its own, off the record: nothing is written to disk, nothing shared between windows.
        m_profile = new QWebEngineProfile(this);
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        m_profile->setUrlRequestInterceptor(new LocalFolderOnly(allowedFolder, m_profile));

        m_view = new QWebEngineView(this);
        auto *page = new QWebEnginePage(m_profile, m_view);
        QWebEngineSettings *settings = page->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        m_view->setPage(page);
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        m_view->setFocusPolicy(Qt::NoFocus);
        QObject::connect(page, &QWebEnginePage::loadFinished, this, std::move(loadFinished));
    }

    ~EnginePage() override
    {
        // The page must go before its profile.
        delete m_view;
        delete m_profile;
    }

    QWidget *widget() override { return this; }
    void navigate(const QUrl &url) override { m_view->setUrl(url); }
    void stop() override { m_view->stop(); }
    QString title() const override { return m_view->title(); }

  protected:
    void resizeEvent(QResizeEvent *) override { m_view->setGeometry(rect()); }

  private:
    QWebEngineProfile *m_profile;
    QWebEngineView *m_view;
};

} // namespace

class DrivetestWebEnginePlugin : public QObject, public WebEnginePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DRIVETEST_WEBENGINE_PLUGIN_IID)
    Q_INTERFACES(WebEnginePlugin)

  public:
    WebEnginePage *createPage(QWidget *parent, const QString &allowedFolder,
                              std::function<void(bool)> loadFinished) override
    {
        return new EnginePage(parent, allowedFolder, std::move(loadFinished));
    }
};

#include "WebEnginePluginImpl.moc"
