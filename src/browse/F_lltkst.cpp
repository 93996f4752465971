/*
 * Builds the browse window for one category: a header with the licence group and category total,
 * question-type radios, the inherited card and paging area, and an auto-browse row. FormCreate
 * reads BrowseSortId and BrowseSortName, enables only the type radios whose type the category has,
 * and opens the category's full list. Selecting a type reopens the list narrowed to it and hides
 * the resume bar. A one-second Ticker runs from FormCreate on, but Timer1Timer acts only while
 * btnAuto is disabled, stepping forward every txtS seconds and wrapping to the first question.
 * Each redraw through ShowSubject records the current record number in the resume bar.
 */
#include "F_lltkst.h"

#include "presentation/ResumeBar.h"

#include "F_lltk.h"
#include "core/Codes.h"
#include "core/F_ado.h"
#include "presentation/AnimationEnlargeButton.h"
#include "presentation/F_llfdck.h"
#include "presentation/ListPager.h"
#include "ui/Art.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"
#include "ui/Ticker.h"
#include "ui/Windows.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using ErrorReport::Guarded;

namespace
{

// The card draws its picture at natural size, centred; every other shape setting keeps its
// default.
CardListWindow::Shape shape()
{
    CardListWindow::Shape shape;
    shape.card.naturalDrawing = PictureBox::Drawing::NaturalCentred;
    return shape;
}

} // namespace

