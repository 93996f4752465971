/*
 * Drives Tycst, the error-prone ranking, and Todct, the wrong-question list, over a fixture bank
 * that BankWorld fills before each test and stops after it, plus one run through the main menu
 * after a real random exam. Both windows are read as CardListWindow: the shown subId comes from
 * the title, a whole list is read by paging from the first card with Next until it disables, and
 * Edit2 with btnGoto jumps by number. Todct's subject radios follow the WrongCountKm1 and
 * WrongCountKm3 globals, so tests set them before creating it. Dialogs go through messages, which
 * records requests and replies with queued answers.
 */
#include "core/F_main.h"
#include "exam/F_Exam4.h"
#include "exam/F_ksqr.h"
#include "exam/F_mnks.h"
#include "exam/F_xxts.h"
#include "review/F_odct.h"
#include "review/F_ycst.h"
#include "review/ReviewRoutes.h"
#include "support/BankWorld.h"
#include "support/TestSupport.h"
#include "ui/Art.h"
#include "ui/Ticker.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

// Reviewing wrong questions as a learner does it: the error-prone ranking, my wrong questions with
// their subject radios and the clearing of every mark, and both reached from the main menu after a
// random exam.
class TestReview : public QObject, BankWorld
{
    Q_OBJECT

  private:
    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The title must start with a running number, 、, 第 and the subId; anything else, such as the
    // empty card, gives 0.
    static int shownSubId(CardListWindow *window)
    {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^\\d+、第(\\d+)题")).match(window->lblTitle->text());
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
    // The subIds of the whole list, read by paging from the first question to the last.
    static QList<int> pageThrough(CardListWindow *window)
    {
        QList<int> ids;
        // An empty list has no first card to click, so it returns at once.
        if (window->q_subject.RecordCount() == 0) return ids;
        click(window->btnFirst);
        ids << shownSubId(window);
        // Relies on Next disabling on the last card; each card is read once.
        while (window->btnNext->isEnabled()) {
            click(window->btnNext);
            ids << shownSubId(window);
        }
        return ids;
    }
    static QList<int> sorted(QList<int> ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static void jump(CardListWindow *window, const QString &typed)
    {
        // Clears Edit2 first so the typed number replaces the old one.
        window->Edit2->clear();
        QTest::keyClicks(window->Edit2, typed);
        click(window->btnGoto);
    }
    static QList<bool> paging(CardListWindow *window)
    {
        // Enabled states of First, Prior, Next and End, in that order.
        return {window->btnFirst->isEnabled(), window->btnPrior->isEnabled(), window->btnNext->isEnabled(),
                window->btnEnd->isEnabled()};
    }
    Todct *openMyWrong(int km1, int km3)
    {
        // Set before construction, since the radios' enabled and checked states follow these
        // counts.
        WrongCountKm1 = km1;
        WrongCountKm3 = km3;
        auto *window = new Todct();
        window->show();
        return window;
    }

  private slots:
    void initTestCase()
    {
        Ticker::SetManualForTests(true);
        RegisterReviewRoutes();
    }

    void init() { StartBank(&FixtureBank::fillStandard); }

    void cleanup() { StopBank(); }

    void error_prone_ranks_the_highest_marks_first()
    {
        // Subject 1 marks: 12 at 3, 7 and 3 at 1; subject 4: 25 at 1.
        bank->setErrorSign(12, 3);
        bank->setErrorSign(7, 1);
        bank->setErrorSign(3, 1);
        bank->setErrorSign(25, 1);
        auto *window = new Tycst();
        window->show();
        QVERIFY(window->rdbKm1->isChecked());
        // All 18 subject 1 questions are listed, marked or not.
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【18】题"));
        const QList<int> subject1 = pageThrough(window);
        QCOMPARE(subject1.size(), 18);
        QCOMPARE(subject1[0], 12);
        // 12 leads with the highest mark; 3 and 7 tie at 1, so their order is not fixed and they
        // are compared sorted.
        QCOMPARE(sorted(subject1.mid(1, 2)), (QList<int>{3, 7}));
        QCOMPARE(sorted(subject1),
                 sorted(QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));

        // Another subject starts again at its first question.
        click(window->rdbKm3);
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【12】题"));
        QCOMPARE(window->lbl2->text(), QStringLiteral("第【1】题"));
        // Subject 4 opens on card 1 with 25, its only marked question.
        QCOMPARE(shownSubId(window), 25);
        QCOMPARE(paging(window), (QList<bool>{false, false, true, true}));
        click(window->btnEnd);
        QCOMPARE(paging(window), (QList<bool>{true, true, false, false}));
        click(window->rdbKm1);
        // Switching back starts subject 1 again at 12.
        QCOMPARE(shownSubId(window), 12);
        // Choosing the subject on display again reads nothing and keeps the place.
        click(window->btnNext);
        click(window->rdbKm1);
        QCOMPARE(window->lbl2->text(), QStringLiteral("第【2】题"));
    }

    void error_prone_list_stops_at_500()
    {
        // The 520 inserts run in one transaction.
        bank->execute(QStringLiteral("BEGIN"));
        for (int id = 1001; id <= 1520; ++id)
            bank->addQuestion({id, 1, 1, QStringLiteral("第%1题").arg(id), QStringLiteral("A")});
        bank->execute(QStringLiteral("COMMIT"));
        bank->setErrorSign(1520, 1); // the last row of the bank, ranked in nonetheless
        auto *window = new Tycst();
        window->show();
        // The list holds 500 cards though 520 questions were added; 1520 ranks first as the only
        // marked one.
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【500】题"));
        QCOMPARE(shownSubId(window), 1520);
        // 501 is past the end: the message appears and the place stays at card 1, while 500
        // reaches the last card.
        jump(window, QStringLiteral("501"));
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("超出范围！")});
        QCOMPARE(window->lbl2->text(), QStringLiteral("第【1】题"));
        jump(window, QStringLiteral("500"));
        QCOMPARE(window->lbl2->text(), QStringLiteral("第【500】题"));
        QCOMPARE(paging(window), (QList<bool>{true, true, false, false}));
    }

