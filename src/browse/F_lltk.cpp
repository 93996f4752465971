/*
 * Builds the browse chooser on top of CategoryChooser, then hands off to a new browse window for
 * the chosen category or a new search window for the typed words. The constructor adds a search
 * box and button below the inherited controls and leaves the rest of setup to FormCreate through
 * Windows::SetUp. Browsing writes the chosen category into the globals BrowseSortId and
 * BrowseSortName before it creates Tlltkst, because that window's FormCreate queries by them. The
 * chooser closes itself before it shows whichever window it opened.
 */
#include "F_lltk.h"

#include "F_lltkst.h"
#include "core/Codes.h"
#include "presentation/ResumeBar.h"
#include "review/F_cxst.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ErrorReport::Guarded;

// orderTail ends the base class's category query with an ordering by sortID. examType is passed as
// a pointer to the shared BrowseExamType, which btnBrowClick reads again when it builds the resume
// offer.
Tlltk::Tlltk(QWidget *parent)
    : CategoryChooser(Settings{.caption = QStringLiteral("驾校理论考试系统--试题浏览"),
                               .actionText = QStringLiteral("浏览题库"),
                               .stayOnTop = true,
                               .orderTail = QStringLiteral(")  ORDER BY sort.sortID"),
                               .examType = &BrowseExamType},
                      "lltk", parent)
{
    // forms::lltk is a QPointer, so it becomes null once this chooser is destroyed.
    forms::lltk = this;
    connect(btnBrow, &QPushButton::clicked, this, Guarded([this] { btnBrowClick(); }));
    connect(btnReturn, &QPushButton::clicked, this, Guarded([this] { btnReturnClick(); }));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(48, 590, 420, 38);
    txtSearch->setFont(Art::CjkFont(16));
    txtSearch->setPlaceholderText(QStringLiteral("输入题目或选项中的词语"));
    txtSearch->setAccessibleName(QStringLiteral("搜索的词语"));
    btnSearch = new QPushButton(QStringLiteral("搜索试题"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setGeometry(478, 588, 134, 42);
    btnSearch->setFont(Art::CjkFont(17));
    connect(btnSearch, &QPushButton::clicked, this, Guarded([this] { btnSearchClick(); }));
    // Pressing Enter in the search box runs the same handler as the search button.
    connect(txtSearch, &QLineEdit::returnPressed, this, Guarded([this] { btnSearchClick(); }));
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Tlltk::btnBrowClick()
{
    // An empty list has no category to open.
    if (!MoveToChosen()) return;
    // After MoveToChosen succeeds, the current row of uni_sort (the chooser's list query) is the
    // chosen category. Both globals must be set before the Tlltkst below is created.
    BrowseSortId = uni_sort.asInteger(QStringLiteral("sortID"));
    BrowseSortName = uni_sort.asString(QStringLiteral("sortName"));
    auto *browse = new Tlltkst();
    SetLabelText(browse->lblLic, combLic->currentText());
    // The resume offer is keyed by mode, licence code, subject and category. The subject turns the
    // ratio code into the learner's number: examType 3 gives 4, and anything else gives 1.
    browse->resumeBar->Offer({QStringLiteral("browse"), LicCodeAt(combLic->currentIndex()),
                              BrowseExamType == 3 ? 4 : 1, BrowseSortId});
    close();
    Windows::ShowModeless(browse);
}

void Tlltk::btnReturnClick() { close(); }

void Tlltk::btnSearchClick()
{
    auto *search = new Tcxst();
    search->txtWords->setText(txtSearch->text());
    close();
    Windows::ShowModeless(search);
    // The search runs at once only when something besides spaces was typed. Otherwise the search
    // window just opens with the text copied in.
    if (!search->txtWords->text().trimmed().isEmpty()) search->btnSearchClick();
}
