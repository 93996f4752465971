#include "WebView.h"

#include "WebViewPlugin.h"
#include "core/AppPaths.h"
#include "core/Plugins.h"

#include <QOpenGLContext>
// What QGuiApplication calls when it is made with Qt::AA_ShareOpenGLContexts; only Qt GUI's private
// headers declare it.
#include <QtGui/private/qopenglcontext_p.h>

namespace
{

const QString PluginName = QStringLiteral("drivetest_webview");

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

WebEnginePlugin *plugin()
{
    return qobject_cast<WebEnginePlugin *>(Plugins::Load(PluginName, shareGraphicsContext));
}

} // namespace

void WebView::SetPluginPathForTests(const QString &path) { Plugins::SetPathForTests(PluginName, path); }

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
