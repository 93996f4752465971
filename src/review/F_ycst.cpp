/*
 * Runs the hard-questions window: by default it lists the bank's questions of one examType ordered
 * by errorSign, and with chkMine checked it lists the questions the learner missed most, taken
 * from WeakSpots. LoadQuestions fills m_misses while building that list, and ShowSubject reads the
 * shown question's miss count from it into lblMisses.
 */
#include "F_ycst.h"

#include "core/F_ado.h"
#include "history/LearnerStore.h"
#include "history/WeakSpots.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

using ErrorReport::Guarded;

Tycst::Tycst(QWidget *parent)
    : SubjectListWindow(QStringLiteral("驾校理论考试系统--易错试题"), "ycst", 406, parent)
{
    forms::ycst = this;
    chkMine = new QCheckBox(QStringLiteral("只看我做错过的"), this);
    chkMine->setObjectName(QStringLiteral("chkMine"));
    chkMine->setFont(Art::CjkFont(15));
    m_choices->addSpacing(8);
    m_choices->addWidget(chkMine);
    lblMisses = MakeLabel(QString(), "lblMisses", 16, QFont::Bold);
    lblMisses->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_header->addWidget(lblMisses);
    connect(chkMine, &QCheckBox::clicked, this, Guarded([this] { chkMineClick(); }));
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Tycst::FormCreate()
{
    q_subject.close();
    q_subject.setConnection(&forms::ado->UniConn);
    // Without a learner store the own-misses list cannot be built, so the box is disabled and
    // stays unchecked.
    if (!Learner()) {
        chkMine->setEnabled(false);
        chkMine->setToolTip(QStringLiteral("学习记录无法打开，不能列出您做错过的试题"));
    }
    rdbKm1->setChecked(true);
}

void Tycst::LoadQuestions(int k)
{
    // Cleared first so the plain list never carries counts from an earlier own-misses list.
    m_misses.clear();
    if (!chkMine->isChecked()) {
        // Equal marks come in the database's order; the limit keeps the list within 500.
        OpenList(
            {QStringLiteral("SELECT  * FROM subject WHERE (examType=?) ORDER BY errorSign DESC limit 0,500")},
            {k});
        return;
    }
    // The history counts subjects 1 and 4; the bank's examType is 1 and 2.
    const QList<WeakSpots::QuestionHistory> missed =
        WeakSpots::MostMissed(*Learner(), k == 2 ? 4 : 1, MostShown);
    // The subIds are passed in WeakSpots's order, and m_misses maps each to its miss count for
    // ShowSubject.
    QList<int> subIds;
    for (const WeakSpots::QuestionHistory &question : missed) {
        subIds << question.subId;
        m_misses.insert(question.subId, question.misses);
    }
    OpenListOf(subIds, QStringLiteral("subject.examType=?"), {k});
}

// Reloads the subject on display with the new filter.
void Tycst::chkMineClick() { LoadQuestions(rdbKm3->isChecked() ? 2 : 1); }

void Tycst::ShowSubject()
{
    SubjectListWindow::ShowSubject();
    QString misses;
    // The count line appears only in the own-misses view; a subId missing from m_misses shows 0.
    if (chkMine->isChecked() && q_subject.RecordCount() > 0)
        misses = QStringLiteral("您做错过本题 %1 次")
                     .arg(m_misses.value(q_subject.asInteger(QStringLiteral("subId"))));
    else if (chkMine->isChecked())
        misses = QStringLiteral("您还没有做错过%1的试题")
                     .arg(rdbKm3->isChecked() ? QStringLiteral("科目四") : QStringLiteral("科目一"));
    // An empty text clears the label in the plain view.
    SetLabelText(lblMisses, misses);
}
