#pragma once

#include "core/Query.h"
#include "presentation/AnswerControls.h"
#include "presentation/ListPager.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class BookmarkStar;
class PictureBox;
class PracticeRecorder;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ResumeBar;
class WebView;

// The subType of the question the practice window shows (1 true/false, 2 single, 3 multiple choice).
inline int PracticeSubType = 0;

// The sequential-practice window: every question of the chosen category in storage order, answered as
// often as the learner likes. Each answer goes at once into Exercise (emptied when the window is made);
// nothing is judged until "结束练习" counts the rows and opens the summary.
class Tsxlxst : public QWidget
{
    Q_OBJECT

  public:
    explicit Tsxlxst(QWidget *parent = nullptr);

    QWidget *Image1;
    QLabel *Label3;
    QLabel *lblLic;
    QLabel *lblSort;
    QLabel *lbl1;
    QLabel *lbl2;
    QLabel *lbl3;
    QFrame *Panel2;
    QLabel *lblTitle;
    QLabel *lblOpta, *lblOptb, *lblOptc, *lbloptd;
    QCheckBox *chkOptA, *chkOptB, *chkOptC, *chkOptD;
    PictureBox *pic;
    BookmarkStar *btnStar; // beside the title
    QFrame *group;
    WebView *WebBrowser1 = nullptr; // made with the first animation page
    QFrame *Panel3;
    QLabel *Label8;
    QLabel *lblAnswer;
    QLabel *Label7;
    QPushButton *btnOptA, *btnOptB, *btnOptC, *btnOptD;
    QPushButton *btnFirst, *btnPrior, *btnNext, *btnEnd;
    QPushButton *BitBtn2;
    QLineEdit *Edit2;
    QLabel *Label2;
    QPushButton *BitBtn1;
    // Beside the answer buttons: judge each answer at once (remembered in the learner's settings).
    QCheckBox *chkFeedback;
    QLabel *lblJudge;     // right or wrong, with the correct answer
    QLabel *lblInfo;      // the explanation
    ResumeBar *resumeBar; // "从第 N 题继续" / "从头开始" for a category left half-way
    // Both read row by row: a category of any size opens at once, and an answer is found by its subId.
    Query q_subject{nullptr, Query::Reading::RowByRow};
    Query q_Exercise{nullptr, Query::Reading::RowByRow};

    void FormCreate();
    void ShowSubject();
    void SelectOption(const QString &caption);
    void SaveCheckedOptions();
    void StoreAnswer(const QString &answer);

    void btnOptAClick();
    void btnOptBClick();
    void btnOptCClick();
    void btnOptDClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnEndClick();
    void BitBtn2Click();
    void picClick();
    void BitBtn1Click();
    void chkFeedbackClick();

  private:
    void buildControls();
    void showEmpty();
    bool hasQuestion() const;
    void recordInHistory(const QString &given);
    // The feedback for the shown question: the judgement, the correct option marked and the
    // explanation when the box is ticked and the question answered; the plain card otherwise.
    void showFeedback();

    AnswerControls::Buttons m_answers{};
    AnswerControls::TickBoxes m_ticks{};
    std::optional<PagingControls> m_paging;
    PracticeRecorder *m_history; // the learner's history of this run
};

namespace forms
{
inline QPointer<Tsxlxst> sxlxst;
} // namespace forms
