/*
 * Drives the sequential-practice window Tsxlxst through a fixture bank as a learner would,
 * checking its labels, buttons and the Exercise rows it writes. Each slot starts from a freshly
 * filled standard bank in init() and drops it in cleanup(), so rows written by one test never
 * reach another. A test opens the window with PracticeRun::open, moves with PracticeRun::go,
 * answers with press and reads the written row back through recorded(subId). Message boxes are
 * captured by messages, so a test can assert that none, or exactly one, was requested. Each
 * data-driven slot is paired with a _data table of the same name.
 */
#include "PracticeRun.h"
#include "core/StrEncDec.h"
#include "practice/F_Lxzj.h"
#include "presentation/F_llfdck.h"
#include "presentation/MediaFiles.h"
#include "support/BankWorld.h"
#include "support/TestSupport.h"
#include "ui/PictureBox.h"

#include <QLabel>
#include <QLineEdit>

using PracticeRun::press;
using PracticeRun::recorded;

// The practice window as a learner uses it: answering, changing and clearing answers, moving, jumping,
// the picture, and ending the run. Category 1 holds questions 1-4 (true/false, A) and 5-8 (single, C);
// category 11 holds 19-20 (true/false), 21-22 (single) and 23-24 (multiple, ABD).
class TestPracticeWindow : public QObject, BankWorld
{
    Q_OBJECT

  private:
    // Folds every subject row's subId, errorSign, answer and subTitle into one string with
    // group_concat. Two snapshots compare equal only when those columns are unchanged, which shows
    // that ending a practice leaves the bank's questions as they were.
    QString subjectSnapshot()
    {
        Query q(&forms::ado->UniConn);
        q.setSql(QStringLiteral(
            "SELECT group_concat(subId||'|'||errorSign||'|'||answer||'|'||subTitle, ';') AS s FROM subject"));
        q.open();
        return q.asString(QStringLiteral("s"));
    }

  private slots:
    // Every slot starts from the standard bank, so the question layout in the class comment holds
    // in each test.
    void init() { StartBank(&FixtureBank::fillStandard); }

    void cleanup() { StopBank(); }

    void creation_empties_exercise_and_shows_the_first_question()
    {
        // A leftover Exercise row is planted before opening; the count of zero below proves that
        // opening the window empties the table.
        bank->execute(QStringLiteral("INSERT INTO Exercise (subId, answer, da) VALUES (1, 'A', 'B')"));
        Tsxlxst *window = PracticeRun::open(1, QStringLiteral("道路通行规定"));
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise")), 0);
        QCOMPARE(window->windowTitle(), QStringLiteral("驾校理论考试系统--顺序练习"));
        QCOMPARE(window->size(), QSize(1000, 680));
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        // Category 1 has eight questions, so the count line reads 8, and the first question is
        // shown at position 1 with the jump box holding 1.
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【 8 】题"));
        QCOMPARE(window->lblSort->text(), QStringLiteral("道路通行规定"));
        QCOMPARE(window->lbl2->text(), QStringLiteral("  第【 1 】题"));
        QCOMPARE(window->lblTitle->text(), QStringLiteral("1、第1题：分类1的题目。"));
        QCOMPARE(window->lbl3->text(), QStringLiteral("【判断题】"));
        QCOMPARE(window->Edit2->text(), QStringLiteral("1"));
        QCOMPARE(window->lblAnswer->text(), QString());
        QCOMPARE(PracticeSubType, 1);
        // A true/false question: √ and X only, no option texts, no ticks.
        QCOMPARE(window->btnOptA->text(), QStringLiteral("√"));
        QCOMPARE(window->btnOptB->text(), QStringLiteral("X"));
        QVERIFY(window->btnOptC->isHidden() && window->btnOptD->isHidden());
        QVERIFY(window->lblOpta->text().isEmpty() && window->lblOptb->text().isEmpty());
        QVERIFY(window->chkOptA->isHidden());
        // On the first question only First and Prior are disabled; Next and End stay usable.
        QVERIFY(!window->btnFirst->isEnabled() && !window->btnPrior->isEnabled());
        QVERIFY(window->btnNext->isEnabled() && window->btnEnd->isEnabled());
        // Opening raises no message box.
        QVERIFY(messages->requests().isEmpty());
    }

