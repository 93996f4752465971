/*
 * Builds the base for windows that choose a licence group, a subject and one of that subject's
 * categories. The constructor places fixed-geometry controls over a backdrop and makes a scrolling
 * group of radio buttons. A derived window calls FormCreate, which connects both queries and loads
 * the first list. LoadSortList reruns m_list for the current group and subject, counts each
 * category's questions through m_count, and rebuilds the radio buttons with ids equal to row
 * positions. m_list stays open so that MoveToChosen can move it to the chosen row. The subject
 * code is written through the pointer in Settings, so the rest of the program sees the current
 * choice.
 */
#include "CategoryChooser.h"

#include "core/Codes.h"
#include "core/F_ado.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

using ErrorReport::Guarded;

CategoryChooser::CategoryChooser(const Settings &settings, const char *objectName, QWidget *parent)
    : QWidget(parent), m_settings(settings)
{
    setObjectName(QLatin1String(objectName));
    Windows::SetupWindow(this, settings.caption, Windows::FullWindowSize, Windows::Frame::Borderless,
                         settings.stayOnTop ? Windows::Stacking::StayOnTop : Windows::Stacking::Normal);
    Windows::DeleteOnClose(this);
    Image2 = new Art::Backdrop(settings.caption, this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(rect());

    const QFont font = Art::CjkFont(17);
    rdbKm1 = new QRadioButton(QStringLiteral("科目一试题"), this);
    rdbKm1->setObjectName(QStringLiteral("rdbKm1"));
    rdbKm1->setGeometry(48, 100, 130, 34);
    rdbKm3 = new QRadioButton(QStringLiteral("科目四试题"), this);
    rdbKm3->setObjectName(QStringLiteral("rdbKm3"));
    rdbKm3->setGeometry(184, 100, 130, 34);
    Label2 = new QLabel(QStringLiteral("所学车型："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(340, 100, 100, 34);
    combLic = new QComboBox(this);
    combLic->setObjectName(QStringLiteral("combLic"));
    combLic->addItems(LicenceGroupItems);
    combLic->setGeometry(440, 100, 220, 34);
    Label2->setBuddy(combLic);
    btnBrow = new QPushButton(settings.actionText, this);
    btnBrow->setObjectName(QStringLiteral("btnBrow"));
    btnBrow->setGeometry(690, 96, 134, 42);
    btnReturn = new QPushButton(QStringLiteral("返回主界面"), this);
    btnReturn->setObjectName(QStringLiteral("btnReturn"));
    btnReturn->setGeometry(836, 96, 134, 42);
    // One 17-pixel font for the top row of controls; the group box gets its own bold 16-pixel
    // title font.
    for (QWidget *w : std::initializer_list<QWidget *>{rdbKm1, rdbKm3, Label2, combLic, btnBrow, btnReturn})
        w->setFont(font);

    // The category list: one column of radio buttons, scrolling when a bank has many categories.
    rgp = new QGroupBox(QStringLiteral("试题分类"), this);
    rgp->setObjectName(QStringLiteral("rgp"));
    rgp->setGeometry(48, 156, 903, 414);
    rgp->setFont(Art::CjkFont(16, QFont::Bold));
    rgp->setStyleSheet(
        QStringLiteral("#rgp { background: rgba(255,255,255,225); border: 1px solid #9fb3cf;"
                       " border-radius: 8px; margin-top: 14px; padding-top: 8px; }"
                       "#rgp::title { subcontrol-origin: margin; left: 12px; color: #0d47a1; }"));
    auto *scroll = new QScrollArea(rgp);
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable scroll widget lets the item column take the viewport's full width, and the area
    // scrolls only once the items grow taller than the box.
    scroll->setWidgetResizable(true);
    // Only the two backgrounds are see-through: a rule without a selector would reach the radio buttons
    // and take away their circles.
    scroll->setObjectName(QStringLiteral("rgpScroll"));
    scroll->setStyleSheet(QStringLiteral("#rgpScroll, #rgpItems { background: transparent; }"));
    auto *items = new QWidget;
    items->setObjectName(QStringLiteral("rgpItems"));
    items->setLayout(new QVBoxLayout);
    // Top alignment keeps a short list packed at the top of the box instead of spread down it.
    items->layout()->setAlignment(Qt::AlignTop);
    scroll->setWidget(items);
    auto *frame = new QVBoxLayout(rgp);
    frame->addWidget(scroll);
    // A QButtonGroup is exclusive by default, so at most one category is checked at a time.
    rgpItems = new QButtonGroup(this);

    // activated fires only on a user's choice, not on setCurrentIndex. That is why FormCreate
    // loads the list itself.
    connect(combLic, &QComboBox::activated, this, Guarded([this] { combLicChange(); }));
    connect(rdbKm1, &QRadioButton::clicked, this, Guarded([this] { rdbKm1Click(); }));
    connect(rdbKm3, &QRadioButton::clicked, this, Guarded([this] { rdbKm3Click(); }));
}

// Both queries must have their connection before LoadSortList runs. Each creation resets the group
// to index 0 and the shared subject code to 1.
void CategoryChooser::FormCreate()
{
    m_list.setConnection(&forms::ado->UniConn);
    m_count.setConnection(&forms::ado->UniConn);
    combLic->setCurrentIndex(0);
    setExamType(1);
    LoadSortList();
}

void CategoryChooser::setExamType(int code)
{
    *m_settings.examType = code;
    // Any code other than 1 checks rdbKm3. For example, setExamType(3) stores 3, unchecks rdbKm1
    // and checks rdbKm3.
    rdbKm1->setChecked(code == 1);
    rdbKm3->setChecked(code != 1);
}

void CategoryChooser::combLicChange() { LoadSortList(); }

// A click on the subject that is already chosen keeps the list and the chosen category.
void CategoryChooser::rdbKm1Click()
{
    // A checked radio button stays checked when it is clicked again. So a click on the current
    // subject gives the same code and changed is false.
    const int code = rdbKm1->isChecked() ? 1 : 3;
    const bool changed = code != *m_settings.examType;
    setExamType(code);
    if (changed) LoadSortList();
}

void CategoryChooser::rdbKm3Click()
{
    const int code = rdbKm3->isChecked() ? 3 : 1;
    const bool changed = code != *m_settings.examType;
    setExamType(code);
    if (changed) LoadSortList();
}

void CategoryChooser::LoadSortList()
{
    // orderTail closes the parenthesis opened at "(licid=?" and appends the ORDER BY.
    const QString licCode = LicCodeAt(combLic->currentIndex());
    m_list.close();
    m_list.sql() = QStringList{
        QStringLiteral("SELECT sort.sortID,sort.sortName From sort "),
        QStringLiteral("INNER JOIN ratio ON sort.sortID=ratio.sortID "),
        QStringLiteral("WHERE (ratio.pdt+ratio.xzt+ratio.dxt>0) and (ratio.examType=?) and (licid=?") +
            m_settings.orderTail};
    // The binding order follows the placeholders: the subject code first, then the licence code.
    m_list.bind(*m_settings.examType).bind(licCode);
    m_list.open();

    QStringList texts;
    // One count query runs for each category row. m_count is closed after each one so that the
    // next setSql and bind apply cleanly. For example, a category with 25 questions gets its name
    // followed by " (25 题)".
    for (m_list.first(); !m_list.eof(); m_list.next()) {
        const int sortId = m_list.asInteger(QStringLiteral("sortID"));
        // Counted by the database for both choosers: the questions themselves are not read.
        m_count.setSql(QStringLiteral("SELECT count(*) as recn FROM subject WHERE sortid=?"));
        m_count.bind(sortId);
        m_count.open();
        const int count = m_count.asInteger(QStringLiteral("recn"));
        m_count.close();
        texts << m_list.asString(QStringLiteral("sortName")) + QStringLiteral(" (") + QString::number(count) +
                     QStringLiteral(" 题)");
    }

    // Each old button leaves the group before it is deleted, so the group never keeps a pointer to
    // a destroyed button.
    for (QAbstractButton *old : rgpItems->buttons()) {
        rgpItems->removeButton(old);
        delete old;
    }
    QWidget *items = rgp->findChild<QWidget *>(QStringLiteral("rgpItems"));
    for (int i = 0; i < texts.size(); ++i) {
        auto *item = new QRadioButton(texts[i], items);
        item->setObjectName(QStringLiteral("rgpItem%1").arg(i));
        item->setFont(Art::CjkFont(17));
        items->layout()->addWidget(item);
        // The id is the item's position, which equals its row position in m_list; MoveToChosen
        // relies on this.
        rgpItems->addButton(item, i);
    }
    // On an empty list, index -1 finds no button, so nothing is checked and the action button is
    // disabled.
    SetItemIndex(texts.isEmpty() ? -1 : 0);
    btnBrow->setEnabled(!texts.isEmpty());
}

QStringList CategoryChooser::ItemTexts() const
{
    QStringList texts;
    for (QAbstractButton *item : rgpItems->buttons()) texts << item->text();
    return texts;
}

int CategoryChooser::ItemIndex() const { return rgpItems->checkedId(); }

void CategoryChooser::SetItemIndex(int index)
{
    // An id with no button, such as -1, is ignored, and the current check stays as it was.
    if (QAbstractButton *item = rgpItems->button(index)) item->setChecked(true);
}

bool CategoryChooser::MoveToChosen()
{
    const int index = ItemIndex();
    // The list must be open and the index within its rows. Then first() followed by moveBy(index)
    // reaches the row; for example, index 2 is the third row.
    if (index < 0 || !m_list.isActive() || index >= m_list.RecordCount()) return false;
    m_list.first();
    m_list.moveBy(index);
    return true;
}
