/*
 * Drives the exam windows as a learner would, against a fixture bank whose papers are full, with
 * the ticker in manual mode so the exam clock and the prompt countdown move only when a test calls
 * TickAllForTests. Each test gets a freshly filled bank in init and stops it in cleanup, so notes,
 * subject marks and open windows never carry over between tests. Tests open the exam through
 * StartRandomExam or StartFixedSet, then act with mouse clicks and key presses. They check widget
 * texts, the session's state, rows in notes and subject, the prompt, confirmation and result
 * windows reached through forms:: pointers, and the messages recorded by the support layer.
 */
#include "exam/AnswerSheet.h"
#include "exam/ExamSession.h"
#include "exam/F_Exam1.h"
#include "exam/F_Exam4.h"
#include "exam/F_Exerc1.h"
#include "exam/F_ctts.h"
#include "exam/F_exerc4.h"
#include "exam/F_ksqr.h"
#include "exam/F_mnks.h"
#include "exam/F_xxts.h"
#include "support/BankWorld.h"
#include "support/ExamSitting.h"
#include "support/TestSupport.h"
#include "support/WriteLock.h"
#include "ui/PictureBox.h"
#include "ui/Ticker.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

// A mock exam as a learner sits it: start screens, answering, moving, the sheet, the clock, the prompt,
// hand-in and the result, on a bank whose papers are full.
class TestExamWindow : public QObject, BankWorld
{
    Q_OBJECT

