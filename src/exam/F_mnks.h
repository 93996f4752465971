#pragma once

#include "core/Query.h"

#include <QPointer>
#include <QWidget>

class AnswerSheet;
class PictureBox;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class Ticker;
class WebView;

// The timed mock-exam window. It shows one question of the paper in notes at a time, stores each answer
// at once, keeps the answer sheet and the clock, and leads to hand-in and the result.
class Tmnks : public QWidget
{
    Q_OBJECT

  public:
    explicit Tmnks(QWidget *parent = nullptr);

    // The window's Tag, set by the opener: 1/2 Subject 1/4 fixed set, 3/4 Subject 1/4 random paper.
    int ExamKind = 0;

    // Exam state, read by the hand-in, result and prompt windows.
    int FQuestionCount = 0; // questions on the paper; also the last valid noteId
    int FSheetCols = 0;
    int FTimeLeft = 0;  // seconds
    int FPassMark = 0;  // points
    int FCurrentNo = 0; // noteId of the question on display
    int FCurrentSubType = 0;
    QString FCorrectAnswer;
    bool FShowAnswers = false;
    bool FSheetMarking = false;
    // Set once the exam has ended (handed in or timed out): nothing may start it again.
    bool FExamOver = false;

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
    QGroupBox *GroupBox5;
    PictureBox *Pic;
    QFrame *group;
    WebView *WebBrowser1 = nullptr; // made with the first animation
    Ticker *Timer1;
    Query q_sql;

    void FormShow();
    void ShowSubject(int n);
    void LeaveSubject();
    void ApplyButtonAnswer(const QString &caption);
    void ApplyCheckAnswer();
    void UpdateSheetCell();

    void btnOptClick(QPushButton *button);
    void chkOptClick();
    void chkAnswerClick();
    void btnPriorClick();
    void btnNextClick();
    void Button7Click();
    void Timer1Timer();
    void PicClick();
    void StringGrid1Click(int row, int column);

    // Ends the exam for good: the clock stops and no dialog can resume it.
    void EndExam();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void buildControls();
    void storeAnswer(const QString &answer);
    QColor sheetColour(int row, int column);
    QCheckBox *tickBox(int letter) const;
    QPushButton *answerButton(int letter) const;
    QLabel *optionLine(int letter) const;
    bool m_shown = false;
};

namespace forms
{
inline QPointer<Tmnks> mnks;
} // namespace forms
