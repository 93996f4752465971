/*
 * Tests the end of a practice run: the summary window TLxzj and the wrong-answer review TSxlxCkct,
 * over category 11 of the standard bank. Routes are registered once for the whole class, and each
 * test starts a fresh bank. run answers the practice window position by position, ends the run and
 * returns the newest summary; openReview clicks the summary's review button and returns the newest
 * review. The tests check the summary's counts, window flags and its four ways out. For the review
 * they check its numbering and navigation, its number box and jump, and its two ways back. A final
 * test walks the whole chain with the mouse, starting from the main menu.
 */
#include "PracticeRun.h"
#include "core/F_main.h"
#include "practice/F_Lxzj.h"
#include "practice/F_SxlxCkct.h"
#include "practice/PracticeRoutes.h"
#include "presentation/QuestionCard.h"
#include "support/BankWorld.h"
#include "support/TestSupport.h"
#include "ui/Art.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using PracticeRun::press;

// The end of a practice run: the summary's three ways on and the review of the wrong answers. The run
// used here is category 11: questions 19-20 true/false (A), 21-22 single choice (C), 23-24 multiple
// choice (ABD).
class TestPracticeReview : public QObject, BankWorld
{
    Q_OBJECT

  private:
    // Answers position by position and ends the run; returns the summary.
    TLxzj *run(const QList<QStringList> &answers)
    {
        // Opening with sort ID 11 sets the globals the practice window reads, as the chooser
        // would.
        Tsxlxst *window = PracticeRun::open(11, QStringLiteral("安全行车常识"));
        for (int i = 0; i < answers.size(); ++i) {
            // Jumping to each position first keeps answers[i] on question 19 + i, whether or not
            // an earlier answer moved the window on.
            PracticeRun::go(window, i + 1);
            // press fails when a caption is not visible, for example "√" on a choice question. run
            // then returns null, and the caller's QVERIFY stops the test.
            if (!press(window, answers[i])) return nullptr;
        }
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
        const QList<TLxzj *> summaries = VisibleWindows<TLxzj>();
        return summaries.isEmpty() ? nullptr : summaries.last();
    }
    // Wrong: 19 (X), 22 (A) and 23 (every tick cleared); right: 20, 24; 21 unanswered.
    TLxzj *runWithThreeWrong() { return run({{"X"}, {"√"}, {}, {"A"}, {"B", "B"}, {"A", "B", "D"}}); }

    TSxlxCkct *openReview(TLxzj *summary)
    {
        QTest::mouseClick(summary->btnCkct, Qt::LeftButton);
        const QList<TSxlxCkct *> reviews = VisibleWindows<TSxlxCkct>();
        return reviews.isEmpty() ? nullptr : reviews.last();
    }

  private slots:
    void initTestCase() { RegisterPracticeRoutes(); }

    void init() { StartBank(&FixtureBank::fillStandard); }

    void cleanup() { StopBank(); }