    void a_subject_without_questions_shows_the_empty_card()
    {
        // Removing every examType 2 row leaves the rdbKm3 list empty.
        bank->execute(QStringLiteral("DELETE FROM subject WHERE examType=2"));
        auto *window = new Tycst();
        window->show();
        click(window->rdbKm3);
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【0】题"));
        QCOMPARE(window->lblTitle->text(), QStringLiteral("没有试题"));
        QCOMPARE(window->lbl2->text(), QString());
        QCOMPARE(paging(window), (QList<bool>{false, false, false, false}));
        // With no cards even 1 is out of range.
        jump(window, QStringLiteral("1"));
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("超出范围！")});
    }

    void my_wrong_questions_by_subject_data()
    {
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<int>("otherExamType"); // marked rows moved to this examType when above 0
        QTest::addColumn<int>("km1");
        QTest::addColumn<int>("km3");
        QTest::addColumn<bool>("opensOnSubject1");
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<QList<int>>("otherSubjectListed"); // after choosing the other radio, if enabled
        QTest::newRow("subject4_only")
            << QList<int>{21, 22, 27} << 0 << 0 << 3 << false << QList<int>{21, 22, 27} << QList<int>{};
        QTest::newRow("subject1_only")
            << QList<int>{2, 9} << 0 << 2 << 0 << true << QList<int>{2, 9} << QList<int>{};
        QTest::newRow("both_subjects_open_on_subject1")
            << QList<int>{2, 21, 30} << 0 << 1 << 2 << true << QList<int>{2} << QList<int>{21, 30};
        // Marks moved to examType 7 with both counts 0: both radios disabled, rdbKm3 checked,
        // nothing listed.
        QTest::newRow("marks_of_another_exam_type")
            << QList<int>{2, 21} << 7 << 0 << 0 << false << QList<int>{} << QList<int>{};
    }
    void my_wrong_questions_by_subject()
    {
        QFETCH(QList<int>, marked);
        QFETCH(int, otherExamType);
        QFETCH(int, km1);
        QFETCH(int, km3);
        QFETCH(bool, opensOnSubject1);
        QFETCH(QList<int>, listed);
        QFETCH(QList<int>, otherSubjectListed);
        for (int id : marked) bank->setErrorSign(id, 1);
        if (otherExamType > 0)
            bank->execute(
                QStringLiteral("UPDATE subject SET examType=%1 WHERE errorSign>0").arg(otherExamType));
        Todct *window = openMyWrong(km1, km3);
        QCOMPARE(window->rdbKm1->isEnabled(), km1 > 0);
        QCOMPARE(window->rdbKm3->isEnabled(), km3 > 0);
        QCOMPARE(window->rdbKm1->isChecked(), opensOnSubject1);
        QCOMPARE(window->rdbKm3->isChecked(), !opensOnSubject1);
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【%1】题").arg(listed.size()));
        QCOMPARE(sorted(pageThrough(window)), listed);
        // One card or none leaves every paging button disabled.
        if (listed.size() <= 1) QCOMPARE(paging(window), (QList<bool>{false, false, false, false}));
        if (listed.isEmpty()) QCOMPARE(window->lblTitle->text(), QStringLiteral("没有试题"));
        if (!otherSubjectListed.isEmpty()) {
            click(window->rdbKm3);
            QCOMPARE(window->lbl2->text(), QStringLiteral("第【1】题"));
            QCOMPARE(sorted(pageThrough(window)), otherSubjectListed);
        }
        // None of these cases shows a dialog.
        QVERIFY(messages->requests().isEmpty());
    }

    void clearing_the_marks_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no_keeps_everything") << false;
        QTest::newRow("yes_clears_both_subjects") << true;
    }
    void clearing_the_marks()
    {
        QFETCH(bool, yes);
        // Marks above 0 on 3, 5, 21 and 26 make 4; with 27 at -2, 5 rows are nonzero.
        for (int id : {3, 5, 21}) bank->setErrorSign(id, 1);
        bank->setErrorSign(26, 4);
        bank->setErrorSign(27, -2); // no mark, but the clearing sets it to 0 as well
        // The QPointer turns null when the window is deleted, which is how the Yes case checks
        // that it closed.
        QPointer<Todct> window = openMyWrong(2, 2);
        // Queued before the click so the confirmation question gets this reply.
        messages->queueAnswer(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        click(window->BitBtn1);
        const QList<Dialogs::Request> &requests = messages->requests();
        QCOMPARE(requests[0].kind, Dialogs::Kind::Question);
        QCOMPARE(requests[0].caption, QStringLiteral("提示"));
        QCOMPARE(requests[0].text, QStringLiteral("你确定要清除所有错题标志吗?"));
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign>0")),
                 yes ? 0 : 4);
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign<>0")),
                 yes ? 0 : 5);
        if (yes) {
            // The second message, shown after the question, appears once nothing is marked.
            QCOMPARE(messages->texts().value(1), QStringLiteral("己经没有做错的试题，按【确定】返回主界面"));
            QTRY_VERIFY(!window);
        } else {
            QCOMPARE(requests.size(), 1);
            QVERIFY(window->isVisible() && window->isEnabled());
            // After No, subject 1 still lists 3 and 5.
            QCOMPARE(window->lbl1->text(), QStringLiteral("共【2】题"));
        }
    }

    void after_a_random_exam_the_main_menu_reviews_its_wrong_answers()
    {
        StopBank(); // a random exam needs the full-size papers
        StartBank(&FixtureBank::fillFullPapers);
        Tmain *mainMenu = new Tmain();
        mainMenu->show();
        auto *start = new TExam4();
        start->LicCode = QStringLiteral("C1");
        start->show();
        click(start->btnOk);
        Tmnks *exam = forms::mnks;
        QVERIFY(exam);
        // Answers as the exam window stores them: three wrong, the rest right.
        bank->execute(QStringLiteral("UPDATE notes SET da=answer WHERE noteId<=50"));
        bank->execute(QStringLiteral(
            "UPDATE notes SET da=CASE WHEN answer='A' THEN 'B' ELSE 'A' END WHERE noteId IN (3, 17, 44)"));
        QList<int> wrong;
        // The subIds of those three notes are the questions expected in both wrong lists.
        for (int noteId : {3, 17, 44})
            wrong << int(
                bank->scalar(QStringLiteral("SELECT subid AS n FROM notes WHERE noteId=%1").arg(noteId)));
        // These two clicks end the exam; the window shown afterwards is closed.
        click(exam->Button7);
        click(forms::ksqr->Button1);
        QVERIFY(forms::xxts && forms::xxts->isVisible());
        forms::xxts->close();

        click(mainMenu->imageRecord);
        QPointer<Todct> myWrong = forms::odct;
        QVERIFY(myWrong && myWrong->isVisible());
        // The exam's wrong answers land on subject 4 only: rdbKm1 disabled, rdbKm3 checked, three
        // cards.
        QVERIFY(!myWrong->rdbKm1->isEnabled() && myWrong->rdbKm3->isChecked());
        QCOMPARE(myWrong->lbl1->text(), QStringLiteral("共【3】题"));
        QCOMPARE(sorted(pageThrough(myWrong)), sorted(wrong));
        click(myWrong->btnMain);
        QTRY_VERIFY(!myWrong);

        click(mainMenu->imageUpdate);
        QPointer<Tycst> errorProne = forms::ycst;
        QVERIFY(errorProne && errorProne->isVisible());
        click(errorProne->rdbKm3);
        QCOMPARE(errorProne->lbl1->text(), QStringLiteral("共【50】题"));
        // The three newly marked questions rank above the other 47.
        QCOMPARE(sorted(pageThrough(errorProne).mid(0, 3)), sorted(wrong));
        click(errorProne->btnMain);
        QTRY_VERIFY(!errorProne);

        click(mainMenu->imageRecord);
        // Clearing closes the list; opening it again shows only the message and no window.
        click(forms::odct->BitBtn1);
        QTRY_VERIFY(!forms::odct);
        messages->clear();
        click(mainMenu->imageRecord);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("您还没有模拟考试的错题！")});
        QVERIFY(VisibleWindows<Todct>().isEmpty());
    }

    void screenshot_of_my_wrong_questions()
    {
        for (int id : {21, 23, 26}) bank->setErrorSign(id, 1);
        // Counts 0 and 3 open on subject 4; Next moves to 23.
        Todct *window = openMyWrong(0, 3);
        click(window->btnNext); // the multiple-choice question
        QCOMPARE(window->lbl3->text(), QStringLiteral("【多选题】"));
        QCOMPARE(window->size(), QSize(1000, 680));
        QCOMPARE(window->windowTitle(), QStringLiteral("驾校理论考试系统--我的错题"));
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(window->Panel2->size(), QSize(892, 401));
        // Every label's and button's accessible name equals its visible text.
        for (QLabel *label : window->findChildren<QLabel *>()) QCOMPARE(AccessibleName(label), label->text());
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            QCOMPARE(AccessibleName(button), button->text());
        QTest::qWait(100); // let the layouts settle as a shown window would
        QVERIFY(SaveScreenshot(window, QStringLiteral("mywrong.png")));
    }
};

DRIVETEST_TEST_MAIN(TestReview)
#include "tst_review.moc"