    // Each row gives the category and the position to move to, the subId whose Exercise row is
    // checked, the option buttons pressed in order, the value expected in the row's da column and
    // the text expected in lblAnswer.
    void answers_are_recorded_as_the_learner_gives_them_data()
    {
        QTest::addColumn<int>("sortId");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("subId");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("da");
        QTest::addColumn<QString>("shown");
        // On true/false questions the √ button records A and X records B, while lblAnswer shows
        // the symbol rather than the letter.
        QTest::newRow("true_false_tick_is_A") << 1 << 1 << 1 << QStringList{"√"} << "A"
                                              << "√";
        QTest::newRow("true_false_X_is_B") << 1 << 2 << 2 << QStringList{"X"} << "B"
                                           << "X";
        QTest::newRow("single_C") << 1 << 5 << 5 << QStringList{"C"} << "C"
                                  << "C";
        // A single-choice question keeps only the last press: A then D leaves D.
        QTest::newRow("single_changed_replaces") << 1 << 6 << 6 << QStringList{"A", "D"} << "D"
                                                 << "D";
        // Multiple choice stores the ticked letters sorted: presses D, A, C are stored as ACD, not
        // in press order.
        QTest::newRow("multi_in_letter_order") << 11 << 5 << 23 << QStringList{"D", "A", "C"} << "ACD"
                                               << "ACD";
        // A second press on a ticked option unticks it: A, B, A leaves only B.
        QTest::newRow("multi_second_press_unticks") << 11 << 5 << 23 << QStringList{"A", "B", "A"} << "B"
                                                    << "B";
        // Ticking and then unticking B leaves an empty answer, yet the row is still there.
        QTest::newRow("multi_all_cleared_is_empty") << 11 << 6 << 24 << QStringList{"B", "B"} << ""
                                                    << "";
    }
    // Whatever the sequence of presses, exactly one Exercise row exists afterwards, and it belongs
    // to the question that was answered.
    void answers_are_recorded_as_the_learner_gives_them()
    {
        QFETCH(int, sortId);
        QFETCH(int, position);
        QFETCH(int, subId);
        QFETCH(QStringList, clicks);
        QFETCH(QString, da);
        QFETCH(QString, shown);
        Tsxlxst *window = PracticeRun::open(sortId);
        PracticeRun::go(window, position);
        QVERIFY(press(window, clicks));
        QCOMPARE(window->lblAnswer->text(), shown);
        // rows must stay at 1 after several presses, so later presses replace the row instead of
        // adding one.
        const PracticeRun::Recorded row = recorded(subId);
        QCOMPARE(row.rows, 1);
        QCOMPARE(row.da, da);
        QCOMPARE(row.type, QStringLiteral("text")); // also when empty: never NULL
        // The whole table holds only this row, so moving to the position wrote nothing for the
        // questions passed on the way.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise")), 1);
        // Answering judges nothing and stays on the question.
        QCOMPARE(window->Edit2->text(), QString::number(position));
        QVERIFY(messages->requests().isEmpty());
    }

    // An extra column with a default value must not stop the window from finding and replacing its
    // earlier row for the question.
    void a_second_answer_replaces_the_first_when_exercise_has_one_more_column()
    {
        // A column the trainer never writes, filled in by the table: the row is still found again.
        bank->execute(
            QStringLiteral("ALTER TABLE Exercise ADD COLUMN answeredAt TEXT DEFAULT CURRENT_TIMESTAMP"));
        Tsxlxst *window = PracticeRun::open(1);
        PracticeRun::go(window, 6);
        // Three presses on question 6 still leave one row, holding the last letter, C.
        QVERIFY(press(window, {"A", "D", "C"}));
        const PracticeRun::Recorded row = recorded(6);
        QCOMPARE(row.rows, 1);
        QCOMPARE(row.da, QStringLiteral("C"));
        // Moving away to 5 and back to 6 reloads the recorded answer from the row into lblAnswer.
        PracticeRun::go(window, 5);
        PracticeRun::go(window, 6);
        QCOMPARE(window->lblAnswer->text(), QStringLiteral("C"));
        // answer<>da counts wrong rows; C is the right answer for questions 5-8, so none are
        // wrong.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise WHERE answer<>da")), 0);
    }

