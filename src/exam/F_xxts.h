#pragma once

#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;
class ExamSession;

// The result of a mock exam: the score, and for random papers the pass verdict. The session has scored
// the paper and marked its wrong answers when this opens; closing it releases the exam window.
class Txxts : public QWidget
{
    Q_OBJECT

  public:
    explicit Txxts(ExamSession *session, QWidget *parent = nullptr);

    QLabel *Label2;
    QLabel *Label3;
    QLabel *lb_tsxx;
    QLabel *lbksfs;
    QLabel *lb_ksjg;
    QPushButton *Button1;
    // Beside the verdict: the counts and time of this exam, and the ways to look back at its paper.
    QLabel *lblCounts;
    QPushButton *btnReview; // "查看本次错题"
    QPushButton *btnSheet;  // "查看答题卡"

    void FormCreate();
    void Button1Click();
    void FormKeyDown(QKeyEvent *event);
    void btnReviewClick();
    void btnSheetClick();

  private:
    QPointer<ExamSession> m_session; // the exam whose result this is
    int m_questionCount = 0;
};

namespace forms
{
inline QPointer<Txxts> xxts;
} // namespace forms
