#pragma once

#include "ui/Dialogs.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QtTest>
#include <memory>

// Message boxes answered by the test: every request is recorded; questions take the next queued
// answer (Yes when none is queued).
class MessageRecorder
{
  public:
    MessageRecorder();
    ~MessageRecorder();
    void queueAnswer(Dialogs::Answer answer) { m_answers.append(answer); }
    const QList<Dialogs::Request> &requests() const { return m_requests; }
    QStringList texts() const;
    void clear() { m_requests.clear(); }

  private:
    QList<Dialogs::Request> m_requests;
    QList<Dialogs::Answer> m_answers;
};

// Answers the file dialog that the next action opens as the learner would: picks path and accepts.
class FileDialogAnswer
{
  public:
    explicit FileDialogAnswer(const QString &path);
    // Whether a dialog was there to answer.
    bool answered() const { return *m_answered; }

  private:
    std::shared_ptr<bool> m_answered = std::make_shared<bool>(false);
};

// Sends a key press the way the keyboard would: to the focused control of the window, or to the
// window itself when none of its controls has the focus.
void PressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// What a screen reader reads as the control's name.
QString AccessibleName(QWidget *widget);

// Deletes every top-level window. A window deletes the pop-ups and windows it owns, so each is deleted
// once: those already gone are skipped.
void DeleteAllWindows();

// Saves what the window shows as fileName in the build's screenshot folder. False when it cannot be saved.
bool SaveScreenshot(QWidget *window, const QString &fileName);

// Top-level widgets of a class that are visible, newest last.
template <typename T> QList<T *> VisibleWindows()
{
    QList<T *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *typed = qobject_cast<T *>(widget); typed && typed->isVisible()) found.append(typed);
    return found;
}

// Runs offscreen (unless another platform is asked for) on a 1280 x 1024 screen, before the
// application object exists.
void UseTestScreen();

// The plugins are loaded from this build's trainer folder, not from beside the test program.
void UseThisBuildsPlugins();

// A test main that runs the windows on the trainer's own application object and style.
int RunTrainerTest(int argc, char *argv[], QObject *test);
#define DRIVETEST_TEST_MAIN(TestClass)                                                                       \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        TestClass test;                                                                                      \
        return RunTrainerTest(argc, argv, &test);                                                            \
    }