    void the_row_copies_the_question()
    {
        Tsxlxst *window = PracticeRun::open(11);
        PracticeRun::go(window, 5);
        QVERIFY(press(window, {"A"}));
        const char *columns[] = {"answer", "subType", "subTitle", "optA", "optB",
                                 "optC",   "optD",    "subPic",   "info", "dhlj"};
        for (const char *column : columns) {
            // IS treats two NULLs as equal, so a column that is NULL in subject must also be NULL
            // in the row for question 23.
            const QString same =
                QStringLiteral("SELECT count(*) AS n FROM Exercise e JOIN subject s ON s.subId=e.subId"
                               " WHERE e.subId=23 AND e.%1 IS s.%1")
                    .arg(QLatin1String(column));
            // QVERIFY2 names the column that differs.
            QVERIFY2(bank->scalar(same) == 1, column);
        }
    }

    void ticks_of_a_multiple_choice_question()
    {
        Tsxlxst *window = PracticeRun::open(11);
        PracticeRun::go(window, 5);
        QCOMPARE(window->lbl3->text(), QStringLiteral("【多选题】"));
        QVERIFY(window->chkOptA->isVisible());
        // The check boxes act like the option buttons: clicking chkOptB records B at once, and
        // pressing D ticks chkOptD and extends the answer to BD.
        QTest::mouseClick(window->chkOptB, Qt::LeftButton);
        QCOMPARE(recorded(23).da, QStringLiteral("B"));
        QVERIFY(press(window, {"D"}));
        QVERIFY(window->chkOptD->isChecked());
        QCOMPARE(window->lblAnswer->text(), QStringLiteral("BD"));
        // Clicking B again unticks it, leaving D in the same single row.
        QTest::mouseClick(window->chkOptB, Qt::LeftButton);
        QCOMPARE(recorded(23).da, QStringLiteral("D"));
        QCOMPARE(recorded(23).rows, 1);

        // Revisiting gets the ticks back, without writing anything.
        QTest::mouseClick(window->btnNext, Qt::LeftButton);
        // The next question, 24, starts with no ticks and no answer shown.
        QVERIFY(!window->chkOptD->isChecked() && window->lblAnswer->text().isEmpty());
        QTest::mouseClick(window->btnPrior, Qt::LeftButton);
        QVERIFY(window->chkOptD->isChecked() && !window->chkOptB->isChecked() &&
                !window->chkOptA->isChecked());
        QCOMPARE(window->lblAnswer->text(), QStringLiteral("D"));
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise")), 1);

        // Clearing the last tick records the empty answer.
        QTest::mouseClick(window->chkOptD, Qt::LeftButton);
        QCOMPARE(recorded(23).da, QString());
        QCOMPARE(recorded(23).type, QStringLiteral("text"));
    }

    void revisiting_shows_the_recorded_answer_and_the_right_buttons()
    {
        Tsxlxst *window = PracticeRun::open(1);
        PracticeRun::go(window, 4);
        // Question 4 is the last true/false question of category 1, so Next lands on question 5,
        // the first single choice, and the option widgets must switch over.
        QVERIFY(press(window, {"X"}));
        QTest::mouseClick(window->btnNext, Qt::LeftButton);
        // Single choice after true/false: letters again, C and D back, option texts shown plainly.
        QCOMPARE(window->lbl3->text(), QStringLiteral("【单选题】"));
        QCOMPARE(window->btnOptA->text(), QStringLiteral("A"));
        QCOMPARE(window->btnOptB->text(), QStringLiteral("B"));
        QVERIFY(window->btnOptC->isVisible() && window->btnOptD->isVisible());
        QCOMPARE(window->lblOptc->text(), QStringLiteral("C、选项丙"));
        QVERIFY(!window->lblOptc->text().contains(QStringLiteral("√")));
        QVERIFY(window->chkOptA->isHidden());
        QCOMPARE(window->lblAnswer->text(), QString());
        QVERIFY(press(window, {"B"}));
        // Back on 4 the X and the √/X buttons return, and forward on 5 the B returns, so each
        // question's own answer is reloaded.
        QTest::mouseClick(window->btnPrior, Qt::LeftButton);
        QCOMPARE(window->lblAnswer->text(), QStringLiteral("X"));
        QCOMPARE(window->btnOptA->text(), QStringLiteral("√"));
        QTest::mouseClick(window->btnNext, Qt::LeftButton);
        QCOMPARE(window->lblAnswer->text(), QStringLiteral("B"));
    }