    void summary_shows_the_run()
    {
        TLxzj *summary = runWithThreeWrong();
        QVERIFY(summary);
        QCOMPARE(summary->windowTitle(), QStringLiteral("顺序练习总结"));
        QCOMPARE(summary->size(), QSize(404, 276));
        QVERIFY(summary->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(summary->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(summary->lblSort->text(), QStringLiteral("安全行车常识"));
        // Five, not six: the unanswered question 21 is not counted.
        QCOMPARE(summary->lblSum->text(), QStringLiteral("5"));
        QCOMPARE(summary->lblOK->text(), QStringLiteral("2"));
        QCOMPARE(summary->lblError->text(), QStringLiteral("3"));
        QVERIFY(summary->btnCkct->isEnabled());
        // Each button's accessible name matches its caption.
        for (QPushButton *b : {summary->Button1, summary->Button2, summary->btnCkct})
            QCOMPARE(AccessibleName(b), b->text());
    }

    void summary_ways_on_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("chooser");
        QTest::addColumn<bool>("review");
        // Ways 1 to 4 are Button1, Button2, btnCkct and the close box; only way 2 reaches the
        // chooser and only way 3 reaches the review.
        QTest::newRow("main_menu") << 1 << false << false;
        QTest::newRow("other_category") << 2 << true << false;
        QTest::newRow("wrong_answers") << 3 << false << true;
        QTest::newRow("close_box") << 4 << false << false;
    }
    void summary_ways_on()
    {
        QFETCH(int, way);
        QFETCH(bool, chooser);
        QFETCH(bool, review);
        QPointer<TLxzj> summary = runWithThreeWrong();
        QVERIFY(summary);
        switch (way) {
        case 1:
            QTest::mouseClick(summary->Button1, Qt::LeftButton);
            break;
        case 2:
            QTest::mouseClick(summary->Button2, Qt::LeftButton);
            break;
        case 3:
            QTest::mouseClick(summary->btnCkct, Qt::LeftButton);
            break;
        case 4:
            summary->close();
            break;
        }
        QTRY_VERIFY(!summary);
        QCOMPARE(VisibleWindows<Tsxlx>().size(), chooser ? 1 : 0);
        QCOMPARE(VisibleWindows<TSxlxCkct>().size(), review ? 1 : 0);
        // Whichever way is taken, no practice window is left open.
        QVERIFY(VisibleWindows<Tsxlxst>().isEmpty());
        // A chooser opened from the summary starts at the first group.
        if (chooser) QCOMPARE(VisibleWindows<Tsxlx>()[0]->combLic->currentIndex(), 0);
    }

    void review_lists_exactly_the_wrong_ones_numbered_from_1()
    {
        TSxlxCkct *review = openReview(runWithThreeWrong());
        QVERIFY(review);
        QCOMPARE(review->windowTitle(), QStringLiteral("顺序练习--查看错题"));
        QCOMPARE(review->size(), QSize(793, 561));
        QVERIFY(review->windowFlags() & Qt::WindowStaysOnTopHint);
        // Unlike the summary, the review has no close button, so its own buttons are the only ways
        // out.
        QVERIFY(!(review->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(review->lbl1->text(), QStringLiteral("共【3】题"));

        QStringList titles;
        QStringList numbers;
        // Records the shown card before each click on btnNext; three clicks cover all three wrong
        // answers.
        for (int i = 0; i < 3; ++i) {
            titles << review->card->lblTitle->text();
            // Joining lbl2 and the number box shows that both follow the current position.
            numbers << review->lbl2->text() + QLatin1Char('/') + review->Edit2->text();
            QTest::mouseClick(review->btnNext, Qt::LeftButton);
        }
        // Titles are renumbered from 1 while keeping the bank question number: 19, 22 and 23.
        QCOMPARE(titles, (QStringList{QStringLiteral("1、第19题：分类11的题目。"),
                                      QStringLiteral("2、第22题：分类11的题目。"),
                                      QStringLiteral("3、第23题：分类11的题目。")}));
        QCOMPARE(numbers, (QStringList{QStringLiteral("第【1】题/1"), QStringLiteral("第【2】题/2"),
                                       QStringLiteral("第【3】题/3")}));
        // The last one: the correct answer marked, the explanation shown, the learner's answer nowhere.
        QVERIFY(!review->btnNext->isEnabled() && !review->btnEnd->isEnabled());
        QCOMPARE(review->card->lbl3->text(), QStringLiteral("【多选题】"));
        QCOMPARE(review->card->lblOpta->text(), QStringLiteral("A、选项甲√"));
        QCOMPARE(review->card->lblOptc->text(), QStringLiteral("C、选项丙"));
        QCOMPARE(review->card->lblInfo->text(), QStringLiteral("难点分析：\n   解释23"));
        QTest::mouseClick(review->btnFirst, Qt::LeftButton);
        // The first card, question 19, is true/false, so its option A reads 正确 and carries the √.
        QCOMPARE(review->card->lblOpta->text(), QStringLiteral("正确√"));
        QVERIFY(!review->btnFirst->isEnabled() && !review->btnPrior->isEnabled());
    }

    void a_single_wrong_answer_disables_all_four()
    {
        // Position 1 is question 19 answered right and position 2 is question 20 answered wrong,
        // so the review holds one item.
        TSxlxCkct *review = openReview(run({{"√"}, {"X"}}));
        QVERIFY(review);
        QCOMPARE(review->lbl1->text(), QStringLiteral("共【1】题"));
        for (QPushButton *b : {review->btnFirst, review->btnPrior, review->btnNext, review->btnEnd})
            QVERIFY(!b->isEnabled());
        QCOMPARE(review->card->lblTitle->text(), QStringLiteral("1、第20题：分类11的题目。"));
    }

    // Decided here: the review's number box and "跳转" work as the practice window's do.
    void review_jump_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("outOfRange");
        QTest::newRow("last") << "3" << 3 << false;
        QTest::newRow("second") << "2" << 2 << false;
        // Values above the count, 0 and an empty box all show "超出范围！" and leave the review on
        // position 1.
        QTest::newRow("above_count") << "4" << 1 << true;
        QTest::newRow("zero") << "0" << 1 << true;
        QTest::newRow("empty") << "" << 1 << true;
    }
    void review_jump()
    {
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(bool, outOfRange);
        TSxlxCkct *review = openReview(runWithThreeWrong());
        QVERIFY(review);
        // Messages from the run are cleared, so only the jump's message is compared.
        messages->clear();
        review->Edit2->setText(typed);
        QTest::mouseClick(review->btnGoto, Qt::LeftButton);
        QCOMPARE(messages->texts(), outOfRange ? QStringList{QStringLiteral("超出范围！")} : QStringList{});
        QCOMPARE(review->lbl2->text(), QStringLiteral("第【%1】题").arg(position));
    }

    void review_number_box_takes_three_digits_only()
    {
        TSxlxCkct *review = openReview(runWithThreeWrong());
        QVERIFY(review);
        messages->clear();
        review->Edit2->clear();
        review->Edit2->setFocus();
        // Only the x is refused, with one message. The digits after the third are dropped
        // silently, which leaves "123".
        QTest::keyClicks(review->Edit2, QStringLiteral("1x2345"));
        QCOMPARE(review->Edit2->text(), QStringLiteral("123"));
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("只能输入数字")});
    }

