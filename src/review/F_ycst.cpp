#include "F_ycst.h"

#include "core/F_ado.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QRadioButton>

Tycst::Tycst(QWidget *parent)
    : SubjectListWindow(QStringLiteral("驾校理论考试系统--易错试题"), "ycst", 406, parent)
{
    forms::ycst = this;
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Tycst::FormCreate()
{
    q_subject.close();
    q_subject.setConnection(&forms::ado->UniConn);
    rdbKm1->setChecked(true);
}

void Tycst::LoadQuestions(int k)
{
    // Equal marks come in the database's order; the limit keeps the list within 500.
    OpenList(
        {QStringLiteral("SELECT  * FROM subject WHERE (examType=?) ORDER BY errorSign DESC limit 0,500")},
        {k});
}
