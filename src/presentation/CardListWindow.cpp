/*
 * Builds the base for windows that page through one open question list. The constructor creates
 * the count labels, a QuestionCard whose controls it re-exposes under the window's own member
 * names, the paging buttons and a three-character jump box. It hands these to a PagingControls,
 * which moves q_subject and calls ShowSubject after each step. A derived window then arranges the
 * controls with PagingRow, Strip, CardPanel and one of the two layout helpers, and fills the list
 * through OpenList or OpenListOf.
 */
#include "CardListWindow.h"

#include "core/F_ado.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void SetLabelText(QLabel *label, const QString &text) { label->setText(text); }

CardListWindow::CardListWindow(const QString &caption, const char *objectName, const Shape &shape,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(objectName));
    // The window's size, frame and stacking all come from the shape, so JudgedShape and
    // ReviewDialogShape decide how the window looks before any control exists.
    Windows::SetupWindow(this, caption, shape.size, shape.frame, shape.stacking);
    Windows::DeleteOnClose(this);
    if (shape.backdrop) {
        Image1 = new Art::Backdrop(caption, this);
        Image1->setObjectName(QStringLiteral("Image1"));
        // The backdrop takes the window's rect once, here, after SetupWindow has sized the window;
        // nothing in this class resizes it later.
        Image1->setGeometry(rect());
    } else {
        // Without a backdrop Image1 stays nullptr, so code in a derived window that touches it
        // must check it first.
        Windows::FillBackground(this, QColor(0xf3, 0xf6, 0xfa));
    }

    lbl1 = MakeLabel(QString(), "lbl1");
    lbl2 = MakeLabel(QString(), "lbl2");
    for (QLabel *label : {lbl1, lbl2}) Style::CountLine(label);

    card = new QuestionCard(shape.card, this);
    // These are copies of the card's own pointers, not new widgets: writing to lblTitle changes
    // the card's title label.
    lbl3 = card->lbl3;
    lblTitle = card->lblTitle;
    lblOpta = card->lblOpta;
    lblOptb = card->lblOptb;
    lblOptc = card->lblOptc;
    lbloptd = card->lbloptd;
    lblInfo = card->lblInfo;
    pic = card->pic;
    group = card->group;

    btnFirst = MakeButton(QStringLiteral("第一题"), "btnFirst");
    btnPrior = MakeButton(QStringLiteral("上一题"), "btnPrior");
    btnNext = MakeButton(QStringLiteral("下一题"), "btnNext");
    btnEnd = MakeButton(QStringLiteral("最末题"), "btnEnd");
    // The jump button gets a 56-pixel minimum width instead of MakeButton's default of 72.
    btnGoto = MakeButton(QStringLiteral("跳转"), "btnGoto", 56);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // Three characters allow targets up to 999. Jump still rejects any number above the list's
    // RecordCount.
    Edit2->setMaxLength(3);
    Edit2->setFixedSize(52, 34);
    Edit2->setAlignment(Qt::AlignCenter);
    Edit2->setFont(Art::CjkFont(15));
    Edit2->setAccessibleName(QStringLiteral("跳转到第几题"));
    Label7 = MakeLabel(QStringLiteral("题"), "Label7", 15);
    // This runs only after the count label, the jump box and the four paging buttons all exist,
    // because the card receives all of them here.
    card->attachNavigation(lbl2, Edit2, btnFirst, btnPrior, btnNext, btnEnd);
    // The pager is built last because it connects every paging button and installs the digit
    // filter on Edit2. It keeps a reference to q_subject. Its callback goes through the virtual
    // ShowSubject, so a derived window's override is the one that runs at click time.
    m_paging.emplace(this, q_subject,
                     PagingControls::Controls{btnFirst, btnPrior, btnNext, btnEnd, btnGoto, Edit2},
                     [this] { ShowSubject(); });
}

