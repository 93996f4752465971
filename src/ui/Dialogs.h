#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every message box of the program goes through here, so that tests can answer them.
namespace Dialogs
{

enum class Kind { Information, Question, Error };
enum class Answer { Ok, Yes, No };

struct Request {
    Kind kind;
    QString caption;
    QString text;
    Answer defaultAnswer = Answer::Ok; // what Enter chooses
};

// Information box with an OK button.
void ShowMessage(QWidget *parent, const QString &text);
// Yes/No box with a question-mark icon and the caption "提示". True on Yes. A question whose Yes cannot
// be undone passes Answer::No, so that a stray Enter keeps everything as it was. Y and N choose too.
bool AskYesNo(QWidget *parent, const QString &text, Answer defaultAnswer = Answer::Yes);
// The general error report: the error's text and an OK button.
void ShowError(const QString &text);
// The same report in a box that does not wait: what runs behind it goes on (an exam's clock and answers).
void ShowErrorWithoutWaiting(const QString &text);

// Tests: answer boxes without showing them. Pass an empty function to go back to real boxes.
using Responder = std::function<Answer(const Request &)>;
void SetResponderForTests(Responder responder);

} // namespace Dialogs
