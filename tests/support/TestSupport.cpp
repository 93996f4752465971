/*
 * Test helpers around the trainer's windows: a dialog responder that records and answers message
 * boxes, a queued answer for the next file dialog, and key and accessibility helpers. It also
 * holds the test main, which sets the screen and plugins before the application object is created.
 */
#include "TestSupport.h"

#include <QAccessible>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

#include "core/Plugins.h"
#include "core/ProgramEntry.h"
#include "ui/ErrorReport.h"
#include "ui/Style.h"

MessageRecorder::MessageRecorder()
{
    Dialogs::SetResponderForTests([this](const Dialogs::Request &request) {
        m_requests.append(request);
        // Boxes that are not questions are acknowledged with Ok. Questions take queued answers in
        // order, and Yes once the queue is empty.
        if (request.kind != Dialogs::Kind::Question) return Dialogs::Answer::Ok;
        return m_answers.isEmpty() ? Dialogs::Answer::Yes : m_answers.takeFirst();
    });
}

// Removes the responder, whose lambda captures this, before the recorder is destroyed.
MessageRecorder::~MessageRecorder() { Dialogs::SetResponderForTests({}); }

QStringList MessageRecorder::texts() const
{
    QStringList result;
    for (const Dialogs::Request &request : m_requests) result.append(request.text);
    return result;
}

FileDialogAnswer::FileDialogAnswer(const QString &path)
{
    // The zero-delay timer fires on the next event-loop pass, so when the following action opens a
    // modal file dialog, it runs inside that dialog's loop. The flag is shared by pointer, so the
    // lambda sets it even if this object is gone.
    QTimer::singleShot(0, qApp, [path, answered = m_answered] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        *answered = true;
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
}

void PressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == window ? focus : window, key, modifiers);
}

QString AccessibleName(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

void UseTestScreen()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Only an unset or plain offscreen platform is replaced. Any other platform the caller asked
    // for is left alone.
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + DRIVETEST_TEST_SCREEN);
}

void UseThisBuildsPlugins() { Plugins::SetFolderForTests(QStringLiteral(DRIVETEST_PLUGIN_DIR)); }

int RunTrainerTest(int argc, char *argv[], QObject *test)
{
    UseTestScreen();
    UseThisBuildsPlugins();
    PrepareApplicationAttributes();
    TrainerApplication app(argc, argv);
    // The application keeps running when windows close, since tests delete windows and open new
    // ones between cases.
    app.setQuitOnLastWindowClosed(false);
    Style::Apply(app);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(test, argc, argv);
}

void DeleteAllWindows()
{
    // A QPointer turns null when a parent has already deleted that window, and deleting null does
    // nothing, so each window is deleted once.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) windows << window;
    for (const QPointer<QWidget> &window : windows) delete window.data();
}

bool SaveScreenshot(QWidget *window, const QString &fileName)
{
    const QDir folder(QStringLiteral(DRIVETEST_SCREENSHOT_DIR));
    // mkpath(".") creates the screenshot folder if it is missing. The result is false when that
    // fails or the image cannot be saved.
    return folder.mkpath(QStringLiteral(".")) && window->grab().save(folder.filePath(fileName));
}
