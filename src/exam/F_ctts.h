#pragma once

#include "core/Query.h"

#include <QPointer>
#include <QWidget>

class PictureBox;
class QFrame;
class QLabel;
class QPushButton;
class Ticker;
class WebView;
class ExamSession;

// A prompt closes by itself after PromptStartSeconds; "继续考试" can close it from PromptContinueAt on.
constexpr int PromptStartSeconds = 10;
constexpr int PromptContinueAt = 5;
// One countdown shared by every open prompt: the exam window restarts it before opening a prompt, and
// each prompt's tick counts it down.
inline int PromptSecondsLeft = PromptStartSeconds;

// The wrong-answer prompt: the question just left, with its correct answer and explanation, closing
// itself after ten seconds. Not modal; the exam clock runs on.
class Tctts : public QWidget
{
    Q_OBJECT

  public:
    // Shows the question on display in session, the one being left.
    explicit Tctts(ExamSession *session, QWidget *parent = nullptr);

    QLabel *lblSubTitle;
    QLabel *lblOptA, *lblOptB, *lblOptC, *lblOptD;
    QLabel *Label1;
    QLabel *lblAnswer;
    PictureBox *pic;
    QFrame *group;
    WebView *WebBrowser1 = nullptr;
    QLabel *Label2;
    QLabel *LblInfo;
    QPushButton *BT_xsks;
    QLabel *Label3;
    QLabel *LB_info;
    Ticker *Timer1;
    Query Q_sql;

    void FormCreate();
    void Timer1Timer();
    void BT_xsksClick();
    void picClick();

  private:
    // Lets the exam go on, unless it has ended meanwhile (then it is left alone).
    void resumeExam();
    QPointer<ExamSession> m_session;
    int m_noteId;
};

namespace forms
{
inline QPointer<Tctts> ctts;
} // namespace forms
