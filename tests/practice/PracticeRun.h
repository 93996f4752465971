#pragma once

// Driving a practice run the way a learner does: by the answer buttons' captions, the check boxes and the
// navigation bar of the practice window.

#include "core/F_ado.h"
#include "core/Query.h"
#include "practice/F_sxlx.h"
#include "practice/F_sxlxst.h"
#include "support/FixtureBank.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace PracticeRun
{

// A practice window for one category, as the chooser's start button makes it.
inline Tsxlxst *open(int sortId, const QString &sortName = QStringLiteral("练习分类"))
{
    PracticeSortId = sortId;
    PracticeSortName = sortName;
    auto *window = new Tsxlxst();
    window->lblLic->setText(QStringLiteral("C1、C2、C3、C4"));
    window->show();
    return window;
}

// The visible answer button with this caption ("√", "X", "A" .. "D").
inline QPushButton *button(Tsxlxst *window, const QString &caption)
{
    for (QPushButton *b : {window->btnOptA, window->btnOptB, window->btnOptC, window->btnOptD})
        if (b->isVisible() && b->text() == caption) return b;
    return nullptr;
}

// Clicks the answer buttons named by the captions, in order; "" is no click at all.
inline bool press(Tsxlxst *window, const QStringList &captions)
{
    for (const QString &caption : captions) {
        QPushButton *b = button(window, caption);
        if (!b) return false;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    return true;
}

// Shows question n (1-based) by the jump box.
inline void go(Tsxlxst *window, int n)
{
    window->Edit2->setText(QString::number(n));
    QTest::mouseClick(window->BitBtn2, Qt::LeftButton);
}

// The Exercise rows of one question: how many, and the answer of the first with its SQL type.
struct Recorded {
    int rows = 0;
    QString da;
    QString type;
};
inline Recorded recorded(int subId)
{
    Query q(&forms::ado->UniConn);
    q.setSql(QStringLiteral("SELECT da, typeof(da) AS t FROM Exercise WHERE subId=?"));
    q.bind(subId);
    q.open();
    Recorded r;
    r.rows = q.RecordCount();
    if (r.rows > 0) {
        q.first();
        r.da = q.asString(QStringLiteral("da"));
        r.type = q.asString(QStringLiteral("t"));
    }
    return r;
}

} // namespace PracticeRun
