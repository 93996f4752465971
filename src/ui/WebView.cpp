#include "WebView.h"

#include "WebViewPlugin.h"
#include "core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QOpenGLContext>
#include <QPluginLoader>
// What QGuiApplication calls when it is made with Qt::AA_ShareOpenGLContexts; only Qt GUI's private
// headers declare it.
#include <QtGui/private/qopenglcontext_p.h>

namespace
{

QString &pathOverride()
{
    static QString path;
    return path;
}

QString pluginPath()
{
    if (!pathOverride().isEmpty()) return pathOverride();
    // QPluginLoader adds the platform's prefix and suffix.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/drivetest_webview");
}

// The engine draws through a graphics context shared with every window. Making it at start-up (the
// application attribute) loads the whole OpenGL stack before the main menu appears, which costs about
// 150 ms and 60 MB; it is made here instead, just before the engine is loaded. It lives until the
// process ends, as the engine needs it to the last page.
void shareGraphicsContext()
{
    if (QOpenGLContext::globalShareContext()) return;
    auto *context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

// The plugin stays loaded for the rest of the run once a path has worked; a failed path is not retried.
WebEnginePlugin *plugin()
{
    static QHash<QString, WebEnginePlugin *> loaded;
    const QString path = pluginPath();
    const auto found = loaded.constFind(path);
    if (found != loaded.constEnd()) return *found;
    QPluginLoader loader(path);
    if (!loader.fileName().isEmpty()) shareGraphicsContext(); // only for a plugin that is there to load
    WebEnginePlugin *instance = qobject_cast<WebEnginePlugin *>(loader.instance());
    if (!instance) qWarning("animation pages are not available: %s", qPrintable(loader.errorString()));
    loaded.insert(path, instance);
    return instance;
}

} // namespace

void WebView::SetPluginPathForTests(const QString &path) { pathOverride() = path; }

WebView *WebView::Create(QWidget *parent)
{
    WebEnginePlugin *engine = plugin();
    if (!engine) return nullptr;
    auto *view = new WebView(parent);
    view->m_page =
        engine->createPage(view, AppPaths::FlashFolder(), [view](bool ok) { emit view->loadFinished(ok); });
    if (!view->m_page) {
        delete view;
        return nullptr;
    }
    view->m_page->widget()->setGeometry(view->rect());
    return view;
}

WebView::WebView(QWidget *parent) : QWidget(parent) { setAccessibleName(QStringLiteral("试题动画")); }

WebView::~WebView()
{
    // The page's widget is a child of this one; delete it while this object is still a WebView.
    if (m_page) delete m_page->widget();
}

void WebView::navigate(const QString &localFile)
{
    m_file = localFile;
    m_page->navigate(QUrl::fromLocalFile(localFile));
}

void WebView::stop() { m_page->stop(); }

QString WebView::title() const { return m_page->title(); }

void WebView::resizeEvent(QResizeEvent *)
{
    if (m_page) m_page->widget()->setGeometry(rect());
}
