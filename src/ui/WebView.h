#pragma once

#include <QString>
#include <QWidget>

class WebEnginePage;

// The embedded web browser of a question window: shows one local animation page. The engine lives in a
// plugin beside the executable, loaded on the first Create(); a trainer without the plugin simply shows
// no animations.
class WebView : public QWidget
{
    Q_OBJECT

  public:
    // A new view, or nullptr when the plugin cannot be loaded. Pages may read files of the flash folder only.
    static WebView *Create(QWidget *parent);
    // Tests point the loader at the built plugin (their executables live elsewhere), or at nothing.
    static void SetPluginPathForTests(const QString &path);

    ~WebView() override;

    void navigate(const QString &localFile);
    void stop();
    // The local file of the last navigation.
    const QString &currentFile() const { return m_file; }
    QString title() const;

  signals:
    void loadFinished(bool ok);

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    explicit WebView(QWidget *parent);
    WebEnginePage *m_page = nullptr;
    QString m_file;
};