Tlltkst::Tlltkst(QWidget *parent)
    : CardListWindow(QStringLiteral("驾校理论考试系统--试题浏览"), "lltkst", shape(), parent)
{
    // forms::lltkst is a QPointer and becomes null once this window is destroyed.
    forms::lltkst = this;

    Label3 = MakeLabel(QStringLiteral("车型："), "Label3");
    lblLic = MakeLabel(QStringLiteral("C1、C2、C3、C4"), "lblLic", 17, QFont::Bold);
    lblSort = MakeLabel(QString(), "lblSort", 17, QFont::Bold);
    lblLic->setStyleSheet(QStringLiteral("color: #0d47a1;"));
    lblSort->setStyleSheet(QStringLiteral("color: #0d47a1;"));
    auto *header = new QHBoxLayout;
    header->addWidget(Label3);
    header->addWidget(lblLic);
    header->addSpacing(28);
    header->addWidget(lblSort, 1);
    // lbl1 and lbl2 are inherited from CardListWindow and sit at the right end of the header.
    header->addWidget(lbl1);
    header->addSpacing(20);
    header->addWidget(lbl2);

    Label1 = MakeLabel(QStringLiteral("按题型浏览："), "Label1", 15);
    rbnXzt = MakeRadio(QStringLiteral("选择题"), "rbnXzt");
    rbnPdt = MakeRadio(QStringLiteral("判断题"), "rbnPdt");
    rbnDxt = MakeRadio(QStringLiteral("多选题"), "rbnDxt");
    // Multiple choice starts disabled; FormCreate then sets all three radios from what the
    // category actually holds.
    rbnDxt->setEnabled(false);
    btnMain = MakeButton(QStringLiteral("其他分类"), "btnMain", 84);
    BitBtn6 = MakeButton(QStringLiteral("主页面"), "BitBtn6");
    // The four paging buttons come from CardListWindow; only their width is set here.
    for (QPushButton *button : {btnFirst, btnPrior, btnNext, btnEnd}) button->setMinimumWidth(68);
    auto *controls = new QHBoxLayout;
    controls->setSpacing(4);
    controls->addWidget(Label1);
    for (QRadioButton *radio : {rbnXzt, rbnPdt, rbnDxt}) controls->addWidget(radio);
    controls->addStretch(1);
    controls->addLayout(PagingRow());
    controls->addStretch(1);
    controls->addWidget(btnMain);
    controls->addWidget(BitBtn6);

    QFrame *sheet = CardPanel("sheet", {8, 6, 8, 6});

    Label5 = MakeLabel(QStringLiteral("自动浏览："), "Label5", 15);
    txtS = new QLineEdit(QStringLiteral("20"), this);
    txtS->setObjectName(QStringLiteral("txtS"));
    // The field holds at most two characters, so together with the digit filter the period is at
    // most 99 seconds.
    txtS->setMaxLength(2);
    txtS->setFixedSize(44, 34);
    txtS->setAlignment(Qt::AlignCenter);
    txtS->setFont(Art::CjkFont(15));
    txtS->setAccessibleName(QStringLiteral("自动浏览间隔秒数"));
    ListPager::InstallDigitFilter(txtS);
    Label6 = MakeLabel(QStringLiteral("秒"), "Label6", 15);
    btnAuto = MakeButton(QStringLiteral("自动"), "btnAuto", 70);
    btnStop = MakeButton(QStringLiteral("停止"), "btnStop", 70);
    // Stop is enabled only while auto-browse runs. The enabled state of btnAuto is what
    // Timer1Timer tests.
    btnStop->setEnabled(false);
    auto *automatic = new QHBoxLayout;
    automatic->setSpacing(6);
    automatic->addStretch(1);
    for (QWidget *w : std::initializer_list<QWidget *>{Label5, txtS, Label6, btnAuto, btnStop})
        automatic->addWidget(w);

    auto *column = new QVBoxLayout(this);
    // The 82-pixel top margin keeps the layout out of the banner, where resumeBar is placed by
    // fixed geometry instead.
    column->setContentsMargins(14, 82, 14, 10);
    column->setSpacing(8);
    column->addWidget(Strip(header));
    column->addWidget(Strip(controls));
    column->addWidget(sheet, 1);
    column->addLayout(automatic);

    pic->setCursor(Qt::PointingHandCursor);
    pic->setAccessibleName(QStringLiteral("试题图片，点击放大"));
    // One tick per 1000 ms, so AutoTicks counts seconds.
    Timer1 = new Ticker(this, 1000, [this] { Timer1Timer(); });
    // The bar is given q_subject and a callback that redraws the card through ShowSubject.
    resumeBar = new ResumeBar(
        q_subject, [this] { ShowSubject(); }, this);
    resumeBar->setGeometry(400, 16, 584, 48); // in the banner, right of the caption

    // A type runs when its radio becomes selected; choosing the selected one again changes nothing.
    const auto onSelected = [this](QRadioButton *radio, void (Tlltkst::*handler)()) {
        // toggled fires both for the radio turned on and for the one turned off. The check on `on`
        // keeps it to one list reload per change.
        connect(radio, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on) ErrorReport::Guard([this, handler] { (this->*handler)(); });
        });
    };
    onSelected(rbnPdt, &Tlltkst::rbnPdtClick);
    onSelected(rbnXzt, &Tlltkst::rbnXztClick);
    onSelected(rbnDxt, &Tlltkst::rbnDxtClick);
    connect(btnAuto, &QPushButton::clicked, this, Guarded([this] { btnAutoClick(); }));
    connect(btnStop, &QPushButton::clicked, this, Guarded([this] { btnStopClick(); }));
    connect(btnMain, &QPushButton::clicked, this, Guarded([this] { btnMainClick(); }));
    connect(BitBtn6, &QPushButton::clicked, this, Guarded([this] { BitBtn6Click(); }));
    connect(pic, &PictureBox::clicked, this, Guarded([this] { picClick(); }));
    // The enlarge button over the card group opens the same enlarged view as a click on the
    // picture.
    connect(new AnimationEnlargeButton(group), &QPushButton::clicked, this, Guarded([this] { picClick(); }));

    Windows::SetUp(this, [this] { FormCreate(); });
}

