/*
 * Runs the bookmarks window on top of SubjectListWindow: FormCreate picks the starting subject
 * from the learner's bookmarks, LoadQuestions opens the bookmarked questions of the chosen
 * examType, and ShowSubject adds a note explaining an empty list. btnRemoveClick clears the shown
 * question's bookmark, announces the change through BookmarkSignals, reloads the list and moves
 * back to the old position or the new last question.
 */
#include "F_wdsc.h"

#include "core/F_ado.h"
#include "core/Query.h"
#include "history/Bookmarks.h"
#include "history/LearnerStore.h"
#include "presentation/BookmarkStar.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using ErrorReport::Guarded;

Twdsc::Twdsc(QWidget *parent)
    : SubjectListWindow(QStringLiteral("驾校理论考试系统--我的收藏"), "wdsc", 406, parent)
{
    forms::wdsc = this;
    btnRemove = MakeButton(QStringLiteral("取消收藏"), "btnRemove", 96);
    m_leaveButtons->insertWidget(0, btnRemove);
    lblNote = MakeLabel(QString(), "lblNote", 15);
    lblNote->setStyleSheet(QStringLiteral("color: #8a4b00;"));
    m_header->addWidget(lblNote);
    connect(btnRemove, &QPushButton::clicked, this, Guarded([this] { btnRemoveClick(); }));
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Twdsc::FormCreate()
{
    q_subject.close();
    q_subject.setConnection(&forms::ado->UniConn);
    bool subject4Only = false;
    if (Learner()) {
        // Opens on Subject 4 only when every bookmark still in the bank is a Subject 4 question.
        const QList<int> marked = Bookmarks(*Learner()).all();
        // The subIds are joined into a JSON array such as [12,40] and expanded by SQLite's
        // json_each, so one bound parameter carries the whole list.
        QStringList numbers;
        for (int subId : marked) numbers << QString::number(subId);
        Query counts(&forms::ado->UniConn);
        // In SQLite a comparison yields 0 or 1, so each sum counts the bookmarked rows of one
        // examType; subIds no longer in the bank are not counted.
        counts.setSql(QStringLiteral("SELECT sum(examType=1) AS km1, sum(examType=2) AS km3 FROM subject"
                                     " WHERE subId IN (SELECT value FROM json_each(?))"));
        counts.bind(QStringLiteral("[%1]").arg(numbers.join(QLatin1Char(','))));
        counts.open();
        subject4Only =
            counts.asInteger(QStringLiteral("km1")) == 0 && counts.asInteger(QStringLiteral("km3")) > 0;
    }
    // Without a learner, or with any Subject 1 bookmark, the window starts on Subject 1.
    if (subject4Only)
        rdbKm3->setChecked(true);
    else
        rdbKm1->setChecked(true);
}

int Twdsc::shownExamType() const { return rdbKm3->isChecked() ? 2 : 1; }

void Twdsc::LoadQuestions(int k)
{
    // Without a learner an empty id list is passed, so the list opens empty and ShowSubject
    // explains why.
    OpenListOf(Learner() ? Bookmarks(*Learner()).all() : QList<int>{}, QStringLiteral("subject.examType=?"),
               {k});
}

void Twdsc::ShowSubject()
{
    SubjectListWindow::ShowSubject();
    const bool any = q_subject.RecordCount() > 0;
    btnRemove->setEnabled(any);
    QString note;
    if (!Learner())
        note = QStringLiteral("学习记录无法打开，不能收藏试题");
    else if (!any)
        note = QStringLiteral("还没有收藏%1的试题：浏览、练习或复习时点题目旁的“收藏”（或按 %2）即可收藏")
                   .arg(shownExamType() == 2 ? QStringLiteral("科目四") : QStringLiteral("科目一"),
                        BookmarkStar::Key().toString(QKeySequence::NativeText));
    SetLabelText(lblNote, note);
}

void Twdsc::btnRemoveClick()
{
    if (!Learner() || q_subject.RecordCount() == 0) return;
    const int subId = q_subject.asInteger(QStringLiteral("subId"));
    // Kept before the reload, which reopens the list.
    const int position = q_subject.RecNo();
    Bookmarks(*Learner()).set(subId, false);
    emit BookmarkSignals::Instance().changed(subId, false);
    LoadQuestions(shownExamType());
    // The question that took its place, or the new last one.
    if (q_subject.RecordCount() > 1 && position > 1) {
        q_subject.moveBy(std::min(position, q_subject.RecordCount()) - 1);
        ShowSubject();
    }
}
