#include "F_ckbcct.h"

#include "ExamRules.h"
#include "ui/ErrorReport.h"
#include "ui/Keys.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ErrorReport::Guarded;

namespace
{

CardListWindow::Shape shape()
{
    CardListWindow::Shape shape;
    shape.size = {793, 561};
    shape.frame = Windows::Frame::SingleNoButtons;
    shape.stacking = Windows::Stacking::StayOnTop;
    shape.backdrop = false;
    return shape;
}

} // namespace

Tckbcct::Tckbcct(int questionCount, QWidget *parent)
    : CardListWindow(QStringLiteral("模拟考试--查看本次错题"), "ckbcct", shape(), parent)
{
    forms::ckbcct = this;

    btnReturn = MakeButton(QStringLiteral("返回成绩"), "btnReturn", 107);
    for (QPushButton *button : {btnFirst, btnPrior, btnNext, btnEnd, btnGoto, btnReturn})
        button->setMinimumHeight(38);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAttribute(Qt::WA_StyledBackground);
    Panel1->setStyleSheet(QStringLiteral(
        "#Panel1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2f6db5, stop:1 #1d4f8f); }"
        "#Label7 { color: white; }"));
    auto *bar = PagingRow();
    bar->setContentsMargins(12, 12, 12, 12);
    bar->addStretch(1);
    bar->addWidget(btnReturn);
    Panel1->setLayout(bar);

    for (QLabel *label : {lbl1, lbl2}) label->setStyleSheet(QStringLiteral("color: navy;"));
    lblGiven = MakeLabel(QString(), "lblGiven", 17, QFont::Bold);
    lblGiven->setStyleSheet(QStringLiteral("color: #c62828;"));
    auto *counts = new QHBoxLayout;
    counts->setContentsMargins(20, 0, 20, 0);
    counts->setSpacing(24);
    counts->addWidget(lbl1);
    counts->addWidget(lbl2);
    counts->addStretch(1);
    counts->addWidget(lblGiven);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setStyleSheet(
        QStringLiteral("#Panel2 { background: white; border: 1px solid #c9d6e8; border-radius: 8px; }"));
    auto *sheet = new QVBoxLayout(Panel2);
    sheet->setContentsMargins(6, 6, 6, 6);
    sheet->addWidget(card);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(6);
    column->addWidget(Panel1);
    column->addLayout(counts);
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(12, 0, 12, 0);
    middle->addWidget(Panel2);
    column->addLayout(middle, 1);

    connect(btnReturn, &QPushButton::clicked, this, Guarded([this] { btnReturnClick(); }));
    new Keys::KeyPreview(this, [this](QKeyEvent *event) {
        if (event->key() == Qt::Key_Escape) btnReturnClick();
    });
    ErrorReport::Guard([this, questionCount] { FormCreate(questionCount); });
}

void Tckbcct::FormCreate(int questionCount)
{
    // Read whole: the rows stay what they were at hand-in even if a new paper replaces them.
    q_subject.setReading(Query::Reading::Whole);
    OpenList(
        {QStringLiteral("SELECT * FROM notes WHERE noteId BETWEEN 1 AND ? AND answer<>da ORDER BY noteId")},
        {questionCount});
}

void Tckbcct::ShowSubject()
{
    CardListWindow::ShowSubject();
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
    q_subject.close();
    close();
}
