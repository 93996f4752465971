/*
 * Lists the questions of a finished paper whose stored answer differs from the given one, using
 * the shared card list, and adds a line with each question's place in the paper, the learner's
 * answer and the correct one. The constructor builds the return button and answer label and lays
 * them out in the review shape. It leaves FormCreate to Windows::SetUp, and FormCreate opens the
 * query once with the question count. Each ShowSubject then reads the row now current.
 */
#include "F_ckbcct.h"

#include "ExamRules.h"
#include "ui/ErrorReport.h"
#include "ui/Keys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

Tckbcct::Tckbcct(int questionCount, QWidget *parent)
    : CardListWindow(QStringLiteral("模拟考试--查看本次错题"), "ckbcct", ReviewDialogShape(), parent)
{
    forms::ckbcct = this;

    btnReturn = MakeButton(QStringLiteral("返回成绩"), "btnReturn", 107);
    lblGiven = MakeLabel(QString(), "lblGiven", 17, QFont::Bold);
    lblGiven->setStyleSheet(QStringLiteral("color: #c62828;"));
    const ReviewPanels panels = LayOutReviewDialog({btnReturn}, lblGiven);
    Panel1 = panels.bar;
    Panel2 = panels.sheet;

    connect(btnReturn, &QPushButton::clicked, this, Guarded([this] { btnReturnClick(); }));
    new Keys::KeyPreview(this, [this](QKeyEvent *event) {
        if (event->key() == Qt::Key_Escape) btnReturnClick();
    });
    // questionCount is captured by value, so the query opened later is bound to this paper's size.
    Windows::SetUp(this, [this, questionCount] { FormCreate(questionCount); });
}

void Tckbcct::FormCreate(int questionCount)
{
    // Read whole: the rows stay what they were at hand-in even if a new paper replaces them.
    q_subject.setReading(Query::Reading::Whole);
    // noteIds run from 1 to questionCount, so the paper's closing row is left out; with
    // questionCount 100, rows 1–100 are read and only those with answer<>da are kept.
    OpenList(
        {QStringLiteral("SELECT * FROM notes WHERE noteId BETWEEN 1 AND ? AND answer<>da ORDER BY noteId")},
        {questionCount});
}

void Tckbcct::ShowSubject()
{
    CardListWindow::ShowSubject();
    // With a closed query or no rows, the label is emptied so it never shows the answers of a card
    // no longer on screen.
    if (!q_subject.isActive() || q_subject.RecordCount() == 0) {
        SetLabelText(lblGiven, QString());
        return;
    }
    const int subType = q_subject.asInteger(QStringLiteral("subType"));
    const QString given = q_subject.asString(QStringLiteral("da"));
    const QString correct = q_subject.asString(QStringLiteral("answer"));
    SetLabelText(lblGiven,
                 QStringLiteral("试卷第 %1 题　你的答案：%2　正确答案：%3")
                     .arg(q_subject.asInteger(QStringLiteral("noteId")))
                     .arg(given.isEmpty() ? QStringLiteral("未答") : ExamRules::ShownAnswer(given, subType),
                          ExamRules::ShownAnswer(correct, subType)));
}

void Tckbcct::btnReturnClick()
{
    // The query is closed first, which drops the rows it read whole.
    q_subject.close();
    close();
}