void Tlltkst::FormCreate()
{
    Timer1->start(); // ticks are ignored until "自动"
    // q_subject must be bound to the shared connection before OpenList or the resume bar uses it.
    q_subject.setConnection(&forms::ado->UniConn);
    const std::pair<QRadioButton *, int> types[] = {
        {rbnPdt, SubTypes::Judge}, {rbnXzt, SubTypes::Single}, {rbnDxt, SubTypes::Multi}};
    // One probe query is reused for all three types; setSql and bind are repeated on every pass.
    Query probe(&forms::ado->UniConn);
    for (const auto &[radio, subType] : types) {
        // Whether the category has any question of the type; no row is read.
        probe.setSql(
            QStringLiteral("SELECT EXISTS (SELECT 1 FROM subject WHERE sortid=? AND subType=?) AS found"));
        probe.bind(BrowseSortId).bind(subType);
        probe.open();
        // EXISTS yields 1 or 0, so a type with no question in the category leaves its radio
        // disabled.
        radio->setEnabled(probe.asInteger(QStringLiteral("found")) != 0);
    }
    OpenList({QStringLiteral("SELECT * FROM subject WHERE sortid=?")}, {BrowseSortId});
    // The category total stays while a type filter changes lbl1.
    SetLabelText(lblSort, BrowseSortName + QStringLiteral("(%1)").arg(q_subject.RecordCount()));
}

void Tlltkst::showType(int subType)
{
    // The numbers of one type are not those of the category: the place is kept as it was.
    resumeBar->hide();
    resumeBar->SetPaused(true);
    // Placeholders are bound in order: subType first, then the category.
    OpenList({QStringLiteral("SELECT * FROM subject WHERE (subType=?) and (sortid=?)")},
             {subType, BrowseSortId});
}

void Tlltkst::rbnPdtClick() { showType(SubTypes::Judge); }

void Tlltkst::rbnXztClick() { showType(SubTypes::Single); }

void Tlltkst::rbnDxtClick() { showType(SubTypes::Multi); }

void Tlltkst::btnAutoClick()
{
    // The period is read at every tick; without one, auto-browse would have nothing to count to.
    if (txtS->text().trimmed().isEmpty()) {
        Dialogs::ShowMessage(this, QStringLiteral("请先输入自动浏览的间隔秒数！"));
        return;
    }
    // Restarting from 0 makes the first automatic step come one full period after the press.
    AutoTicks = 0;
    // Disabling btnAuto is the only switch that turns auto-browse on; no other flag exists. The
    // period field is locked so it cannot change while running.
    btnAuto->setEnabled(false);
    txtS->setEnabled(false);
    btnStop->setEnabled(true);
}

void Tlltkst::btnStopClick()
{
    // AutoTicks is left as it is here; btnAutoClick resets it on the next start.
    btnAuto->setEnabled(true);
    txtS->setEnabled(true);
    btnStop->setEnabled(false);
}

void Tlltkst::ShowSubject()
{
    CardListWindow::ShowSubject();
    // resumeBar is null until late in the constructor, so a redraw before then skips remembering
    // the place.
    if (resumeBar) resumeBar->Remember(q_subject.RecNo());
}

void Tlltkst::Timer1Timer()
{
    if (btnAuto->isEnabled()) return; // auto-browse is off
    // With txtS at "20", ticks 1 to 19 return early. On tick 20 the list moves one question and
    // the count goes back to 0.
    AutoTicks = AutoTicks + 1;
    bool isNumber = false;
    const int period = txtS->text().toInt(&isNumber);
    // Equality, not "at least": a period of 0 never comes round, since the count starts at 1.
    if (!isNumber || period != AutoTicks) return;
    // Once RecNo has reached RecordCount the list wraps to the first question instead of stopping.
    if (q_subject.RecNo() < q_subject.RecordCount())
        q_subject.next();
    else
        q_subject.first();
    ShowSubject();
    AutoTicks = 0;
}

void Tlltkst::btnMainClick()
{
    // The ticker is stopped before the window closes, so no tick steps a list that is going away.
    Timer1->stop();
    Windows::ShowModeless(new Tlltk());
    close();
}

void Tlltkst::BitBtn6Click()
{
    Timer1->stop();
    close();
}

void Tlltkst::picClick()
{
    // The enlarge window takes no argument, so the question's subId is left in EnlargeSubId before
    // it is created.
    EnlargeSubId = q_subject.asInteger(QStringLiteral("subId"));
    Windows::ShowModeless(new Tllfdck());
}