  private:
    // Returns "1" when the note with this noteId holds the stored answer 'A' and "0" otherwise, as
    // text so it compares directly with a literal.
    QString noteAnswer(int noteId)
    {
        return QString::number(bank->scalar(
            QStringLiteral("SELECT count(*) AS n FROM notes WHERE noteId=%1 AND da='A'").arg(noteId)));
    }
    // Clicks the centre of the cell through the viewport, so the click takes the same mouse path
    // as a learner's. The tests rely on question = row × columns + column + 1. On the 10-column
    // sheet, (4, 1) is 4×10+1+1 = 42. On the 7-column sheet, (5, 5) is 5×7+5+1 = 41.
    void clickCell(Tmnks *exam, int row, int column)
    {
        AnswerSheet *sheet = exam->StringGrid1;
        const QRect cell = sheet->visualRect(sheet->model()->index(row, column));
        QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, cell.center());
    }

  private slots:
    // Manual mode makes every countdown advance one second per TickAllForTests, so the clock texts
    // checked below are exact and do not depend on wall time.
    void initTestCase() { Ticker::SetManualForTests(true); }

    // The bank is rebuilt for every test, so papers drawn or notes written by one test never reach
    // the next.
    void init() { StartBank(&FixtureBank::fillFullPapers); }

    void cleanup() { StopBank(); }

    void start_screen_empties_notes_and_cancel_leaves_them_empty()
    {
        // A leftover note is inserted before the start screen exists, so the count below shows
        // that building the start screen is what empties notes.
        bank->execute(QStringLiteral("INSERT INTO notes (subid, answer, da) VALUES (1, 'A', 'A')"));
        auto *start = new TExam1();
        // The notes are already empty after construction alone, before the screen is shown.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM notes")), 0);
        start->show();
        // Cancelling returns without creating an exam window, so forms::mnks stays null and the
        // notes stay empty.
        QTest::mouseClick(start->btnReturn, Qt::LeftButton);
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM notes")), 0);
        QVERIFY(!forms::mnks);
    }

    void random_papers_open_the_exam_window_set_up_for_their_kind_data()
    {
        // Subject one uses kind 3, 100 questions, 45 minutes and a 10-column sheet (10 full rows).
        // Subject four uses kind 4, 50 questions, 30 minutes and 7 columns (8 rows, the last six
        // cells empty).
        QTest::addColumn<bool>("subject4");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<int>("columns");
        QTest::newRow("subject1") << false << 3 << 100 << "45:00" << 10;
        QTest::newRow("subject4") << true << 4 << 50 << "30:00" << 7;
    }
    void random_papers_open_the_exam_window_set_up_for_their_kind()
    {
        QFETCH(bool, subject4);
        QFETCH(int, kind);
        QFETCH(int, questions);
        QFETCH(QString, clock);
        QFETCH(int, columns);
        Tmnks *exam = StartRandomExam(subject4, QStringLiteral("A2"));
        QVERIFY(exam && exam->isVisible());
        QCOMPARE(exam->ExamKind, kind);
        QCOMPARE(exam->LB_cx->text(), QStringLiteral("考试车型：A2"));
        QCOMPARE(exam->lblExamInfo->text(),
                 subject4 ? QStringLiteral("科目四理论") : QStringLiteral("科目一理论"));
        QCOMPARE(exam->session->questionCount(), questions);
        QCOMPARE(exam->lblTime->text(), clock);
        QCOMPARE(exam->StringGrid1->columnCount(), columns);
        // The show-answers box is hidden for random papers; fixed sets show it.
        QVERIFY(!exam->chkAnswer->isVisible());
        // Notes hold every question plus one closing row of subid 5000 at noteId questions+1. That
        // is noteId 101 for subject one and 51 for subject four.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM notes")), questions + 1);
        QCOMPARE(
            bank->scalar(QStringLiteral("SELECT subid AS n FROM notes WHERE noteId=%1").arg(questions + 1)),
            5000);
        QCOMPARE(exam->lblSubTitle->text().left(2), QStringLiteral("1、"));
        // On question 1 there is nothing before it, so Prior starts disabled.
        QVERIFY(!exam->btnPrior->isEnabled());
        // A full paper opens without asking the message layer for anything.
        QVERIFY(messages->requests().isEmpty());
    }

    void answering_moving_and_the_sheet()
    {
        Tmnks *exam = StartRandomExam(false);
        // Question 1 is true/false (answer A): only the √ and X buttons, no option lines.
        QCOMPARE(exam->btnOptA->text(), QStringLiteral("√"));
        QVERIFY(exam->btnOptC->isHidden() && exam->lblOptA->text().isEmpty());
        QTest::mouseClick(exam->btnOptA, Qt::LeftButton);
        QCOMPARE(exam->lblAnswer->text(), QStringLiteral("√"));
        // The choice is written to notes at once, not on leaving the question.
        QCOMPARE(noteAnswer(1), QStringLiteral("1"));
        QVERIFY(exam->btnOptB->isEnabled());              // still changeable until left
        QTest::mouseClick(exam->btnOptB, Qt::LeftButton); // now wrong
        QTest::mouseClick(exam->btnNext, Qt::LeftButton);
        QCOMPARE(exam->session->currentNo(), 2);
        // Leaving question 1 with B stored, where A is right, opens one prompt.
        QCOMPARE(VisibleWindows<Tctts>().size(), 1); // leaving a wrong answer prompts
        // A sheet cell holds the question number and the mark separated by "\n\r"; a wrong answer
        // paints it red.
        QCOMPARE(exam->StringGrid1->item(0, 0)->text(), QStringLiteral("1\n\rX"));
        QCOMPARE(exam->StringGrid1->ColourOf(0, 0), QColor(0xff, 0, 0));
        QCOMPARE(exam->StringGrid1->currentColumn(), 1);

        // Back to question 1: the stored answer shows and is locked; leaving it prompts again.
        QTest::mouseClick(exam->btnPrior, Qt::LeftButton);
        QCOMPARE(exam->lblAnswer->text(), QStringLiteral("X"));
        QVERIFY(!exam->btnOptA->isEnabled() && !exam->btnOptB->isEnabled());
        // Leaving question 1 again with its wrong answer opens a second prompt, so the prompt
        // fires on every leave, not only the first.
        clickCell(exam, 4, 1); // question 42 by the sheet
        QCOMPARE(exam->session->currentNo(), 42);
        QCOMPARE(VisibleWindows<Tctts>().size(), 2);
        // A single-choice question: letters and option lines.
        QCOMPARE(exam->btnOptC->text(), QStringLiteral("C"));
        QCOMPARE(exam->lblOptC->text(), QStringLiteral("C、选项丙"));
        QCOMPARE(exam->lblSubInfo->text(), QStringLiteral("单选题，选择后跳转下一题"));
        // (9, 9) is the last cell, question 100, so Next is disabled there.
        clickCell(exam, 9, 9);
        QCOMPARE(exam->session->currentNo(), 100);
        QVERIFY(!exam->btnNext->isEnabled());
    }

    void multiple_choice_by_buttons_and_ticks()
    {
        Tmnks *exam = StartRandomExam(true);
        clickCell(exam, 5, 5); // question 41: multiple choice, answer ABD
        QCOMPARE(exam->session->current().subType, 3);
        QVERIFY(exam->chkOptA->isVisible());
        // On a multiple-choice question the letter buttons toggle the tick boxes. The answer is
        // built in letter order, not click order, so D then A gives "AD".
        QTest::mouseClick(exam->btnOptD, Qt::LeftButton);
        QTest::mouseClick(exam->btnOptA, Qt::LeftButton);
        QVERIFY(exam->chkOptD->isChecked() && exam->chkOptA->isChecked());
        QCOMPARE(exam->lblAnswer->text(), QStringLiteral("AD"));
        QTest::mouseClick(exam->chkOptB, Qt::LeftButton); // the learner's own tick
        QCOMPARE(exam->lblAnswer->text(), QStringLiteral("ABD"));
        // Ticks store the answer just as buttons do.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM notes WHERE noteId=41 AND da='ABD'")),
                 1);
        // Clearing every tick leaves the question unanswered and open again on the next visit.
        for (QCheckBox *box : {exam->chkOptA, exam->chkOptB, exam->chkOptD})
            QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(exam->lblAnswer->text(), QString());
        QTest::mouseClick(exam->btnNext, Qt::LeftButton);
        QTest::mouseClick(exam->btnPrior, Qt::LeftButton);
        // An answer cleared back to empty leaves the question editable after leaving and
        // returning. It is not counted as wrong, so no prompt opens.
        QVERIFY(exam->btnOptA->isEnabled() && exam->chkOptA->isEnabled());
        QCOMPARE(VisibleWindows<Tctts>().size(), 0);

        // The six empty cells of the 50-question sheet run only the leave step.
        clickCell(exam, 7, 3);
        // (7, 3) would be question 53 on the 7-column sheet, beyond the 50 questions, so the
        // current question stays 41.
        QCOMPARE(exam->session->currentNo(), 41);
        // (7, 0) is 7×7+0+1 = 50, the last real question.
        clickCell(exam, 7, 0);
        QCOMPARE(exam->session->currentNo(), 50);
    }

    void sheet_turns_red_only_after_a_button_answer()
    {
        Tmnks *exam = StartRandomExam(true);
        clickCell(exam, 5, 5);                            // multiple choice
        // Answer C is wrong here, because the answer key for this question is ABD.
        QTest::mouseClick(exam->chkOptC, Qt::LeftButton); // a wrong answer by tick only
        QTest::mouseClick(exam->btnNext, Qt::LeftButton);
        // A tick-only answer does not switch sheet marking on, so the wrong cell stays black.
        QVERIFY(!exam->session->sheetMarking());
        QCOMPARE(exam->StringGrid1->ColourOf(5, 5), QColor(Qt::black));
        // Answering the shown question by button turns marking on, and the earlier wrong cell at
        // (5, 5) is repainted red.
        AnswerShownQuestion(exam, true);
        QVERIFY(exam->session->sheetMarking());
        QCOMPARE(exam->StringGrid1->ColourOf(5, 5), QColor(0xff, 0, 0));
    }

    void fixed_sets_show_answers_and_their_titles_data()
    {
        QTest::addColumn<bool>("subject4");
        QTest::addColumn<int>("setIndex");
        QTest::addColumn<QString>("title");
        // The point keeps the row in x and the column in y. (6, 0) is question 61 on the 10-column
        // sheet and (4, 1) is question 30 on the 7-column sheet.
        QTest::addColumn<QPoint>("singleChoiceCell"); // row, column of a single-choice question
        // setIndex counts from 0 while the title counts from 1.
        QTest::newRow("subject1_set1") << false << 0 << "科目一理论（第1套）" << QPoint(6, 0);
        QTest::newRow("subject4_set3") << true << 2 << "科目四理论（第3套）" << QPoint(4, 1);
    }
    void fixed_sets_show_answers_and_their_titles()
    {
        QFETCH(bool, subject4);
        QFETCH(int, setIndex);
        QFETCH(QString, title);
        QFETCH(QPoint, singleChoiceCell);
        bank->execute(QStringLiteral("UPDATE subject SET sybz=13 WHERE sybz=11"));
        Tmnks *exam = StartFixedSet(subject4, setIndex);
        QVERIFY(exam);
        QCOMPARE(exam->lblExamInfo->text(), title);
        // Fixed sets use kind 1 for subject one and 2 for subject four, unlike random papers' 3
        // and 4.
        QCOMPARE(exam->ExamKind, subject4 ? 2 : 1);
        QCOMPARE(exam->session->questionCount(), subject4 ? 50 : 100);
        QVERIFY(exam->chkAnswer->isVisible());
        QCOMPARE(exam->LB_cx->text(), QStringLiteral("考试车型：A1"));
        clickCell(exam, singleChoiceCell.x(), singleChoiceCell.y()); // answer C
        // The click lands 8 pixels in at mid-height, on the indicator, rather than at the widget
        // centre, which may lie past the label.
        QTest::mouseClick(exam->chkAnswer, Qt::LeftButton, {}, QPoint(8, exam->chkAnswer->height() / 2));
        // Show-answers mode marks the right option, C, with a tick and a red style, and leaves the
        // others plain.
        QVERIFY(exam->lblOptC->text().endsWith(QStringLiteral("√")));
        QVERIFY(exam->lblOptC->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(!exam->lblOptA->text().endsWith(QStringLiteral("√")));
        // Hand-in switches the mode off but keeps the tick.
        QTest::mouseClick(exam->Button7, Qt::LeftButton);
        QVERIFY(!exam->FShowAnswers && exam->chkAnswer->isChecked());
    }

    void a_random_exam_to_its_result()
    {
        Tmnks *exam = StartRandomExam(true);
        for (int n = 1; n <= 50; ++n) {
            // Questions 1 to 5 are wrong and 6 to 50 are right. On a 50-question paper that is 45
            // × 2 = 90 points, with five prompts from leaving the wrong ones.
            AnswerShownQuestion(exam, n > 5); // questions 1-5 wrong, 45 right
            if (n < 50) QTest::mouseClick(exam->btnNext, Qt::LeftButton);
        }
        QCOMPARE(VisibleWindows<Tctts>().size(), 5);
        QTest::mouseClick(exam->Button7, Qt::LeftButton);
        QPointer<Tksqr> confirm = forms::ksqr;
        // The confirmation shows the score (90), the wrong count (5) and the unanswered count (0).
        QCOMPARE(confirm->lbl1->text(), QStringLiteral("90"));
        QCOMPARE(confirm->lbl2->text(), QStringLiteral("5"));
        QCOMPARE(confirm->lbl3->text(), QStringLiteral("0"));
        // Keypad 0 confirms the hand-in. The confirmation window is then destroyed, which the
        // QPointer observes as null.
        PressKey(confirm, Qt::Key_0, Qt::KeypadModifier);
        QTRY_VERIFY(!confirm);
        QPointer<Txxts> result = forms::xxts;
        QVERIFY(result && result->isVisible());
        QVERIFY(!exam->isVisible());
        QCOMPARE(result->lbksfs->text(), QStringLiteral("90 分"));
        QCOMPARE(result->lb_tsxx->text(), QStringLiteral("您的本次模拟考试成绩为："));
        QCOMPARE(result->lb_ksjg->text(), QStringLiteral("恭喜您，考试合格！！"));
        // Only the five wrongly answered questions are marked in subject.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign=1")), 5);
        // Held as a QPointer to show that closing the result with Return also destroys the exam
        // window.
        QPointer<Tmnks> released = exam;
        PressKey(result, Qt::Key_Return);
        QTRY_VERIFY(!result);
        QTRY_VERIFY(!released);
    }

    void confirmation_goes_back_and_a_fixed_set_marks_nothing()
    {
        Tmnks *exam = StartFixedSet(false, 0);
        AnswerShownQuestion(exam, false);
        QTest::mouseClick(exam->Button7, Qt::LeftButton);
        QPointer<Tksqr> confirm = forms::ksqr;
        // Keypad period cancels: the confirmation closes and the exam carries on unended.
        PressKey(confirm, Qt::Key_Period, Qt::KeypadModifier);
        QTRY_VERIFY(!confirm);
        QVERIFY(exam->isVisible() && !exam->session->ended());
        QTest::mouseClick(exam->Button7, Qt::LeftButton);
        // Only one question was answered, so 99 of the 100 are unanswered.
        QCOMPARE(forms::ksqr->lbl3->text(), QStringLiteral("99"));
        QTest::mouseClick(forms::ksqr->Button1, Qt::LeftButton);
        // A fixed set reports a study score instead of an exam result. Its one wrong answer gives
        // 0 points, it shows no pass line, and it marks no subject.
        QCOMPARE(forms::xxts->lb_tsxx->text(), QStringLiteral("您的本次学习成绩为："));
        QCOMPARE(forms::xxts->lbksfs->text(), QStringLiteral("0 分"));
        QVERIFY(forms::xxts->lb_ksjg->isHidden());
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign>0")), 0);
    }

    void the_clock_counts_down_and_time_out_ends_the_exam_once()
    {
        Tmnks *exam = StartRandomExam(true);
        // One tick takes the 30:00 of subject four to 29:59.
        Ticker::TickAllForTests();
        QCOMPARE(exam->lblTime->text(), QStringLiteral("29:59"));
        AnswerShownQuestion(exam, false);
        QTest::mouseClick(exam->btnNext, Qt::LeftButton); // a prompt opens
        QPointer<Tctts> prompt = forms::ctts;
        QTest::mouseClick(exam->Button7, Qt::LeftButton); // and the confirmation
        QPointer<Tksqr> confirm = forms::ksqr;
        // From 2 seconds left, one tick shows 0:01 and the next reaches 0:00. The exam ends there,
        // with exactly one time-up message while the prompt and the confirmation are still open.
        exam->session->setTimeLeft(2); // skip ahead to the last seconds
        Ticker::TickAllForTests();
        QCOMPARE(exam->lblTime->text(), QStringLiteral("0:01"));
        Ticker::TickAllForTests();
        QCOMPARE(messages->texts().count(QStringLiteral("时间到！")), 1);
        QCOMPARE(VisibleWindows<Txxts>().size(), 1);
        QCOMPARE(exam->lblTime->text(), QStringLiteral("0:00"));
        QVERIFY(exam->session->ended() && !exam->isVisible());
        // Time-out hands in like a confirmed hand-in, so the single wrong answer is marked.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign=1")), 1);

        // The confirmation left open can neither hand in again nor bring the exam back.
        QTest::mouseClick(confirm->Button1, Qt::LeftButton);
        QCOMPARE(VisibleWindows<Txxts>().size(), 1);
        QVERIFY(!exam->isVisible());
        // The prompt runs out without restarting the ended exam's clock.
        for (int i = 0; i < 12; ++i) Ticker::TickAllForTests();
        QTRY_VERIFY(!prompt);
        // Closing the prompt restarts Timer1 only for a running exam; here the exam has ended, so
        // Timer1 stays stopped.
        QVERIFY(!exam->Timer1->isActive());
        QCOMPARE(messages->texts().count(QStringLiteral("时间到！")), 1);
        QCOMPARE(VisibleWindows<Txxts>().size(), 1);
    }

    void the_prompt_counts_down_from_ten()
    {
        Tmnks *exam = StartRandomExam(false);
        AnswerShownQuestion(exam, false);
        QTest::mouseClick(exam->btnNext, Qt::LeftButton);
        QPointer<Tctts> prompt = forms::ctts;
        // The prompt shows the right answer and the true/false option texts, not the learner's
        // choice.
        QCOMPARE(prompt->lblAnswer->text(), QStringLiteral("A"));
        QCOMPARE(prompt->lblOptA->text(), QStringLiteral("A 正确"));
        QCOMPARE(prompt->lblOptB->text(), QStringLiteral("B 错误"));
        const qint64 first = bank->scalar(QStringLiteral("SELECT subid AS n FROM notes WHERE noteId=1"));
        // The fixture gives each question an explanation and title built from its subid, so the
        // test reads subid back from note 1.
        QCOMPARE(prompt->LblInfo->text(), QStringLiteral("解释%1").arg(first));
        QVERIFY(prompt->lblSubTitle->text().startsWith(QStringLiteral("1、第%1题").arg(first)));
        // The prompt's BT_xsks button is disabled until five ticks have passed.
        QVERIFY(!prompt->BT_xsks->isEnabled());
        Ticker::TickAllForTests();
        // After the first tick the countdown reads 9 seconds.
        QCOMPARE(prompt->LB_info->text(), QStringLiteral("页面将在 9 秒后自动关闭，回到考试状态"));
        for (int i = 2; i <= 5; ++i) Ticker::TickAllForTests();
        QVERIFY(prompt->BT_xsks->isEnabled());
        for (int i = 6; i <= 9; ++i) Ticker::TickAllForTests();
        // After nine ticks the prompt is still open; the tenth closes it.
        QVERIFY(prompt && prompt->isVisible());
        Ticker::TickAllForTests();
        QTRY_VERIFY(!prompt);
        // While the prompt is open the exam clock is paused, and it runs again once the prompt
        // closes.
        QVERIFY(exam->Timer1->isActive());
    }

    void tab_goes_round_the_whole_window_without_moving()
    {
        Tmnks *exam = StartRandomExam(false);
        // Question 2 has both Prior and Next enabled. As a true/false question, only the A and B
        // buttons take focus among the options.
        QTest::mouseClick(exam->btnNext, Qt::LeftButton); // question 2: every move is possible
        exam->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(exam));
        exam->btnOptA->setFocus();
        QList<QWidget *> visited;
        // The loop stops at the first widget seen twice, capped at 20 presses in case focus never
        // cycles.
        for (int i = 0; i < 20 && !visited.contains(QApplication::focusWidget()); ++i) {
            visited << QApplication::focusWidget();
            PressKey(exam, Qt::Key_Tab);
        }
        // Six widgets form the cycle. Tab only moves focus and never changes the question.
        QCOMPARE(visited, (QList<QWidget *>{exam->btnOptA, exam->btnOptB, exam->btnPrior, exam->btnNext,
                                            exam->Button7, exam->StringGrid1}));
        QCOMPARE(exam->session->currentNo(), 2);
        // Backtab from the first widget wraps to the sheet.
        PressKey(exam, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), exam->StringGrid1);
    }

    void keys_answer_move_and_hand_in()
    {
        Tmnks *exam = StartRandomExam(true); // 20 true/false (key A), 20 single (C), 10 multiple choice (ABD)
        exam->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(exam));
        exam->btnOptA->setFocus();
        // Digit 1 picks the first option, shown as √ on a true/false question.
        PressKey(exam, Qt::Key_1);
        QCOMPARE(exam->lblAnswer->text(), QStringLiteral("√"));
        PressKey(exam, Qt::Key_PageDown);
        QCOMPARE(exam->session->currentNo(), 2);
        QCOMPARE(VisibleWindows<Tctts>().size(), 0); // question 1 was right
        // Letter B picks the second option, X, which is wrong for question 2.
        PressKey(exam, Qt::Key_B);
        QCOMPARE(exam->lblAnswer->text(), QStringLiteral("X"));
        PressKey(exam, Qt::Key_Left);
        QCOMPARE(exam->session->currentNo(), 1);
        QCOMPARE(VisibleWindows<Tctts>().size(), 1); // question 2 was wrong
        // Right goes to question 2 and PageUp comes back, so question 1 is current again.
        PressKey(exam, Qt::Key_Right);
        PressKey(exam, Qt::Key_PageUp);
        QCOMPARE(exam->session->currentNo(), 1);

        // Multiple choice: each letter toggles its box.
        clickCell(exam, 5, 6); // question 42
        QCOMPARE(exam->session->currentNo(), 42);
        exam->btnNext->setFocus();
        // D and B tick their boxes, then 4 unticks D again, leaving "B".
        PressKey(exam, Qt::Key_D);
        PressKey(exam, Qt::Key_B);
        PressKey(exam, Qt::Key_4);
        QCOMPARE(exam->lblAnswer->text(), QStringLiteral("B"));

        // On the sheet only the arrows move; typed digits do nothing there.
        exam->StringGrid1->setFocus();
        PressKey(exam, Qt::Key_3);
        QCOMPARE(exam->session->currentNo(), 42);
        QCOMPARE(exam->lblAnswer->text(), QStringLiteral("B"));
        // With the sheet focused, an arrow moves one cell and so one question, from 42 to 43.
        PressKey(exam, Qt::Key_Right);
        QCOMPARE(exam->session->currentNo(), 43);

        // F12 asks to hand in and opens the confirmation.
        PressKey(exam, Qt::Key_F12);
        QVERIFY(forms::ksqr && forms::ksqr->isVisible());
    }

    void hand_in_on_a_locked_bank_keeps_the_exam_open()
    {
        Tmnks *exam = StartRandomExam(true);
        // Questions 1 and 2 are wrong and 3 to 10 are right, so 8 × 2 = 16 points, with 40
        // unanswered.
        for (int n = 1; n <= 10; ++n) {
            AnswerShownQuestion(exam, n > 2);
            QTest::mouseClick(exam->btnNext, Qt::LeftButton);
        }
        // Cleared so that the exact list below holds only what the hand-in reports.
        messages->clear();
        // WriteLock keeps the app's connection from writing to the bank file for as long as it
        // lives.
        auto lock = std::make_unique<WriteLock>(bank->databasePath(), ado->UniConn);
        QTest::mouseClick(exam->Button7, Qt::LeftButton);
        PressKey(forms::ksqr, Qt::Key_0, Qt::KeypadModifier);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral(
                                        "题库文件无法写入：题库正被其他程序占用，请检查磁盘空间后重新交卷")});
        // A failed hand-in leaves the exam running, with its clock, and opens no result.
        QVERIFY(exam->isVisible() && !exam->session->ended() && exam->Timer1->isActive());
        QVERIFY(VisibleWindows<Txxts>().isEmpty());
        // The answers already on the sheet are kept, for example question 3 as right.
        QCOMPARE(exam->StringGrid1->item(0, 2)->text(), QStringLiteral("3\n\r√"));

        // Time runs out while the bank is still locked: the same message, the exam still there.
        exam->session->setTimeLeft(1);
        Ticker::TickAllForTests();
        QCOMPARE(messages->texts().count(QStringLiteral("时间到！")), 1);
        QVERIFY(exam->isVisible() && VisibleWindows<Txxts>().isEmpty());

        // Once the lock is released, a fresh hand-in succeeds with the same 16 points, and the two
        // wrong answers are marked.
        lock.reset();
        QTest::mouseClick(exam->Button7, Qt::LeftButton);
        QCOMPARE(forms::ksqr->lbl1->text(), QStringLiteral("16"));
        QTest::mouseClick(forms::ksqr->Button1, Qt::LeftButton);
        QCOMPARE(VisibleWindows<Txxts>().size(), 1);
        QCOMPARE(forms::xxts->lbksfs->text(), QStringLiteral("16 分"));
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign=1")), 2);
    }

    void an_answer_is_shown_only_once_stored()
    {
        Tmnks *exam = StartRandomExam(true);
        // Forty presses of Next from question 1 reach question 41, the first multiple-choice
        // question.
        for (int n = 1; n < 41; ++n) QTest::mouseClick(exam->btnNext, Qt::LeftButton); // to a multiple choice
        auto lock = std::make_unique<WriteLock>(bank->databasePath(), ado->UniConn);
        // A choice the bank cannot store is rolled back: the answer text stays empty, the tick is
        // undone and the button stays usable. One message is shown.
        QTest::mouseClick(exam->btnOptA, Qt::LeftButton);
        QCOMPARE(messages->texts().size(), 1);
        QVERIFY(messages->texts()[0].startsWith(QStringLiteral("题库文件无法写入：")));
        QCOMPARE(exam->lblAnswer->text(), QString());
        QVERIFY(!exam->chkOptA->isChecked()); // the tick is taken back too
        QVERIFY(exam->btnOptA->isEnabled());
        lock.reset();
        QTest::mouseClick(exam->btnOptA, Qt::LeftButton);
        QCOMPARE(exam->lblAnswer->text(), QStringLiteral("A"));
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM notes WHERE noteId=41 AND da='A'")),
                 1);
    }

    void an_undrawable_question_keeps_window_and_position_together()
    {
        QFile broken(bank->folder() + QStringLiteral("/upload/broken.png"));
        QVERIFY(QDir(bank->folder()).mkpath(QStringLiteral("upload")));
        // 5000 bytes of 'x' make a file that exists but does not load as an image.
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write(QByteArray(5000, 'x')) == 5000);
        broken.close();
        Tmnks *exam = StartFixedSet(false, 0);
        // The notes are changed after the set has started; the tests below show each question
        // reflects its row as it stands when shown.
        bank->execute(QStringLiteral("UPDATE notes SET subpic='broken.png' WHERE noteId=2"));
        bank->execute(QStringLiteral("UPDATE notes SET subTitle='ZZ<b>' WHERE noteId=3"));
        bank->execute(QStringLiteral("UPDATE notes SET OptA='<img src=\"/etc/hostname\">' WHERE noteId=45"));
        QTest::mouseClick(exam->btnNext, Qt::LeftButton);
        QCOMPARE(exam->session->currentNo(), 2);
        // The picture box stays visible with no image and a placeholder note, and the question
        // still shows its number.
        QVERIFY(exam->Pic->isVisible() && exam->Pic->image().isNull());
        QCOMPARE(exam->Pic->note(), QStringLiteral("（图片无法显示）"));
        QVERIFY(exam->lblSubTitle->text().startsWith(QStringLiteral("2、")));
        QTest::mouseClick(exam->btnNext, Qt::LeftButton);
        QCOMPARE(exam->session->currentNo(), 3);
        // The unreadable title is replaced by a placeholder and reported through one message
        // request.
        QCOMPARE(exam->lblSubTitle->text(), QStringLiteral("3、（题目无法读取）"));
        QCOMPARE(messages->requests().size(), 1);
        // The question can still be answered, and the answer is stored under note 3.
        QTest::mouseClick(exam->btnOptB, Qt::LeftButton); // answered where it is shown
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM notes WHERE noteId=3 AND da='B'")),
                 1);
        QTest::mouseClick(exam->btnPrior, Qt::LeftButton);
        QTest::mouseClick(exam->btnNext, Qt::LeftButton);
        // Showing the same broken question again does not report it a second time.
        QCOMPARE(messages->requests().size(), 1); // reported once
        QTest::mouseClick(exam->btnNext, Qt::LeftButton);
        QCOMPARE(exam->session->currentNo(), 4);

        // Texts from the bank are shown as they are, never as markup.
        clickCell(exam, 4, 4);
        QCOMPARE(exam->lblOptA->textFormat(), Qt::PlainText);
        QCOMPARE(exam->lblOptA->text(), QStringLiteral("A、<img src=\"/etc/hostname\">"));
    }

    void a_double_click_on_the_sheet_leaves_once()
    {
        Tmnks *exam = StartRandomExam(false);
        AnswerShownQuestion(exam, false);
        AnswerSheet *sheet = exam->StringGrid1;
        const QPoint centre = sheet->visualRect(sheet->model()->index(0, 0)).center();
        // What a window system delivers for a double click: a click, then a press that is a double click.
        QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, centre);
        // The click and the double-click press together leave the question once, so only one
        // prompt opens.
        QTest::mouseDClick(sheet->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(VisibleWindows<Tctts>().size(), 1);
    }

    void a_short_paper_is_sat_as_it_is()
    {
        // Deleting these questions leaves 30 for a subject-one random paper.
        bank->execute(QStringLiteral("DELETE FROM subject WHERE subId > 1030 AND sortid=21"));
        Tmnks *exam = StartRandomExam(false);
        QCOMPARE(exam->session->questionCount(), 30);
        // A short paper is sat as it is, after one message saying how many questions it has.
        QCOMPARE(messages->requests().size(), 1);
        QVERIFY(messages->texts()[0].contains(QStringLiteral("只有 30 题")));
        // (3, 0) would be question 31, so its cell is blank.
        QCOMPARE(exam->StringGrid1->item(3, 0)->text(), QString()); // question 31 does not exist
        // (2, 9) is question 30, now the last, so Next is disabled.
        clickCell(exam, 2, 9);
        QVERIFY(!exam->btnNext->isEnabled());
        // (5, 5) would be question 56, beyond the paper, so question 30 stays current.
        clickCell(exam, 5, 5);
        QCOMPARE(exam->session->currentNo(), 30);
    }
};

DRIVETEST_TEST_MAIN(TestExamWindow)
#include "tst_exam_window.moc"
