#include "F_SxlxCkct.h"

#include "F_sxlx.h"
#include "core/F_ado.h"
#include "presentation/ListPager.h"
#include "presentation/QuestionCard.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ErrorReport::Guarded;

TSxlxCkct::TSxlxCkct(QWidget *parent) : QWidget(parent)
{
    forms::SxlxCkct = this;
    setObjectName(QStringLiteral("SxlxCkct"));
    Windows::SetupWindow(this, QStringLiteral("顺序练习--查看错题"), {793, 561},
                         Windows::Frame::SingleNoButtons, Windows::Stacking::StayOnTop);
    Windows::DeleteOnClose(this);
    Windows::FillBackground(this, QColor(0xf3, 0xf6, 0xfa));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 793, 62);
    Panel1->setAttribute(Qt::WA_StyledBackground);
    Panel1->setStyleSheet(QStringLiteral(
        "#Panel1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2f6db5, stop:1 #1d4f8f); }"
        "#Label7 { color: white; }"));
    const auto button = [this](const QString &text, const char *name, QRect where) {
        auto *b = new QPushButton(text, Panel1);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(where);
        b->setFont(Art::CjkFont(15));
        b->setAccessibleName(text);
        return b;
    };
    btnFirst = button(QStringLiteral("第一题"), "btnFirst", {12, 12, 84, 38});
    btnPrior = button(QStringLiteral("上一题"), "btnPrior", {102, 12, 84, 38});
    btnNext = button(QStringLiteral("下一题"), "btnNext", {192, 12, 84, 38});
    btnEnd = button(QStringLiteral("最末题"), "btnEnd", {282, 12, 84, 38});
    Edit2 = new QLineEdit(Panel1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(382, 13, 52, 36);
    Edit2->setMaxLength(3);
    Edit2->setAlignment(Qt::AlignCenter);
    Edit2->setFont(Art::CjkFont(15));
    Edit2->setAccessibleName(QStringLiteral("题号"));
    ListPager::InstallDigitFilter(Edit2);
    Label7 = new QLabel(QStringLiteral("题"), Panel1);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setGeometry(438, 12, 20, 38);
    Label7->setFont(Art::CjkFont(15));
    Label7->setAccessibleName(Label7->text());
    btnGoto = button(QStringLiteral("跳转"), "btnGoto", {462, 12, 66, 38});
    btnMain = button(QStringLiteral("返回顺序练习"), "btnMain", {548, 12, 120, 38});
    btnReturn = button(QStringLiteral("返回主界面"), "btnReturn", {674, 12, 107, 38});

    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setGeometry(20, 68, 160, 30);
    lbl2 = new QLabel(this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lbl2->setGeometry(190, 68, 160, 30);
    for (QLabel *label : {lbl1, lbl2}) {
        label->setFont(Art::CjkFont(17, QFont::Bold));
        label->setStyleSheet(QStringLiteral("color: navy;"));
    }

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(12, 104, 769, 445);
    Panel2->setStyleSheet(
        QStringLiteral("#Panel2 { background: white; border: 1px solid #c9d6e8; border-radius: 8px; }"));
    card = new QuestionCard(Panel2);
    auto *sheet = new QVBoxLayout(Panel2);
    sheet->setContentsMargins(6, 6, 6, 6);
    sheet->addWidget(card);
    card->attachNavigation(lbl2, Edit2, btnFirst, btnPrior, btnNext, btnEnd);

    connect(btnFirst, &QPushButton::clicked, this, Guarded([this] { btnFirstClick(); }));
    connect(btnPrior, &QPushButton::clicked, this, Guarded([this] { btnPriorClick(); }));
    connect(btnNext, &QPushButton::clicked, this, Guarded([this] { btnNextClick(); }));
    connect(btnEnd, &QPushButton::clicked, this, Guarded([this] { btnEndClick(); }));
    connect(btnGoto, &QPushButton::clicked, this, Guarded([this] { btnGotoClick(); }));
    connect(btnMain, &QPushButton::clicked, this, Guarded([this] { btnMainClick(); }));
    connect(btnReturn, &QPushButton::clicked, this, Guarded([this] { btnReturnClick(); }));
    ErrorReport::Guard([this] { FormCreate(); });
}

void TSxlxCkct::FormCreate()
{
    q_subject.close();
    q_subject.setConnection(&forms::ado->UniConn);
    q_subject.setSql(QStringLiteral("SELECT * FROM Exercise WHERE answer<>da"));
    q_subject.open();
    lbl1->setText(QStringLiteral("共【") + QString::number(q_subject.RecordCount()) + QStringLiteral("】题"));
    lbl1->setAccessibleName(lbl1->text());
    q_subject.first();
    ShowSubject();
}

void TSxlxCkct::ShowSubject() { card->ShowSubject(q_subject); }

void TSxlxCkct::btnFirstClick()
{
    ListPager::First(q_subject);
    ShowSubject();
}

void TSxlxCkct::btnPriorClick()
{
    ListPager::Prior(q_subject);
    ShowSubject();
}

void TSxlxCkct::btnNextClick()
{
    ListPager::Next(q_subject);
    ShowSubject();
}

void TSxlxCkct::btnEndClick()
{
    ListPager::Last(q_subject);
    ShowSubject();
}

// The same jump as the practice window's: "超出范围！" for anything but a position in the list.
void TSxlxCkct::btnGotoClick()
{
    if (ListPager::Jump(q_subject, Edit2, this)) ShowSubject();
}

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
