#pragma once

#include "presentation/AnswerControls.h"

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>

class AnswerSheet;
class ExamSession;
class PictureBox;
class QCheckBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class Ticker;
class WebView;

// The timed mock-exam window: the view of an ExamSession. It shows one question of the paper at a time,
// passes on the learner's answers and moves, keeps the answer sheet, and leads to hand-in and the result.
class Tmnks : public QWidget
{
    Q_OBJECT

  public:
    explicit Tmnks(QWidget *parent = nullptr);

    // The window's Tag, set by the opener: 1/2 Subject 1/4 fixed set, 3/4 Subject 1/4 random paper.
    int ExamKind = 0;
    // The exam being sat: paper, answers, clock and end. The window shows it.
    ExamSession *session;
    bool FShowAnswers = false;

    QGroupBox *GroupBox1;
    QLabel *Label1;
    QGroupBox *GroupBox2;
    QWidget *Image1;
    QLabel *Label2;
    QLabel *LB_cx;
    QLabel *lblExamInfo;
    QGroupBox *GroupBox3;
    QLabel *lblTime;
    QGroupBox *GroupBox4;
    QLabel *lblSubTitle;
    QLabel *lblOptA, *lblOptB, *lblOptC, *lblOptD;
    QCheckBox *chkOptA, *chkOptB, *chkOptC, *chkOptD;
    QLabel *Label8;
    QLabel *lblAnswer;
    QLabel *Label7;
    QPushButton *btnOptA, *btnOptB, *btnOptC, *btnOptD;
    AnswerSheet *StringGrid1;
    QGroupBox *GroupBox6;
    QLabel *lblSubInfo;
    QCheckBox *chkAnswer;
    QPushButton *btnPrior;
    QPushButton *btnNext;
    QPushButton *Button7;
    QLabel *lblKeys; // the keys of the window, where a learner sees them
    QGroupBox *GroupBox5;
    PictureBox *Pic;
    QFrame *group;
    WebView *WebBrowser1 = nullptr; // made with the first animation
    Ticker *Timer1;                 // the session's clock

    void FormShow();
    void ShowSubject(int n);
    void LeaveSubject();
    void ApplyButtonAnswer(const QString &caption);
    void ApplyCheckAnswer();
    void UpdateSheetCell(int noteId, const QString &given);

    void btnOptClick(QPushButton *button);
    void chkOptClick();
    void chkAnswerClick();
    void btnPriorClick();
    void btnNextClick();
    void Button7Click();
    void Timer1Timer(int secondsLeft);
    void PicClick();
    void StringGrid1Click(int row, int column);
    // Keys that reach the window: answers, moves and hand-in (shown in lblKeys).
    void FormKeyDown(QKeyEvent *event);

  protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void buildControls();
    void setTabOrder();
    void connectSession();
    void moveTo(int n);
    void storeAnswer(const QString &stored, bool byAnswerButton, const std::function<void()> &undo);
    void showCurrent();
    void openPrompt(int noteId);
    void timeOut();
    QColor sheetColour(int row, int column);
    QCheckBox *tickBox(int letter) const;
    QPushButton *answerButton(int letter) const;
    QLabel *optionLine(int letter) const;
    AnswerControls::Buttons m_answers{};
    AnswerControls::TickBoxes m_ticks{};
    bool m_shown = false;
    QSet<int> m_unreadableReported;
};

namespace forms
{
inline QPointer<Tmnks> mnks;
} // namespace forms
