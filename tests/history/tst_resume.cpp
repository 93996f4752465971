#include "browse/F_lltk.h"
#include "browse/F_lltkst.h"
#include "core/AppPaths.h"
#include "core/F_ado.h"
#include "history/LearnerStore.h"
#include "history/ResumePoints.h"
#include "practice/F_Lxzj.h"
#include "practice/F_sxlx.h"
#include "practice/F_sxlxst.h"
#include "presentation/ResumeBar.h"
#include "support/FixtureBank.h"
#include "support/LearnerWorld.h"
#include "support/TestSupport.h"
#include "ui/Ticker.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Going on where a category was left: practice and browsing remember the question shown per licence
// group, subject and category, and the next run on that category offers "从第 N 题继续" or "从头开始".
class TestResume : public QObject, private LearnerWorld
{
    Q_OBJECT

  private:
    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The chooser of an activity on a group and its first category, started.
    template <typename Chooser, typename Window> Window *start(int group)
    {
        auto *chooser = new Chooser();
        chooser->show();
        chooser->combLic->setCurrentIndex(group);
        click(chooser->btnBrow);
        const QList<Window *> windows = VisibleWindows<Window>();
        return windows.isEmpty() ? nullptr : windows.last();
    }
    template <typename Window> static void jump(Window *window, QAbstractButton *go, int n)
    {
        window->Edit2->setText(QString::number(n));
        click(go);
    }
    static QString number(QLabel *lbl2) { return lbl2->text().remove(QLatin1Char(' ')); }

  private slots:
    void initTestCase() { Ticker::SetManualForTests(true); }

    void init() { QVERIFY(StartWorld()); }

    void cleanup() { StopWorld(); }

    void places_are_kept_apart()
    {
        ResumePoints points(store.get());
        const ResumePoints::Place practice{QStringLiteral("practice"), QStringLiteral("C1"), 1, 1};
        points.save(practice, 5);
        QCOMPARE(points.position(practice), 5);
        for (const ResumePoints::Place &other :
             {ResumePoints::Place{QStringLiteral("browse"), QStringLiteral("C1"), 1, 1},
              ResumePoints::Place{QStringLiteral("practice"), QStringLiteral("A2"), 1, 1},
              ResumePoints::Place{QStringLiteral("practice"), QStringLiteral("C1"), 4, 1},
              ResumePoints::Place{QStringLiteral("practice"), QStringLiteral("C1"), 1, 2}})
            QCOMPARE(points.position(other), 0);
        points.save(practice, 7);
        QCOMPARE(points.position(practice), 7);
        points.save(practice, 1); // back at the first question: nothing to go back to
        QCOMPARE(points.position(practice), 0);
        QCOMPARE(ResumePoints(nullptr).position(practice), 0);
    }

    void practice_goes_on_at_the_question_left()
    {
        Tsxlxst *first = start<Tsxlx, Tsxlxst>(0);
        QVERIFY(first);
        QVERIFY(!first->resumeBar->isVisible()); // nothing to go on with yet
        jump(first, first->BitBtn2, 6);
        click(first->BitBtn1); // ends the run (the question is answered Yes)
        for (TLxzj *summary : VisibleWindows<TLxzj>()) summary->close();

        Tsxlxst *second = start<Tsxlx, Tsxlxst>(0);
        QVERIFY(second->resumeBar->isVisible());
        QCOMPARE(second->resumeBar->btnResume->text(), QStringLiteral("从第 6 题继续"));
        QCOMPARE(number(second->lbl2), QStringLiteral("第【1】题"));
        click(second->resumeBar->btnResume);
        QVERIFY(!second->resumeBar->isVisible());
        QCOMPARE(number(second->lbl2), QStringLiteral("第【6】题"));
        click(second->btnNext);
        second->close();

        // Another licence group has a place of its own.
        Tsxlxst *otherGroup = start<Tsxlx, Tsxlxst>(1);
        QVERIFY(!otherGroup->resumeBar->isVisible());
        otherGroup->close();

        Tsxlxst *third = start<Tsxlx, Tsxlxst>(0);
        QCOMPARE(third->resumeBar->btnResume->text(), QStringLiteral("从第 7 题继续"));
        click(third->resumeBar->btnRestart);
        QCOMPARE(number(third->lbl2), QStringLiteral("第【1】题"));
        third->close();
        Tsxlxst *fourth = start<Tsxlx, Tsxlxst>(0);
        QVERIFY(!fourth->resumeBar->isVisible());
    }

    void browsing_goes_on_and_a_type_filter_is_not_remembered()
    {
        Tlltkst *first = start<Tlltk, Tlltkst>(2);
        QVERIFY(first);
        QVERIFY(!first->resumeBar->isVisible());
        jump(first, first->btnGoto, 4);
        click(first->rbnXzt); // single choice only: its numbers are not the category's
        jump(first, first->btnGoto, 2);
        first->close();

        Tlltkst *second = start<Tlltk, Tlltkst>(2);
        QVERIFY(second->resumeBar->isVisible());
        QCOMPARE(second->resumeBar->btnResume->text(), QStringLiteral("从第 4 题继续"));
        // Paging on by hand declines the offer and remembers the new place.
        click(second->btnEnd);
        QVERIFY(!second->resumeBar->isVisible());
        QCOMPARE(second->lbl2->text(), QStringLiteral("第【8】题"));
        second->close();
        Tlltkst *third = start<Tlltk, Tlltkst>(2);
        QCOMPARE(third->resumeBar->btnResume->text(), QStringLiteral("从第 8 题继续"));
    }

    void a_place_past_the_end_of_a_smaller_category_is_not_offered()
    {
        ResumePoints(store.get()).save({QStringLiteral("practice"), QStringLiteral("C1"), 1, 1}, 40);
        Tsxlxst *fourth = start<Tsxlx, Tsxlxst>(0);
        QVERIFY(!fourth->resumeBar->isVisible());
    }
};

DRIVETEST_TEST_MAIN(TestResume)
#include "tst_resume.moc"