    void navigation_buttons_at_the_ends()
    {
        Tsxlxst *window = PracticeRun::open(1);
        // End goes to position 8 of 8, which disables Next and End and enables First and Prior.
        QTest::mouseClick(window->btnEnd, Qt::LeftButton);
        QCOMPARE(window->Edit2->text(), QStringLiteral("8"));
        QCOMPARE(window->lbl2->text(), QStringLiteral("  第【 8 】题"));
        QVERIFY(!window->btnNext->isEnabled() && !window->btnEnd->isEnabled());
        QVERIFY(window->btnFirst->isEnabled() && window->btnPrior->isEnabled());
        window->btnNextClick(); // past the end: stays, and redraws
        QCOMPARE(window->Edit2->text(), QStringLiteral("8"));
        QTest::mouseClick(window->btnPrior, Qt::LeftButton);
        QCOMPARE(window->Edit2->text(), QStringLiteral("7"));
        QTest::mouseClick(window->btnFirst, Qt::LeftButton);
        QCOMPARE(window->lblTitle->text(), QStringLiteral("1、第1题：分类1的题目。"));
        // Prior on the first question stays on 1, just as Next stays on the last.
        window->btnPriorClick();
        QCOMPARE(window->Edit2->text(), QStringLiteral("1"));
    }

