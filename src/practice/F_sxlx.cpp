/*
 * The sequential-practice chooser. It lists a licence group's categories in sortID order and hands
 * the chosen one to a new practice window through the global PracticeSortId and PracticeSortName.
 * It also shows and saves the learner's choice of whether a run's wrong answers go into the
 * wrong-question book.
 */
#include "F_sxlx.h"

#include "F_sxlxst.h"
#include "core/Codes.h"
#include "history/History.h"
#include "history/WrongBook.h"
#include "presentation/ResumeBar.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QCheckBox>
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
    chkWrongToBook = new QCheckBox(QStringLiteral("练习中的错题也加入错题本"), this);
    chkWrongToBook->setObjectName(QStringLiteral("chkWrongToBook"));
    chkWrongToBook->setGeometry(48, 590, 420, 34);
    chkWrongToBook->setFont(Art::CjkFont(16));
    // With no learner store the box shows unchecked and is disabled, as the choice could not be
    // kept.
    chkWrongToBook->setChecked(WrongBook::PracticeAddsWrongAnswers(Learner()));
    chkWrongToBook->setEnabled(Learner() != nullptr); // kept in the learner's store
    connect(chkWrongToBook, &QCheckBox::clicked, this, Guarded([this] { chkWrongToBookClick(); }));
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Tsxlx::btnBrowClick()
{
    // The button is disabled while the list is empty; there is no category to hand over then.
    if (!MoveToChosen()) return;
    // The practice window's FormCreate reads these two globals for its query and its category
    // line.
    PracticeSortId = q_sort.asInteger(QStringLiteral("sortID"));
    PracticeSortName = q_sort.asString(QStringLiteral("sortName"));
    auto *practice = new Tsxlxst();
    practice->lblLic->setText(combLic->currentText());
    // The resume offer is keyed by source, licence code, subject and category. examType 3 maps to
    // subject 4 and anything else to subject 1, as recordInHistory does.
    practice->resumeBar->Offer({QStringLiteral("practice"), LicCodeAt(combLic->currentIndex()),
                                PracticeExamType == 3 ? 4 : 1, PracticeSortId});
    Windows::ShowModeless(practice);
    // The list query is closed before the chooser closes.
    q_sort.close();
    close();
}

void Tsxlx::btnReturnClick()
{
    q_sort.close();
    close();
}

void Tsxlx::chkWrongToBookClick()
{
    const QString value = chkWrongToBook->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Learner() is non-null here, because the box is disabled without a store; History::Record
    // reports a failed write without stopping the click.
    History::Record([value] { Learner()->setSetting(WrongBook::PracticeSettingKey, value); });
}