    void review_ways_back_data()
    {
        QTest::addColumn<bool>("toPractice");
        QTest::newRow("back_to_practice") << true;
        QTest::newRow("back_to_main_menu") << false;
    }
    void review_ways_back()
    {
        QFETCH(bool, toPractice);
        QPointer<TSxlxCkct> review = openReview(runWithThreeWrong());
        QVERIFY(review);
        // Per the data, btnMain leads to a new chooser and btnReturn to the main menu without one.
        QTest::mouseClick(toPractice ? review->btnMain : review->btnReturn, Qt::LeftButton);
        QTRY_VERIFY(!review);
        QCOMPARE(VisibleWindows<Tsxlx>().size(), toPractice ? 1 : 0);
        // The run's rows stay for the next review; only a new practice window empties them.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise")), 5);
    }

    // The whole chain with the mouse: main menu, chooser, practice, summary, review, and a new chooser.
    void from_the_main_menu_to_the_review_and_back()
    {
        auto *menu = new Tmain();
        menu->show();
        // imageBrow3 on the main menu opens the chooser.
        QTest::mouseClick(menu->imageBrow3, Qt::LeftButton);
        QPointer<Tsxlx> chooser = VisibleWindows<Tsxlx>().value(0);
        QVERIFY(chooser);
        chooser->combLic->setCurrentIndex(2);
        // Group 2 with subject 4 lists the A1 categories; the second is picked through its radio
        // button rgpItem1.
        emit chooser->combLic->activated(2);
        QTest::mouseClick(chooser->rdbKm3, Qt::LeftButton);
        auto *second = chooser->findChild<QRadioButton *>(QStringLiteral("rgpItem1"));
        QVERIFY(second);
        // The click lands at x 8, halfway down the radio button.
        QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(8, second->height() / 2));
        QTest::mouseClick(chooser->btnBrow, Qt::LeftButton);
        QTRY_VERIFY(!chooser);

        QPointer<Tsxlxst> practice = VisibleWindows<Tsxlxst>().value(0);
        QVERIFY(practice);
        QCOMPARE(practice->lblLic->text(), QStringLiteral("A1、A3、B1"));
        QCOMPARE(practice->lblSort->text(), QStringLiteral("紧急情况下避险常识"));
        QTest::mouseClick(practice->btnEnd, Qt::LeftButton); // question 30: multiple choice, ABD
        QTest::mouseClick(practice->chkOptA, Qt::LeftButton);
        QTest::mouseClick(practice->chkOptB, Qt::LeftButton);
        QTest::mouseClick(practice->btnFirst, Qt::LeftButton); // question 25: true/false, A
        // The X on question 25, whose answer is A, is wrong.
        QVERIFY(press(practice, {"X"}));
        QTest::mouseClick(practice->BitBtn1, Qt::LeftButton);
        QTRY_VERIFY(!practice);

        TLxzj *summary = VisibleWindows<TLxzj>().value(0);
        QVERIFY(summary);
        QCOMPARE(summary->lblLic->text(), QStringLiteral("A1、A3、B1"));
        // Reads as 2 answered, 0 right and 2 wrong. Question 30 got only A and B where ABD is
        // correct, and question 25 got X.
        QCOMPARE(summary->lblSum->text() + summary->lblOK->text() + summary->lblError->text(),
                 QStringLiteral("202"));
        TSxlxCkct *review = openReview(summary);
        QVERIFY(review);
        QCOMPARE(review->lbl1->text(), QStringLiteral("共【2】题"));
        // The review's btnMain opens a chooser reset to the first group and subject 1, and the
        // main menu stays visible.
        QTest::mouseClick(review->btnMain, Qt::LeftButton);
        const QList<Tsxlx *> again = VisibleWindows<Tsxlx>();
        QCOMPARE(again.size(), 1);
        QCOMPARE(again[0]->combLic->currentIndex(), 0);
        QVERIFY(again[0]->rdbKm1->isChecked());
        QVERIFY(menu->isVisible());
    }
};

DRIVETEST_TEST_MAIN(TestPracticeReview)
#include "tst_practice_review.moc"
