/*
 * Opens the shared card list over the current practice run's wrong answers and adds two return
 * buttons, one back to the sequential-practice chooser and one that only closes.
 */
#include "F_SxlxCkct.h"

#include "F_sxlx.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QLineEdit>
#include <QPushButton>

using ErrorReport::Guarded;

TSxlxCkct::TSxlxCkct(QWidget *parent)
    : CardListWindow(QStringLiteral("顺序练习--查看错题"), "SxlxCkct", ReviewDialogShape(), parent)
{
    forms::SxlxCkct = this;

    btnMain = MakeButton(QStringLiteral("返回顺序练习"), "btnMain", 120);
    btnReturn = MakeButton(QStringLiteral("返回主界面"), "btnReturn", 107);
    Edit2->setAccessibleName(QStringLiteral("题号"));
    const ReviewPanels panels = LayOutReviewDialog({btnMain, btnReturn});
    Panel1 = panels.bar;
    Panel2 = panels.sheet;

    connect(btnMain, &QPushButton::clicked, this, Guarded([this] { btnMainClick(); }));
    connect(btnReturn, &QPushButton::clicked, this, Guarded([this] { btnReturnClick(); }));
    Windows::SetUp(this, [this] { FormCreate(); });
}

// An unanswered question has no Exercise row, so only questions actually answered wrong are
// listed, not skipped ones.
void TSxlxCkct::FormCreate() { OpenList({QStringLiteral("SELECT * FROM Exercise WHERE answer<>da")}, {}); }

void TSxlxCkct::btnMainClick()
{
    // The query is closed before leaving, as the window is deleted and a new chooser opens its
    // own.
    q_subject.close();
    Windows::ShowModeless(new Tsxlx());
    close();
}

void TSxlxCkct::btnReturnClick()
{
    q_subject.close();
    close();
}
