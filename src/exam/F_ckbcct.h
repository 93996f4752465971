#pragma once

#include "presentation/CardListWindow.h"

#include <QPointer>

// The review of one mock exam after it ended: the questions of its paper answered wrongly or left
// unanswered, each on the shared card with its correct answer and explanation and, beside them, the
// answer the learner gave. The paper is read once, when the window opens, so a later paper cannot
// change what it shows. Esc goes back to the result as "返回成绩" does.
class Tckbcct : public CardListWindow
{
    Q_OBJECT

  public:
    // questionCount: the questions of the paper, without its closing row.
    explicit Tckbcct(int questionCount, QWidget *parent = nullptr);

    QFrame *Panel1; // the top bar with the paging buttons and the way back
    QPushButton *btnReturn;
    QFrame *Panel2;   // holds the card
    QLabel *lblGiven; // "你的答案：X　　正确答案：√" and where the question stood in the paper

    void FormCreate(int questionCount);
    void ShowSubject() override;
    void btnReturnClick();
};

namespace forms
{
inline QPointer<Tckbcct> ckbcct;
} // namespace forms
