#include "F_odct.h"

#include "F_czct.h"
#include "core/F_ado.h"
#include "core/F_main.h"
#include "history/History.h"
#include "history/WrongBook.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

using ErrorReport::Guarded;

Todct::Todct(QWidget *parent)
    : SubjectListWindow(QStringLiteral("驾校理论考试系统--我的错题"), "odct", 401, parent)
{
    forms::odct = this;
    btnRedo = MakeButton(QStringLiteral("重做错题"), "btnRedo", 96);
    m_leaveButtons->insertWidget(0, btnRedo);
    connect(btnRedo, &QPushButton::clicked, this, Guarded([this] { btnRedoClick(); }));
    BitBtn1 = MakeButton(QStringLiteral("清除错题标志"), "BitBtn1", 112);
    BitBtn1->setStyleSheet(QStringLiteral("QPushButton { color: #b71c1c; padding: 4px 8px; }"));
    m_leaveButtons->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] { BitBtn1Click(); }));
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Todct::FormCreate()
{
    q_subject.close();
    q_subject.setConnection(&forms::ado->UniConn);
    rdbKm1->setEnabled(WrongCountKm1 > 0);
    rdbKm3->setEnabled(WrongCountKm3 > 0);
    // With no count at all (marks on rows of another examType) the window opens on the empty Subject 4 list.
    if (WrongCountKm1 > 0)
        rdbKm1->setChecked(true);
    else
        rdbKm3->setChecked(true);
}

void Todct::LoadQuestions(int k)
{
    OpenList({QStringLiteral("SELECT * FROM subject WHERE (examType=?) and (%1)")
                  .arg(WrongBook::MarkedRows(forms::ado->UniConn, Learner()))},
             {k});
}

void Todct::BitBtn1Click()
{
    if (!Dialogs::AskYesNo(this, QStringLiteral("你确定要清除所有错题标志吗?"), Dialogs::Answer::No)) return;
    q_sql.setConnection(&forms::ado->UniConn);
    q_sql.close();
    // Every mark of both subjects, not only those of the list on screen (a chosen learner's own marks).
    WrongBook::ClearMarks(forms::ado->UniConn, Learner(), History::Record);
    setEnabled(false);
    Dialogs::ShowMessage(this, QStringLiteral("己经没有做错的试题，按【确定】返回主界面"));
    close();
}

void Todct::btnRedoClick()
{
    // The list on display decides the subject; the redo window reads the marks afresh.
    auto *redo = new Tczct(rdbKm3->isChecked() ? 2 : 1);
    Windows::ShowModeless(redo);
    close();
}
