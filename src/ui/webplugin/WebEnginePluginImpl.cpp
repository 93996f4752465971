#include "ui/WebViewPlugin.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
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

// WebRTC reaches the network on its own paths, which no request interceptor sees: STUN over UDP and TURN
// over TCP. Animation pages need none of it. The engine reads its switches once, when the first profile
// is made, so this runs before that.
void turnOffWebRtcNetworking()
{
    static bool done = false;
    if (done) return;
    done = true;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--force-webrtc-ip-handling-policy")) {
        // UDP only through a proxy, and the engine is given none: no STUN or media packet at all.
        flags += " --force-webrtc-ip-handling-policy=disable_non_proxied_udp";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    }
}

// TURN over TCP still goes out under that switch: removing the WebRTC objects before any script of a
// page or its frames runs keeps a page from starting WebRTC at all.
QWebEngineScript webRtcRemover()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("no-webrtc"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QStringLiteral(
        "for (const name of ['RTCPeerConnection', 'webkitRTCPeerConnection', 'RTCDataChannel',"
        " 'RTCIceCandidate', 'RTCSessionDescription', 'RTCRtpSender', 'RTCRtpReceiver']) {"
        "  try { Object.defineProperty(window, name, {value: undefined, writable: false, configurable: "
        "false}); }"
        "  catch (e) {} }"
        "if (navigator.mediaDevices) {"
        "  try { Object.defineProperty(navigator, 'mediaDevices', {value: undefined}); } catch (e) {} }"));
    return script;
}

class EnginePage : public QWidget, public WebEnginePage
{
  public:
    EnginePage(QWidget *parent, const QString &allowedFolder, std::function<void(bool)> loadFinished)
        : QWidget(parent)
    {
        turnOffWebRtcNetworking();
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
        settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
        page->scripts().insert(webRtcRemover());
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
