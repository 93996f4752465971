#include "F_lltk.h"

#include "F_lltkst.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

Tlltk::Tlltk(QWidget *parent)
    : CategoryChooser(Settings{.caption = QStringLiteral("驾校理论考试系统--试题浏览"),
                               .actionText = QStringLiteral("浏览题库"),
                               .stayOnTop = true,
                               .orderTail = QStringLiteral(")  ORDER BY sort.sortID"),
                               .examType = &BrowseExamType},
                      "lltk", parent)
{
    forms::lltk = this;
    connect(btnBrow, &QPushButton::clicked, this, Guarded([this] { btnBrowClick(); }));
    connect(btnReturn, &QPushButton::clicked, this, Guarded([this] { btnReturnClick(); }));
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Tlltk::btnBrowClick()
{
    // An empty list has no category to open.
    if (!MoveToChosen()) return;
    BrowseSortId = uni_sort.asInteger(QStringLiteral("sortID"));
    BrowseSortName = uni_sort.asString(QStringLiteral("sortName"));
    auto *browse = new Tlltkst();
    SetLabelText(browse->lblLic, combLic->currentText());
    close();
    Windows::ShowModeless(browse);
}

void Tlltk::btnReturnClick() { close(); }
