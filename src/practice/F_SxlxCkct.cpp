#include "F_SxlxCkct.h"

#include "F_sxlx.h"
#include "ui/ErrorReport.h"
#include "ui/Style.h"
#include "ui/Windows.h"

#include <QFrame>
#include <QHBoxLayout>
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

TSxlxCkct::TSxlxCkct(QWidget *parent)
    : CardListWindow(QStringLiteral("顺序练习--查看错题"), "SxlxCkct", shape(), parent)
{
    forms::SxlxCkct = this;

    btnMain = MakeButton(QStringLiteral("返回顺序练习"), "btnMain", 120);
    btnReturn = MakeButton(QStringLiteral("返回主界面"), "btnReturn", 107);
    for (QPushButton *button : {btnFirst, btnPrior, btnNext, btnEnd, btnGoto, btnMain, btnReturn})
        button->setMinimumHeight(38);
    Edit2->setAccessibleName(QStringLiteral("题号"));
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAttribute(Qt::WA_StyledBackground);
    Panel1->setStyleSheet(QStringLiteral(
        "#Panel1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2f6db5, stop:1 #1d4f8f); }"
        "#Label7 { color: white; }"));
    auto *bar = PagingRow();
    bar->setContentsMargins(12, 12, 12, 12);
    bar->addStretch(1);
    bar->addWidget(btnMain);
    bar->addWidget(btnReturn);
    Panel1->setLayout(bar);

    auto *counts = new QHBoxLayout;
    counts->setContentsMargins(20, 0, 20, 0);
    counts->setSpacing(24);
    counts->addWidget(lbl1);
    counts->addWidget(lbl2);
    counts->addStretch(1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Style::Panel(Panel2);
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

    connect(btnMain, &QPushButton::clicked, this, Guarded([this] { btnMainClick(); }));
    connect(btnReturn, &QPushButton::clicked, this, Guarded([this] { btnReturnClick(); }));
    Windows::SetUp(this, [this] { FormCreate(); });
}

void TSxlxCkct::FormCreate() { OpenList({QStringLiteral("SELECT * FROM Exercise WHERE answer<>da")}, {}); }

void TSxlxCkct::btnMainClick()
{
    q_subject.close();
    Windows::ShowModeless(new Tsxlx());
    close();
}

void TSxlxCkct::btnReturnClick()
{
    q_subject.close();
    close();
}