    void a_category_of_one_question_disables_all_four()
    {
        bank->addCategory(6, QStringLiteral("单题分类"));
        bank->addQuestion({90, 6, 2, QStringLiteral("唯一的题"), QStringLiteral("B"), 1, QStringLiteral("甲"),
                           QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")});
        Tsxlxst *window = PracticeRun::open(6);
        // With one question the first is also the last, so all four move buttons are disabled
        // while the options stay usable.
        for (QPushButton *b : {window->btnFirst, window->btnPrior, window->btnNext, window->btnEnd})
            QVERIFY(!b->isEnabled());
        QVERIFY(window->btnOptA->isEnabled());
    }

    void jump_box_data()
    {
        // typed goes into the jump box, position is where the window must be afterwards, and
        // outOfRange says whether the out-of-range message must appear. Refused rows expect 2, the
        // question the test moves to before typing, so a refused jump leaves the window where it
        // was.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("outOfRange");
        QTest::newRow("middle") << "5" << 5 << false;
        // Typing the count itself, 8, is still in range and shows the last question.
        QTest::newRow("equal_to_count_is_last") << "8" << 8 << false;
        QTest::newRow("first") << "1" << 1 << false;
        QTest::newRow("zero") << "0" << 2 << true;
        QTest::newRow("above_count") << "9" << 2 << true;
        QTest::newRow("empty") << "" << 2 << true;
        // A number too long for an integer is refused the same way as 0 or 9.
        QTest::newRow("too_long_for_a_number") << "99999999999999999999" << 2 << true;
    }
    void jump_box()
    {
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(bool, outOfRange);
        Tsxlxst *window = PracticeRun::open(1);
        // Moving to 2 first makes a refused jump visible: the position stays 2 instead of falling
        // back to 1.
        QTest::mouseClick(window->btnNext, Qt::LeftButton);
        window->Edit2->setText(typed);
        QTest::mouseClick(window->BitBtn2, Qt::LeftButton);
        QCOMPARE(messages->texts(), outOfRange ? QStringList{QStringLiteral("超出范围！")} : QStringList{});
        QCOMPARE(window->lbl2->text(), QStringLiteral("  第【 %1 】题").arg(position));
        // The title starts with the position number before the 、 separator, so the shown question
        // matches the counter.
        QCOMPARE(window->lblTitle->text().section(QStringLiteral("、"), 0, 0), QString::number(position));
    }

    void number_box_takes_digits_only_data()
    {
        // The key is pressed in the jump box after the cursor is put at the end of its text 1;
        // text is what the box must hold afterwards, and refused says whether the digits-only
        // message appears.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("digit") << int(Qt::Key_7) << "17" << false;
        // Backspace deletes the 1, leaving the box empty with no message.
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "" << false;
        QTest::newRow("letter") << int(Qt::Key_A) << "1" << true;
        QTest::newRow("minus") << int(Qt::Key_Minus) << "1" << true;
        QTest::newRow("blank") << int(Qt::Key_Space) << "1" << true;
        // Return is neither refused nor treated as a jump: the box keeps 1 and the window stays on
        // question 1.
        QTest::newRow("enter_does_not_jump") << int(Qt::Key_Return) << "1" << false;
    }
    void number_box_takes_digits_only()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        Tsxlxst *window = PracticeRun::open(1);
        window->Edit2->setFocus();
        // end(false) moves the cursor past the 1 without selecting it, so a digit is appended (17)
        // instead of replacing the text.
        window->Edit2->end(false);
        QTest::keyClick(window->Edit2, Qt::Key(key));
        QCOMPARE(window->Edit2->text(), text);
        QCOMPARE(messages->texts(), refused ? QStringList{QStringLiteral("只能输入数字")} : QStringList{});
        // No key moves the window; even 17 only sits in the box until the jump button is clicked.
        QCOMPARE(window->lbl2->text(), QStringLiteral("  第【 1 】题"));
    }

    // Decided here: a category without questions shows the card's empty state, and nothing can be
    // answered or moved to; ending it gives an empty summary.
    void a_category_without_questions()
    {
        bank->addCategory(5, QStringLiteral("空分类"));
        Tsxlxst *window = PracticeRun::open(5);
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【 0 】题"));
        QCOMPARE(window->lblTitle->text(), QStringLiteral("没有试题"));
        QVERIFY(window->Edit2->text().isEmpty() && window->lbl2->text().isEmpty());
        for (QPushButton *b : {window->btnOptA, window->btnOptB, window->btnOptC, window->btnOptD,
                               window->btnFirst, window->btnPrior, window->btnNext, window->btnEnd})
            QVERIFY(!b->isEnabled());
        QVERIFY(window->pic->isHidden() && window->group->isHidden());
        window->SelectOption(QStringLiteral("A")); // nothing to answer
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise")), 0);
        // Typing 1 is still refused, since the category has no question 1.
        window->Edit2->setText(QStringLiteral("1"));
        QTest::mouseClick(window->BitBtn2, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("超出范围！")});
        // No answer is queued, so ending goes ahead, and the summary opens with a total of 0.
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
        const QList<TLxzj *> summary = VisibleWindows<TLxzj>();
        QCOMPARE(summary.size(), 1);
        QCOMPARE(summary[0]->lblSum->text(), QStringLiteral("0"));
    }

    void the_picture_opens_the_enlarge_window()
    {
        MediaFiles::makeFolders(bank->folder());
        // writePicture pads the PNG with zeros to exactly 6000 bytes; the file size is what the
        // stretch check below depends on.
        QVERIFY(MediaFiles::writePicture(MediaFiles::upload(bank->folder()) + QStringLiteral("sign.png"),
                                         {400, 250}, 6000));
        FixtureBank::Question q{40,
                                2,
                                2,
                                QStringLiteral("如图所示，这个标志是何含义？"),
                                QStringLiteral("C"),
                                1,
                                QStringLiteral("注意行人"),
                                QStringLiteral("注意儿童"),
                                QStringLiteral("人行横道"),
                                QStringLiteral("村庄或集镇")};
        q.subpic = QStringLiteral("sign.png");
        bank->addQuestion(q);
        Tsxlxst *window = PracticeRun::open(2, QStringLiteral("交通信号"));
        // End moves to the last position, which the test expects to be the new question carrying
        // the picture.
        QTest::mouseClick(window->btnEnd, Qt::LeftButton);
        QVERIFY(window->pic->isVisible());
        QVERIFY(window->pic->stretch()); // over 4000 bytes: stretched over its area
        QVERIFY(press(window, {"B"}));

        // The screenshot is taken after an answer, so it shows the picture next to a recorded
        // answer.
        QVERIFY(SaveScreenshot(window, QStringLiteral("practice.png")));

        // Clicking the picture sets EnlargeSubId to the shown question and opens exactly one
        // enlarge window, which shows the picture as well.
        QTest::mouseClick(window->pic, Qt::LeftButton);
        QCOMPARE(EnlargeSubId, 40);
        const QList<Tllfdck *> enlarged = VisibleWindows<Tllfdck>();
        QCOMPARE(enlarged.size(), 1);
        QVERIFY(enlarged[0]->pic->isVisible());
        QVERIFY(window->isVisible()); // modeless: the practice goes on
    }

