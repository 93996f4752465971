/*
 * Runs the wrong-question redo window: it lists the learner's marked questions of one exam type,
 * lets each be answered once per round through the AnswerPad, and records every answer in the
 * WrongBook. judge stores the result in m_judged keyed by subId and then calls ShowSubject, which
 * redraws the card. Through showAnswerArea it then uses m_judged to decide whether to reveal the
 * answer and verdict or show the streak count. FormCreate empties m_judged before reopening the
 * list, so a new round starts with no question answered.
 */
#include "F_czct.h"

#include "core/F_ado.h"
#include "exam/ExamRules.h"
#include "history/History.h"
#include "presentation/AnswerPad.h"
#include "ui/ErrorReport.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

namespace
{

// Text of a streak against the leave threshold; a streak of 1 shows as 1 over
// WrongBook::RightInARowToLeave.
QString streakText(int streak)
{
    return QStringLiteral("本题已连续答对 %1/%2 次").arg(streak).arg(WrongBook::RightInARowToLeave);
}

} // namespace

// m_book is bound to the shared connection, the current learner and History::Record before the
// body runs, so judge can record answers as soon as the pad emits one.
Tczct::Tczct(int examType, QWidget *parent)
    : CardListWindow(QStringLiteral("驾校理论考试系统--重做错题"), "czct", JudgedShape(), parent),
      m_examType(examType), m_book(forms::ado->UniConn, Learner(), History::Record)
{
    // Published in forms::czct so other code can reach the open window; being a QPointer, it
    // clears itself when the window is deleted.
    forms::czct = this;
    lblRule = MakeLabel(QStringLiteral("连续答对 %1 次即移出错题本").arg(WrongBook::RightInARowToLeave),
                        "lblRule", 16, QFont::Bold);
    lblRule->setStyleSheet(QStringLiteral("color: #1b5e20;"));
    lblStreak = MakeLabel(QString(), "lblStreak", 16);
    lblStreak->setStyleSheet(QStringLiteral("color: #0d47a1;"));
    auto *header = new QHBoxLayout;
    header->addWidget(lbl1);
    header->addSpacing(24);
    header->addWidget(lbl2);
    header->addSpacing(24);
    header->addWidget(lblStreak);
    header->addStretch(1);
    header->addWidget(lblRule);

    btnAgain = MakeButton(QStringLiteral("再做一遍"), "btnAgain", 96);
    btnMain = MakeButton(QStringLiteral("返回主界面"), "btnMain", 96);
    auto *controls = new QHBoxLayout;
    controls->setSpacing(6);
    controls->addLayout(PagingRow());
    controls->addStretch(1);
    controls->addWidget(btnAgain);
    controls->addWidget(btnMain);

    // The pad's widgets are aliased under the window's own names so code that uses those names
    // reaches the pad's controls.
    pad = new AnswerPad(this);
    Label8 = pad->Label8;
    btnOptA = pad->btnOptA;
    btnOptB = pad->btnOptB;
    btnOptC = pad->btnOptC;
    btnOptD = pad->btnOptD;
    btnSubmit = pad->btnSubmit;
    lblVerdict = pad->lblVerdict;
    Panel2 = LayOutJudgedColumn({header, controls}, 360, pad);

    // Each answer the pad emits is judged inside ErrorReport::Guard, as the two button handlers
    // are through Guarded.
    connect(pad, &AnswerPad::answered, this,
            [this](const QString &given) { ErrorReport::Guard([this, given] { judge(given); }); });
    connect(btnAgain, &QPushButton::clicked, this, Guarded([this] { btnAgainClick(); }));
    connect(btnMain, &QPushButton::clicked, this, Guarded([this] { btnMainClick(); }));
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Tczct::FormCreate()
{
    // Clearing m_judged makes every question unanswered again, so each can take one more answer in
    // the new round.
    m_judged.clear();
    // The list is read once per round: a question that leaves the book stays in place until the next.
    OpenList({QStringLiteral("SELECT * FROM subject WHERE (examType=?) and (%1)")
                  .arg(WrongBook::MarkedRows(forms::ado->UniConn, Learner()))},
             {m_examType});
}

int Tczct::currentSubId() const
{
    // 0 when the list has no rows; showAnswerArea then looks up 0 in m_judged.
    return q_subject.RecordCount() ? q_subject.asInteger(QStringLiteral("subId")) : 0;
}

void Tczct::ShowSubject()
{
    CardListWindow::ShowSubject();
    showAnswerArea();
}

void Tczct::showAnswerArea()
{
    const bool any = q_subject.isActive() && q_subject.RecordCount() > 0;
    const int subId = any ? currentSubId() : 0;
    const auto judged = m_judged.constFind(subId);
    const bool answered = judged != m_judged.constEnd();
    // Drawn before the event loop runs again: the answer of an unanswered question never shows.
    card->SetAnswerHidden(!answered);

    const int subType = any ? q_subject.asInteger(QStringLiteral("subType")) : 0;
    // The pad gets the given answer only for a judged question, so it can show the choice made;
    // nullopt leaves the question open for answering.
    pad->ShowQuestion(subType, answered ? std::optional<QString>(judged->given) : std::nullopt);
    if (!any) {
        SetLabelText(lblStreak, QString());
        return;
    }
    if (answered) {
        showVerdict(*judged, q_subject.asString(QStringLiteral("answer")), subType);
    } else {
        // Unanswered this round: the count shown comes from the book, not from m_judged.
        SetLabelText(lblStreak, streakText(m_book.rightStreak(subId)));
    }
}

void Tczct::judge(const QString &given)
{
    // Drops an answer when there is no question or this one was already judged this round, so a
    // second click cannot count twice towards the leave rule.
    if (!q_subject.isActive() || q_subject.RecordCount() == 0 || m_judged.contains(currentSubId())) return;
    LearnerStore::Answer answer;
    answer.source = QStringLiteral("redo");
    answer.subId = currentSubId();
    answer.sortId = q_subject.asInteger(QStringLiteral("sortId"));
    // The book counts subjects 1 and 4 while the bank uses examType 1 and 2, so examType 2 becomes
    // 4 and any other value 1.
    answer.subject = m_examType == 2 ? 4 : 1;
    answer.given = given;
    // Right only on an exact string match with the stored answer column.
    answer.right = given == q_subject.asString(QStringLiteral("answer"));
    Judged judged;
    judged.given = given;
    judged.right = answer.right;
    // m_book.answer records the answer and returns the Outcome, whose rightStreak and left flag
    // drive the streak label and the verdict.
    judged.outcome = m_book.answer(answer);
    m_judged.insert(answer.subId, judged);
    // Redrawing through ShowSubject reveals the card's answer and sends the now-judged question to
    // showVerdict.
    ShowSubject();
}

void Tczct::showVerdict(const Judged &judged, const QString &correct, int subType)
{
    // Once the question has left the book the label says so instead of showing a count.
    SetLabelText(lblStreak, judged.outcome.left ? QStringLiteral("本题已移出错题本")
                                                : streakText(judged.outcome.rightStreak));
    QString verdict;
    // Three verdicts: right and leaving the book; right with the answers still needed (a streak of
    // 1 against a threshold of 2 leaves 1); or wrong, with both answers shown and an empty given
    // shown as not chosen.
    if (judged.right && judged.outcome.left)
        verdict = QStringLiteral("回答正确！连续答对 %1 次，已移出错题本").arg(judged.outcome.rightStreak);
    else if (judged.right)
        verdict = QStringLiteral("回答正确！再答对 %1 次即移出错题本")
                      .arg(WrongBook::RightInARowToLeave - judged.outcome.rightStreak);
    else
        verdict = QStringLiteral("回答错误。您的答案：%1，正确答案：%2，连续答对次数重新计算")
                      .arg(judged.given.isEmpty() ? QStringLiteral("未选")
                                                  : ExamRules::ShownAnswer(judged.given, subType),
                           ExamRules::ShownAnswer(correct, subType));
    pad->ShowVerdict(verdict, judged.right);
}

// A new round reads the marks afresh, so questions that left the book last round drop out of the
// list.
void Tczct::btnAgainClick() { FormCreate(); }

void Tczct::btnMainClick() { close(); }
