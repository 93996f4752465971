#pragma once

#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>

class QWidget;

// The seam between the trainer and the web-engine plugin. The trainer never links the engine: it loads
// the plugin the first time a question has an animation page. Only this header is shared, so it holds
// nothing but abstract classes.
class WebEnginePage
{
  public:
    virtual ~WebEnginePage() = default;
    // The page's widget; deleting it ends the page.
    virtual QWidget *widget() = 0;
    virtual void navigate(const QUrl &url) = 0;
    virtual void stop() = 0;
    virtual QString title() const = 0;
};

class WebEnginePlugin
{
  public:
    virtual ~WebEnginePlugin() = default;
    // A new page as a child of parent. Requests for anything but an existing local file inside
    // allowedFolder are blocked. loadFinished is called with the outcome of every navigation.
    virtual WebEnginePage *createPage(QWidget *parent, const QString &allowedFolder,
                                      std::function<void(bool)> loadFinished) = 0;
};

#define DRIVETEST_WEBENGINE_PLUGIN_IID "org.drivetest.WebEnginePlugin/1.0"
Q_DECLARE_INTERFACE(WebEnginePlugin, DRIVETEST_WEBENGINE_PLUGIN_IID)