    void ending_counts_the_answered_questions_data()
    {
        // An empty press list skips that position, so it gets no row at all.
        QTest::addColumn<QList<QStringList>>("answers"); // per position from 1: the clicks, empty for none
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::newRow("no_answer_at_all") << QList<QStringList>{} << 0 << 0 << 0;
        // Positions 2-4 are skipped, so only questions 1 and 5 are answered, and both are right.
        QTest::newRow("all_right") << QList<QStringList>{{"√"}, {}, {}, {}, {"C"}} << 2 << 2 << 0;
        QTest::newRow("mixed_with_a_correction")
            << QList<QStringList>{{"√"}, {"X"}, {"X", "√"}, {}, {"A"}, {"C"}} << 5 << 3 << 2;
        // √ then X ends wrong: only the last answer of a question counts.
        QTest::newRow("changed_to_wrong") << QList<QStringList>{{"√", "X"}} << 1 << 0 << 1;
    }
    void ending_counts_the_answered_questions()
    {
        QFETCH(QList<QStringList>, answers);
        QFETCH(int, total);
        QFETCH(int, right);
        QFETCH(int, wrong);
        const QString before = subjectSnapshot();
        // The QPointer becomes null once the window is deleted, and QTRY_VERIFY waits for that
        // after the end is confirmed.
        QPointer<Tsxlxst> window = PracticeRun::open(1, QStringLiteral("道路通行规定"));
        for (int i = 0; i < answers.size(); ++i) {
            PracticeRun::go(window, i + 1);
            QVERIFY(press(window, answers[i]));
        }
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise")), total);
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
        // Ending asks exactly one question box, with this caption and text, before closing.
        QCOMPARE(messages->requests().size(), 1);
        QCOMPARE(messages->requests()[0].kind, Dialogs::Kind::Question);
        QCOMPARE(messages->requests()[0].caption, QStringLiteral("提示"));
        QCOMPARE(messages->requests()[0].text, QStringLiteral("你要结束练习吗?"));
        QTRY_VERIFY(!window);

        const QList<TLxzj *> summaries = VisibleWindows<TLxzj>();
        QCOMPARE(summaries.size(), 1);
        TLxzj *summary = summaries[0];
        QCOMPARE(summary->lblLic->text(), QStringLiteral("C1、C2、C3、C4"));
        QCOMPARE(summary->lblSort->text(), QStringLiteral("道路通行规定"));
        QCOMPARE(summary->lblSum->text(), QString::number(total));
        QCOMPARE(summary->lblOK->text(), QString::number(right));
        QCOMPARE(summary->lblError->text(), QString::number(wrong));
        // The wrong-answer review button is enabled only when something was answered wrongly.
        QCOMPARE(summary->btnCkct->isEnabled(), wrong > 0);
        // The database agrees with the summary: rows whose da differs from answer number the same
        // as the wrong count.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise WHERE answer<>da")), wrong);
        QCOMPARE(subjectSnapshot(), before); // practice never writes the bank's questions
    }

    void declining_to_end_goes_on()
    {
        Tsxlxst *window = PracticeRun::open(1);
        QVERIFY(press(window, {"X"}));
        // A queued No answers the end question, so the window must stay open, no summary appears,
        // and answering goes on.
        messages->queueAnswer(Dialogs::Answer::No);
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
        // processEvents lets any deferred close or summary window appear before the checks run.
        QCoreApplication::processEvents();
        QVERIFY(window->isVisible());
        QVERIFY(VisibleWindows<TLxzj>().isEmpty());
        // √ replaces the earlier X, so question 1 now records A.
        QVERIFY(press(window, {"√"}));
        QCOMPARE(recorded(1).da, QStringLiteral("A"));
    }
};

DRIVETEST_TEST_MAIN(TestPracticeWindow)
#include "tst_practice_window.moc"
