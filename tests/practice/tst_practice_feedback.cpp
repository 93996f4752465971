/*
 * Tests the practice window's "答题后显示正误" box on top of a LearnerWorld, which provides the learner
 * store the setting is kept in. tick toggles the box with a key press, and the PracticeRun helpers
 * open windows, click answers by caption and jump to questions. The tests cover the default and
 * the remembered state across new windows. They check the verdict label, the explanation and the √
 * marking on the correct option while answering and navigating, and that stored answers and
 * summary counts are unchanged. A final test checks that the box works without any store.
 */
#include "PracticeRun.h"
#include "core/AppPaths.h"
#include "history/LearnerStore.h"
#include "practice/F_Lxzj.h"
#include "support/LearnerWorld.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

using namespace PracticeRun;

// The practice window's "答题后显示正误": off the first time, remembered afterwards, and when on each
// answer is judged at once while what is stored and counted stays as without it.
class TestPracticeFeedback : public QObject, private LearnerWorld
{
    Q_OBJECT

  private:
    static void tick(Tsxlxst *window)
    {
        // Space toggles the focused box as a learner's key press does.
        window->chkFeedback->setFocus();
        QTest::keyClick(window->chkFeedback, Qt::Key_Space);
    }

  private slots:
    // StartWorld reports failure as false, which aborts the test before any window opens.
    void init() { QVERIFY(StartWorld()); }

    void cleanup() { StopWorld(); }

    void off_first_and_remembered()
    {
        Tsxlxst *window = open(1);
        QCOMPARE(window->chkFeedback->text(), QStringLiteral("答题后显示正误"));
        QVERIFY(!window->chkFeedback->isChecked());
        // Question 1 is answered before the box is ticked, so turning it on below must judge an
        // answer that is already on screen.
        QVERIFY(press(window, {QStringLiteral("X")}));
        QVERIFY(!window->lblJudge->isVisible()); // off: nothing is judged, as always
        QVERIFY(!window->lblInfo->isVisible());

        tick(window);
        QVERIFY(window->chkFeedback->isChecked());
        QVERIFY(window->lblJudge->isVisible()); // the answer already given is judged now
        window->close();
        // A window opened after the close reads the box as ticked, so the setting outlives the
        // window.
        QVERIFY(open(1)->chkFeedback->isChecked());

        // Windows opened by open are not closed, so constLast picks the newest one to untick.
        tick(VisibleWindows<Tsxlxst>().constLast());
        QVERIFY(!open(1)->chkFeedback->isChecked());
    }

    void judged_at_once_when_on_data()
    {
        QTest::addColumn<int>("question"); // position in category 1: 1-4 true/false (A), 5-8 single (C)
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("judgement");
        QTest::addColumn<QString>("markedOption"); // "" for true/false
        // Question 1 is true/false with answer √; question 5 is single choice with answer C, as
        // the rows show.
        QTest::newRow("judge_right") << 1 << QStringList{"√"} << QStringLiteral("√ 回答正确") << QString();
        QTest::newRow("judge_wrong") << 1 << QStringList{"X"} << QStringLiteral("× 回答错误，正确答案：√")
                                     << QString();
        QTest::newRow("single_wrong") << 5 << QStringList{"A"} << QStringLiteral("× 回答错误，正确答案：C")
                                      << QStringLiteral("C、选项丙 √");
        // The verdict follows the last click: B and then C is judged right.
        QTest::newRow("single_changed_to_right")
            << 5 << QStringList{"B", "C"} << QStringLiteral("√ 回答正确") << QStringLiteral("C、选项丙 √");
    }
    void judged_at_once_when_on()
    {
        QFETCH(int, question);
        QFETCH(QStringList, captions);
        QFETCH(QString, judgement);
        QFETCH(QString, markedOption);
        Tsxlxst *window = open(1);
        tick(window);
        go(window, question);
        QVERIFY(!window->lblJudge->isVisible()); // not answered yet
        QVERIFY(press(window, captions));
        QCOMPARE(window->lblJudge->text(), judgement);
        // The accessible name carries the same verdict as the visible text.
        QCOMPARE(AccessibleName(window->lblJudge), window->lblJudge->text());
        QVERIFY(window->lblInfo->isVisible());
        QCOMPARE(window->lblInfo->text(), QStringLiteral("解释：解释%1").arg(question));
        if (!markedOption.isEmpty()) {
            QCOMPARE(window->lblOptc->text(), markedOption);
            // Only the correct option gets the √; the other options keep their plain captions.
            QCOMPARE(window->lblOpta->text(), QStringLiteral("A、选项甲")); // other options stay plain
        }

        // Moving on shows the next question plain; coming back shows the judgement again.
        QTest::mouseClick(window->btnNext, Qt::LeftButton);
        QVERIFY(!window->lblJudge->isVisible());
        QVERIFY(!window->lblOptc->text().endsWith(QStringLiteral("√")));
        // Going back restores the verdict from the stored answer, with no new click.
        QTest::mouseClick(window->btnPrior, Qt::LeftButton);
        QCOMPARE(window->lblJudge->text(), judgement);

        // Turned off: the plain card again.
        tick(window);
        QVERIFY(!window->lblJudge->isVisible());
        QVERIFY(!window->lblInfo->isVisible());
        QVERIFY(!window->lblOptc->text().endsWith(QStringLiteral("√")));
    }

    void stored_answers_and_summary_are_unchanged()
    {
        Tsxlxst *window = open(1);
        tick(window);
        QVERIFY(press(window, {QStringLiteral("X")})); // 1: wrong
        go(window, 5);
        QVERIFY(press(window, {QStringLiteral("C")})); // 5: right
        // The X on a true/false question is stored as the letter B.
        QCOMPARE(recorded(1).da, QStringLiteral("B"));
        QCOMPARE(recorded(5).da, QStringLiteral("C"));
        // Feedback does not add rows: one Exercise row per answered question.
        QCOMPARE(recorded(5).rows, 1);
        QCOMPARE(window->lblAnswer->text(), QStringLiteral("C"));

        // BitBtn1 ends the run. The summary counts two answered, one right and one wrong, as it
        // would without feedback.
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
        const QList<TLxzj *> summaries = VisibleWindows<TLxzj>();
        QCOMPARE(summaries.size(), 1);
        QCOMPARE(summaries[0]->lblSum->text(), QStringLiteral("2"));
        QCOMPARE(summaries[0]->lblOK->text(), QStringLiteral("1"));
        QCOMPARE(summaries[0]->lblError->text(), QStringLiteral("1"));
    }

    void works_without_a_store()
    {
        // Without a store the box starts unticked and judging still works, with no message shown.
        SetLearner(nullptr);
        Tsxlxst *window = open(1);
        QVERIFY(!window->chkFeedback->isChecked());
        tick(window);
        QVERIFY(press(window, {QStringLiteral("√")}));
        QCOMPARE(window->lblJudge->text(), QStringLiteral("√ 回答正确"));
        QVERIFY(messages->texts().isEmpty());
    }
};

DRIVETEST_TEST_MAIN(TestPracticeFeedback)
#include "tst_practice_feedback.moc"
