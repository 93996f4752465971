#include "F_sxlx.h"

#include "F_sxlxst.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

Tsxlx::Tsxlx(QWidget *parent)
    : CategoryChooser({.caption = QStringLiteral("顺序练习"),
                       .actionText = QStringLiteral("顺序练习"),
                       .stayOnTop = false,
                       .orderTail = QStringLiteral(") ORDER BY sort.sortID"),
                       .examType = &PracticeExamType},
                      "sxlx", parent)
{
    forms::sxlx = this;
    connect(btnBrow, &QPushButton::clicked, this, Guarded([this] { btnBrowClick(); }));
    connect(btnReturn, &QPushButton::clicked, this, Guarded([this] { btnReturnClick(); }));
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Tsxlx::btnBrowClick()
{
    // The button is disabled while the list is empty; there is no category to hand over then.
    if (!MoveToChosen()) return;
    PracticeSortId = q_sort.asInteger(QStringLiteral("sortID"));
    PracticeSortName = q_sort.asString(QStringLiteral("sortName"));
    auto *practice = new Tsxlxst();
    practice->lblLic->setText(combLic->currentText());
    Windows::ShowModeless(practice);
    q_sort.close();
    close();
}

void Tsxlx::btnReturnClick()
{
    q_sort.close();
    close();
}