QLabel *CardListWindow::MakeLabel(const QString &text, const char *name, int pixels, QFont::Weight weight)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setFont(Art::CjkFont(pixels, weight));
    return label;
}

QPushButton *CardListWindow::MakeButton(const QString &text, const char *name, int minimumWidth)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setFont(Art::CjkFont(15));
    // Every button made here is at least 36 pixels high. LayOutReviewDialog raises the paging
    // buttons to 38.
    button->setMinimumSize(minimumWidth, 36);
    // The rows of these windows hold many controls: narrower padding than the application's buttons.
    button->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 8px; }"));
    return button;
}

QRadioButton *CardListWindow::MakeRadio(const QString &text, const char *name)
{
    auto *radio = new QRadioButton(text, this);
    radio->setObjectName(QLatin1String(name));
    radio->setFont(Art::CjkFont(15));
    return radio;
}

// The layout is returned without a parent, so the caller must install it. It takes the window's
// single set of paging controls, so a window uses it for one row only.
QHBoxLayout *CardListWindow::PagingRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    for (QPushButton *button : {btnFirst, btnPrior, btnNext, btnEnd}) row->addWidget(button);
    row->addSpacing(10);
    row->addWidget(Edit2);
    row->addWidget(Label7);
    row->addWidget(btnGoto);
    return row;
}

QWidget *CardListWindow::Strip(QHBoxLayout *row)
{
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("strip"));
    Style::Panel(strip);
    // These margins replace any margins the row had, because the strip sets them before it takes
    // the row as its layout.
    row->setContentsMargins(10, 4, 10, 4);
    strip->setLayout(row);
    return strip;
}

QFrame *CardListWindow::CardPanel(const char *name, const QMargins &margins)
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QLatin1String(name));
    Style::Panel(panel);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(margins);
    // Adding the card to the panel's layout reparents it into the panel, so a window calls
    // CardPanel once.
    panelLayout->addWidget(card);
    return panel;
}

QFrame *CardListWindow::LayOutJudgedColumn(const QList<QHBoxLayout *> &strips, int cardHeight,
                                           QWidget *answerPad)
{
    QFrame *panel = CardPanel("Panel2", {6, 4, 6, 4});
    panel->setFixedSize(960, cardHeight);
    auto *answerRow = new QHBoxLayout;
    answerRow->addWidget(answerPad);

    // The column becomes the window's own layout. Its 82-pixel top margin keeps the top band of
    // the window free of controls.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 82, 20, 10);
    column->setSpacing(8);
    for (QHBoxLayout *row : strips) column->addWidget(Strip(row));
    // Order from top to bottom: each strip, the centred card panel at 960 by cardHeight, the
    // answer pad's strip, then a stretch that pushes everything up.
    column->addWidget(panel, 0, Qt::AlignHCenter);
    column->addWidget(Strip(answerRow));
    column->addStretch(1);
    return panel;
}

CardListWindow::Shape CardListWindow::JudgedShape()
{
    Shape shape;
    // Every other field keeps its default: a full, borderless window at normal stacking, with the
    // backdrop picture.
    shape.card.wrapOptions = true;
    return shape;
}

CardListWindow::Shape CardListWindow::ReviewDialogShape()
{
    Shape shape;
    shape.size = {793, 561};
    shape.frame = Windows::Frame::SingleNoButtons;
    shape.stacking = Windows::Stacking::StayOnTop;
    shape.backdrop = false;
    return shape;
}

