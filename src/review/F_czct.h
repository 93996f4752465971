#pragma once

#include "history/WrongBook.h"
#include "presentation/CardListWindow.h"

#include <QHash>
#include <QPointer>

class AnswerPad;

// Redoing my wrong questions: the marked questions of one subject one after another, answered as in
// practice and judged at once, with the correct option and the explanation shown after the answer.
// Each answer counts towards the leave rule of the wrong-question book; a question answered right
// twice in a row leaves the book. A question takes one answer per round; "再做一遍" starts a new round
// on the questions still marked.
class Tczct : public CardListWindow
{
    Q_OBJECT

  public:
    // examType: subject.examType of the list, 1 (Subject 1) or 2 (Subject 4).
    explicit Tczct(int examType, QWidget *parent = nullptr);

    QFrame *Panel2;
    QLabel *lblRule;   // "连续答对 2 次即移出错题本"
    QLabel *lblStreak; // the shown question's count
    AnswerPad *pad;
    // The pad's controls, under the names the window gives them.
    QLabel *Label8; // "请选择："
    QPushButton *btnOptA, *btnOptB, *btnOptC, *btnOptD;
    QPushButton *btnSubmit; // judges a multiple-choice answer
    QLabel *lblVerdict;
    QPushButton *btnAgain;
    QPushButton *btnMain;

    void FormCreate();
    void btnAgainClick();
    void btnMainClick();
    // The card, then the answer area of the question it shows.
    void ShowSubject() override;

  private:
    struct Judged {
        QString given;
        WrongBook::Outcome outcome;
        bool right = false;
    };
    // The answer buttons, the count and the verdict of the question the card shows.
    void showAnswerArea();
    void judge(const QString &given);
    void showVerdict(const Judged &judged, const QString &correct, int subType);
    int currentSubId() const;

    int m_examType;
    WrongBook m_book;
    QHash<int, Judged> m_judged; // this round's answers by subId
};

namespace forms
{
inline QPointer<Tczct> czct;
} // namespace forms
