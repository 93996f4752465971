/*
 * Drives Tczct, the redo window, opened from Todct's redo button over a fixture bank where subIds
 * 2 and 6 on subject 1 and 23 on subject 4 carry an errorSign mark. Helpers answer the shown
 * question through its option buttons, read the shown subId from the title and read a question's
 * mark from the bank. The tests follow the streak a question builds across rounds, the answer kept
 * hidden until one is given, submit-only judging of multiple choice, and how clearing all marks
 * from Todct also empties the learner store's wrong_book table.
 */
#include "core/AppPaths.h"
#include "core/F_ado.h"
#include "core/F_main.h"
#include "history/LearnerStore.h"
#include "review/F_czct.h"
#include "review/F_odct.h"
#include "support/FixtureBank.h"
#include "support/LearnerWorld.h"
#include "support/TestSupport.h"
#include "ui/Ticker.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

// Redoing my wrong questions as a learner does it: opened from 我的错题 on the subject on display, the
// answer hidden until given, judged at once, and a question answered right twice in a row leaving the
// book.
class TestRedo : public QObject, private LearnerWorld
{
    Q_OBJECT

  private:
    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    static int shownSubId(Tczct *window)
    {
        // The title must start with a running number, 、, 第 and the subId; anything else, such as
        // an empty card, gives 0.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^\\d+、第(\\d+)题")).match(window->lblTitle->text());
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
    int errorSign(int subId)
    {
        return int(
            bank->scalar(QStringLiteral("SELECT errorSign AS n FROM subject WHERE subId=%1").arg(subId)));
    }
    // Sets the counts Todct reads to match the three marks: two on subject 1, one on subject 4.
    // With subject4 the rdbKm3 radio is chosen before redo. Returns the newest visible Tczct or
    // null.
    Tczct *openFromMyWrong(bool subject4)
    {
        WrongCountKm1 = 2;
        WrongCountKm3 = 1;
        auto *myWrong = new Todct();
        myWrong->show();
        if (subject4) click(myWrong->rdbKm3);
        click(myWrong->btnRedo);
        const QList<Tczct *> redo = VisibleWindows<Tczct>();
        return redo.isEmpty() ? nullptr : redo.last();
    }
    // Answers the question on display right or wrong with the buttons a learner would use.
    void answer(Tczct *window, bool right)
    {
        // The fixture's answers: true/false A ("√"), single choice C, multiple choice ABD.
        const int subType = window->q_subject.asInteger(QStringLiteral("subType"));
        // q_subject's subType picks the buttons: 1 is true/false, 2 single choice, anything else
        // multiple choice.
        if (subType == 1)
            click(right ? window->btnOptA : window->btnOptB);
        else if (subType == 2)
            click(right ? window->btnOptC : window->btnOptA);
        else { // multiple choice, answer ABD
            // A and B belong to the answer; adding D makes ABD, adding C makes the wrong ABC, and
            // only submit judges it.
            for (QPushButton *b : {window->btnOptA, window->btnOptB}) click(b);
            click(right ? window->btnOptD : window->btnOptC);
            click(window->btnSubmit);
        }
    }

  private slots:
    // Put into manual mode once, before any window is created.
    void initTestCase() { Ticker::SetManualForTests(true); }

    void init()
    {
        QVERIFY(StartWorld([](FixtureBank &bank) {
            bank.setErrorSign(2, 1);  // true/false, Subject 1
            bank.setErrorSign(6, 1);  // single choice, Subject 1
            bank.setErrorSign(23, 1); // multiple choice, Subject 4
        }));
    }

    void cleanup() { StopWorld(); }

    void redo_until_a_question_leaves()
    {
        Tczct *window = openFromMyWrong(false);
        QVERIFY(window);
        QVERIFY(VisibleWindows<Todct>().isEmpty());
        QCOMPARE(window->lblRule->text(), QStringLiteral("连续答对 2 次即移出错题本"));
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【2】题"));
        QCOMPARE(shownSubId(window), 2);
        QCOMPARE(window->lblStreak->text(), QStringLiteral("本题已连续答对 0/2 次"));
        // The answer stays hidden until the learner has given one.
        QVERIFY(window->lblInfo->text().isEmpty());
        QVERIFY(!window->lblOpta->text().contains(QStringLiteral("√")));
        QCOMPARE(window->btnOptA->text(), QStringLiteral("√"));
        QVERIFY(!window->btnOptC->isVisible());

        // The first right answer brings the streak to 1 of 2 and reveals the marked answer and the
        // explanation.
        answer(window, true);
        QCOMPARE(window->lblVerdict->text(), QStringLiteral("回答正确！再答对 1 次即移出错题本"));
        QCOMPARE(window->lblStreak->text(), QStringLiteral("本题已连续答对 1/2 次"));
        QVERIFY(window->lblOpta->text().endsWith(QStringLiteral("√")));
        QCOMPARE(window->lblInfo->text(), QStringLiteral("难点分析：\n   解释2"));
        QVERIFY(!window->btnOptA->isEnabled()); // one answer per round

        click(window->btnNext);
        QCOMPARE(shownSubId(window), 6);
        QVERIFY(window->btnOptC->isEnabled());
        QVERIFY(window->lblInfo->text().isEmpty());
        // A wrong answer resets subId 6's streak to 0.
        answer(window, false);
        QCOMPARE(window->lblVerdict->text(),
                 QStringLiteral("回答错误。您的答案：A，正确答案：C，连续答对次数重新计算"));
        QCOMPARE(window->lblStreak->text(), QStringLiteral("本题已连续答对 0/2 次"));
        // Going back shows the given answer's verdict again.
        click(window->btnPrior);
        QCOMPARE(window->lblStreak->text(), QStringLiteral("本题已连续答对 1/2 次"));

        // A second round: the first question leaves, the second counts one.
        click(window->btnAgain);
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【2】题"));
        answer(window, true);
        QCOMPARE(window->lblVerdict->text(), QStringLiteral("回答正确！连续答对 2 次，已移出错题本"));
        QCOMPARE(window->lblStreak->text(), QStringLiteral("本题已移出错题本"));
        // Second right answer in a row: subId 2 loses its mark in the bank.
        QCOMPARE(errorSign(2), 0);
        click(window->btnNext);
        answer(window, true);
        // subId 6 was at 0 after its wrong answer, so one right answer makes 1 and it keeps its
        // mark.
        QCOMPARE(window->lblStreak->text(), QStringLiteral("本题已连续答对 1/2 次"));
        QCOMPARE(errorSign(6), 1);

        click(window->btnAgain);
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【1】题"));
        QCOMPARE(shownSubId(window), 6);
        QCOMPARE(window->lblStreak->text(), QStringLiteral("本题已连续答对 1/2 次"));
        // Marks left: subId 6 and subject 4's 23, so 2.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign>0")), 2);
    }

    void multiple_choice_is_judged_by_its_button()
    {
        Tczct *window = openFromMyWrong(true);
        QVERIFY(window);
        QCOMPARE(shownSubId(window), 23);
        QVERIFY(window->btnSubmit->isVisible());
        click(window->btnOptA);
        // A letter alone only toggles its button; nothing is judged before submit.
        QVERIFY(window->lblVerdict->text().isEmpty()); // a letter alone judges nothing
        QVERIFY(window->btnOptA->isChecked());
        click(window->btnOptB);
        click(window->btnOptD);
        click(window->btnSubmit);
        QCOMPARE(window->lblVerdict->text(), QStringLiteral("回答正确！再答对 1 次即移出错题本"));
        QVERIFY(!window->btnSubmit->isEnabled());
    }

    void clearing_all_marks_forgets_the_counts()
    {
        Tczct *window = openFromMyWrong(false);
        // One right answer gives subId 2 a streak count that the clearing below must drop.
        answer(window, true);
        window->close();
        WrongCountKm1 = 2;
        auto *myWrong = new Todct();
        myWrong->show();
        // Clearing must remove every mark in the bank and every row of wrong_book in the learner
        // store.
        click(myWrong->BitBtn1);
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign>0")), 0);
        Query left(&store->connection());
        left.setSql(QStringLiteral("SELECT count(*) AS n FROM wrong_book"));
        left.open();
        QCOMPARE(left.asInteger(QStringLiteral("n")), 0);
    }
};

DRIVETEST_TEST_MAIN(TestRedo)
#include "tst_redo.moc"