CardListWindow::ReviewPanels CardListWindow::LayOutReviewDialog(const QList<QPushButton *> &barButtons,
                                                                QWidget *countsTail)
{
    for (QPushButton *button : {btnFirst, btnPrior, btnNext, btnEnd, btnGoto}) button->setMinimumHeight(38);
    ReviewPanels panels;
    panels.bar = new QFrame(this);
    panels.bar->setObjectName(QStringLiteral("Panel1"));
    // This attribute makes the bar paint the gradient from its style sheet. The same sheet turns
    // Label7 white, because the paging row puts Label7 inside this dark bar.
    panels.bar->setAttribute(Qt::WA_StyledBackground);
    panels.bar->setStyleSheet(QStringLiteral(
        "#Panel1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2f6db5, stop:1 #1d4f8f); }"
        "#Label7 { color: white; }"));
    auto *bar = PagingRow();
    bar->setContentsMargins(12, 12, 12, 12);
    // The stretch pushes barButtons to the right end of the bar, after the paging controls.
    bar->addStretch(1);
    for (QPushButton *button : barButtons) {
        button->setMinimumHeight(38);
        bar->addWidget(button);
    }
    panels.bar->setLayout(bar);

    auto *counts = new QHBoxLayout;
    counts->setContentsMargins(20, 0, 20, 0);
    counts->setSpacing(24);
    counts->addWidget(lbl1);
    counts->addWidget(lbl2);
    counts->addStretch(1);
    if (countsTail) counts->addWidget(countsTail);

    panels.sheet = CardPanel("Panel2", {6, 6, 6, 6});

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(6);
    column->addWidget(panels.bar);
    column->addLayout(counts);
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(12, 0, 12, 0);
    middle->addWidget(panels.sheet);
    // Stretch factor 1 gives the card's panel all the height that the bar and the count line
    // leave.
    column->addLayout(middle, 1);
    return panels;
}

// For example, n = 12 shows "共【12】题".
void CardListWindow::ShowCount(int n) { SetLabelText(lbl1, QStringLiteral("共【%1】题").arg(n)); }

void CardListWindow::OpenList(const QStringList &sql, const QVariantList &values)
{
    // The query is closed before its connection and SQL change, so OpenList can replace a list
    // that is already open. Values are bound in order, one for each "?" in sql.
    q_subject.close();
    q_subject.setConnection(&forms::ado->UniConn);
    q_subject.sql() = sql;
    for (const QVariant &value : values) q_subject.bind(value);
    q_subject.open();
    // The count is shown before the move to the first row. On an empty list first() leaves nothing
    // current, and ShowSubject draws the empty card.
    ShowCount(q_subject.RecordCount());
    q_subject.first();
    ShowSubject();
}

void CardListWindow::OpenListOf(const QList<int> &subIds, const QString &condition,
                                const QVariantList &values)
{
    // For subIds {7, 3, 9} the first bound value is "[7,3,9]". json_each yields keys 0, 1 and 2
    // with those values, and ORDER BY listed.key keeps that order. A subId listed twice shows
    // twice, and an empty list binds "[]" and gives no rows.
    QStringList numbers;
    numbers.reserve(subIds.size());
    for (int subId : subIds) numbers << QString::number(subId);
    // One bound text however long the list: json_each walks it in order and each question is found by
    // its key.
    QVariantList bound{QStringLiteral("[%1]").arg(numbers.join(QLatin1Char(',')))};
    // The caller's values come after the list text because condition's marks come after
    // json_each's "?" in the query. The condition is pasted into the SQL as text.
    bound << values;
    OpenList({QStringLiteral("SELECT subject.* FROM json_each(?) AS listed"
                             " JOIN subject ON subject.subId=listed.value WHERE %1 ORDER BY listed.key")
                  .arg(condition)},
             bound);
}

// The base draws only the card from the current row of q_subject.
void CardListWindow::ShowSubject() { card->ShowSubject(q_subject); }

// These handlers take the same path as a click on the matching button: the pager moves the list,
// then calls ShowSubject.
void CardListWindow::btnFirstClick() { m_paging->First(); }

void CardListWindow::btnPriorClick() { m_paging->Prior(); }

void CardListWindow::btnNextClick() { m_paging->Next(); }

void CardListWindow::btnEndClick() { m_paging->Last(); }

void CardListWindow::btnGotoClick() { m_paging->Jump(); }
