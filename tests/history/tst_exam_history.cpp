/*
 * Drives the trainer's real exam, result, review, answer-sheet and practice windows against a
 * fixture bank, then queries the learner's history database directly to check what was written.
 * Each test starts a fresh bank in init, which also opens the learner store beside it, and stops
 * it in cleanup. The helpers scalar and text read one aliased column from the first row of a query
 * on the current learner connection, so every SQL here must name its result n or t. handIn makes
 * the learner's two clicks in the order the exam window needs: the hand-in button, then the
 * confirmation window it opens.
 */
#include "core/Query.h"
#include "exam/AnswerSheet.h"
#include "exam/ExamRules.h"
#include "exam/ExamSession.h"
#include "exam/F_Exam4.h"
#include "exam/F_Exerc1.h"
#include "exam/F_ckbcct.h"
#include "exam/F_ckdtk.h"
#include "exam/F_ksqr.h"
#include "exam/F_mnks.h"
#include "exam/F_xxts.h"
#include "history/History.h"
#include "history/LearnerStore.h"
#include "practice/PracticeRun.h"
#include "support/BankWorld.h"
#include "support/ExamSitting.h"
#include "support/TestSupport.h"
#include "support/WriteLock.h"
#include "ui/Ticker.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

// What the learner's history keeps of mock exams and practice runs sat through the real windows.
class TestExamHistory : public QObject, BankWorld
{
    Q_OBJECT

  private:
    static void handIn(Tmnks *exam)
    {
        // Button7 only opens the confirmation window. The paper ends when that window's Button1 is
        // clicked, which the time-out test relies on by keeping the confirmation open.
        QTest::mouseClick(exam->Button7, Qt::LeftButton);
        QTest::mouseClick(forms::ksqr->Button1, Qt::LeftButton);
    }
    static qint64 scalar(const QString &sql)
    {
        // Needs an open learner store, and reads only the first row's column aliased n.
        Query query(&Learner()->connection());
        query.setSql(sql);
        query.open();
        return query.asInteger(QStringLiteral("n"));
    }
    static QString text(const QString &sql)
    {
        // Same as scalar, but reads the column aliased t as text, which suits single-row checks
        // joined with || or group_concat.
        Query query(&Learner()->connection());
        query.setSql(sql);
        query.open();
        return query.asString(QStringLiteral("t"));
    }

  private slots:
    // With manual ticking, exam time moves only when a test calls TickAllForTests or sets the time
    // left, so timings and the time-out are exact.
    void initTestCase() { Ticker::SetManualForTests(true); }

    void init()
    {
        // History is reset before the bank and its store come up, so no state History kept from an
        // earlier test reaches this one.
        History::ResetForTests();
        StartBank(&FixtureBank::fillFullPapers); // the data module opens the store beside the bank
        // Every later query goes through Learner(), so a store that failed to open stops the test
        // here.
        QVERIFY(Learner());
    }

    void cleanup() { StopBank(); }

    void a_random_paper_is_recorded_with_its_answers_and_categories()
    {
        // Questions 1 to 4 are answered wrong, right, right, right, and question 41 is answered
        // right below. Of the paper's 50 questions, that leaves 4 right, 1 wrong and 45
        // unanswered.
        Tmnks *exam = StartRandomExam(true);
        const QString examId = exam->session->id();
        AnswerShownQuestion(exam, false);
        for (int n = 2; n <= 4; ++n) {
            QTest::mouseClick(exam->btnNext, Qt::LeftButton);
            AnswerShownQuestion(exam, true);
        }
        // A multiple-choice answer built letter by letter is one answer, as it finally stood.
        exam->StringGrid1Click(ExamRules::RowOfQuestion(4, 41), ExamRules::ColumnOfQuestion(4, 41));
        // Subtype 3 is the multiple-choice kind. Checking it makes sure the length(given) > 1
        // query at the end finds this answer.
        QCOMPARE(exam->session->current().subType, 3);
        AnswerShownQuestion(exam, true);
        handIn(exam); // question 41 is on display and never left
        QVERIFY(forms::xxts && forms::xxts->isVisible());

        QCOMPARE(scalar(QStringLiteral("SELECT count(*) AS n FROM exams")), 1);
        // All columns are joined into one string. ifnull is needed because SQLite's || yields NULL
        // if any part is NULL, and a random paper has no set number. Expected: kind 4, licence C1,
        // subject 4, score 8 for 4 right, not passed, 4 right, 1 wrong, 45 unanswered, ended by
        // hand-in.
        QCOMPARE(text(QStringLiteral(
                     "SELECT id || '|' || kind || '|' || licence || '|' || subject || '|' || "
                     "ifnull(setNo, '-') || '|' || score || '|' || passed || '|' || rightCount || '|' "
                     "|| wrongCount || '|' || unansweredCount || '|' || endedBy AS t FROM exams")),
                 examId + QStringLiteral("|4|C1|4|-|8|0|4|1|45|hand-in"));
        // All five answered questions fall in category 31, giving a single row with 4 right and 1
        // wrong.
        QCOMPARE(
            text(QStringLiteral("SELECT group_concat(sortId || ':' || rightCount || '/' || wrongCount) AS t "
                                "FROM exam_categories WHERE examId = '%1'")
                     .arg(examId)),
            QStringLiteral("31:4/1"));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) AS n FROM answers")), 5);
        // Each of the five answers carries this exam's id and the paper's licence, subject and
        // category, with source 'random'.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) AS n FROM answers WHERE examId = '%1' AND source = "
                                       "'random' AND licence = 'C1' AND subject = 4 AND sortId = 31")
                            .arg(examId)),
                 5);
        QCOMPARE(scalar(QStringLiteral("SELECT sum(correct) AS n FROM answers")), 4);
        // Only the multiple-choice answer has more than one character. It is stored whole and
        // equals the correct letters.
        QCOMPARE(text(QStringLiteral("SELECT given AS t FROM answers WHERE length(given) > 1")),
                 exam->session->current().correct);
    }

    void the_result_counts_and_opens_the_papers_wrong_questions_and_its_sheet()
    {
        Tmnks *exam = StartRandomExam(true);
        QCOMPARE(exam->session->current().subType, 1);
        AnswerShownQuestion(exam, false);
        QTest::mouseClick(exam->btnNext, Qt::LeftButton);
        AnswerShownQuestion(exam, true);
        // A paper lasts 1800 seconds, so 1046 left means 754 used. That is 12 minutes 34 seconds,
        // as the counts label shows.
        exam->session->setTimeLeft(1800 - 754);
        handIn(exam);
        QPointer<Txxts> result = forms::xxts;
        // One right answer gives 2 points, the same rate as the score of 8 for 4 right in the
        // first test.
        QCOMPARE(result->lbksfs->text(), QStringLiteral("2 分"));
        // 1 right, 1 wrong and 48 unanswered add up to the paper's 50 questions.
        QCOMPARE(result->lblCounts->text(),
                 QStringLiteral("答对 1 题　答错 1 题　未答 48 题　用时 12分34秒"));

        QTest::mouseClick(result->btnReview, Qt::LeftButton);
        QPointer<Tckbcct> review = forms::ckbcct;
        QVERIFY(review && review->isVisible());
        // The review lists the 49 questions not answered right: the 1 wrong plus the 48
        // unanswered.
        QCOMPARE(review->lbl1->text(), QStringLiteral("共【49】题"));
        QCOMPARE(review->lblGiven->text(), QStringLiteral("试卷第 1 题　你的答案：X　正确答案：√"));
        QVERIFY(!review->lblInfo->text().isEmpty()); // the explanation
        // A new paper started meanwhile changes nothing in the review of this one.
        bank->execute(QStringLiteral("DELETE FROM notes"));
        QTest::mouseClick(review->btnNext, Qt::LeftButton);
        // Question 2 was answered right, so the next step skips from question 1 to question 3.
        QCOMPARE(review->lblGiven->text(), QStringLiteral("试卷第 3 题　你的答案：未答　正确答案：√"));
        // The label's accessible name follows its text, so assistive tools read the same line that
        // is shown.
        QCOMPARE(AccessibleName(review->lblGiven), review->lblGiven->text());
        QTest::mouseClick(review->btnReturn, Qt::LeftButton);
        // QTRY_VERIFY waits until the QPointer is cleared, which happens once the review window
        // has been deleted.
        QTRY_VERIFY(!review);
        // Returning closes only the review; the result window stays shown.
        QVERIFY(result && result->isVisible());
    }

    void the_sheet_of_an_ended_exam_shows_right_and_wrong_at_a_glance()
    {
        Tmnks *exam = StartRandomExam(true);
        AnswerShownQuestion(exam, false);
        QTest::mouseClick(exam->btnNext, Qt::LeftButton);
        AnswerShownQuestion(exam, true);
        handIn(exam);
        QTest::mouseClick(forms::xxts->btnSheet, Qt::LeftButton);
        QPointer<Tckdtk> sheet = forms::ckdtk;
        QVERIFY(sheet && sheet->isVisible());
        // Question 1 was answered wrong, question 2 right, and question 3 never.
        QCOMPARE(sheet->MarkOf(1), Tckdtk::Mark::Wrong);
        QCOMPARE(sheet->MarkOf(2), Tckdtk::Mark::Right);
        QCOMPARE(sheet->MarkOf(3), Tckdtk::Mark::Unanswered);
        AnswerSheet *grid = sheet->StringGrid1;
        QCOMPARE(grid->ColourOf(0, 0), QColor(0xff, 0, 0)); // the exam sheet's red for a wrong answer
        // A right answer is drawn in this green, and an unanswered cell in black.
        QCOMPARE(grid->ColourOf(0, 1), QColor(0x1b, 0x7f, 0x2a));
        QCOMPARE(grid->ColourOf(0, 2), QColor(Qt::black));
        // A cell shows the question number and, on a second line, the answer given. An unanswered
        // cell shows the number alone.
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("1\nX"));
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("2\n√"));
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("3"));
        // The 50 questions sit in a grid of 56 cells.
        QCOMPARE(grid->rowCount() * grid->columnCount(), 56);
        // Read only: a click changes nothing and opens nothing.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualItemRect(grid->item(0, 0)).center());
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("1\nX"));
        // Return closes the sheet and leaves the result window shown.
        PressKey(sheet, Qt::Key_Return);
        QTRY_VERIFY(!sheet);
        QVERIFY(forms::xxts && forms::xxts->isVisible());
    }

    void a_fixed_set_is_recorded_with_its_number_and_no_verdict()
    {
        Tmnks *exam = StartFixedSet(false, 0);
        AnswerShownQuestion(exam, true);
        handIn(exam);
        // This set is recorded as kind 1, licence A1, subject 1, set number 1. passed is NULL,
        // shown as '-', because a set gets no verdict, and one right answer scores 1.
        QCOMPARE(
            text(QStringLiteral("SELECT kind || '|' || licence || '|' || subject || '|' || setNo || '|' || "
                                "ifnull(passed, '-') || '|' || score AS t FROM exams")),
            QStringLiteral("1|A1|1|1|-|1"));
        // An answer from a set carries source 'set', and the single answer given is the correct
        // one.
        QCOMPARE(text(QStringLiteral("SELECT source || given AS t FROM answers")),
                 QStringLiteral("set") + exam->session->current().correct);
    }

    void a_time_out_with_the_confirmation_open_is_recorded_once()
    {
        Tmnks *exam = StartRandomExam(true);
        AnswerShownQuestion(exam, true);
        QTest::mouseClick(exam->Button7, Qt::LeftButton);
        QPointer<Tksqr> confirm = forms::ksqr;
        // With one second left, a single tick ends the paper by time-out while the confirmation is
        // still open.
        exam->session->setTimeLeft(1);
        Ticker::TickAllForTests();
        QVERIFY(exam->session->ended());
        QTest::mouseClick(confirm->Button1, Qt::LeftButton); // the open confirmation hands in nothing more
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) AS n FROM exams")), 1);
        // A time-out counts the whole 1800 seconds as used.
        QCOMPARE(text(QStringLiteral("SELECT endedBy || '|' || secondsUsed AS t FROM exams")),
                 QStringLiteral("time-out|1800"));
        // Only the one answer given is stored; the late confirmation adds no second copy.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) AS n FROM answers")), 1);
    }

    void a_locked_history_loses_neither_the_result_nor_the_exam()
    {
        Tmnks *exam = StartRandomExam(true);
        AnswerShownQuestion(exam, false);
        {
            // WriteLock keeps the learner file locked for this block, so every history write
            // inside it fails.
            WriteLock lock(Learner()->connection().path(), Learner()->connection());
            handIn(exam);
            // The exam's own result comes first and complete.
            QVERIFY(forms::xxts && forms::xxts->isVisible());
            QCOMPARE(forms::xxts->lbksfs->text(), QStringLiteral("0 分"));
            // The bank's wrong-question flag is written even though the history could not be.
            QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign=1")), 1);
            // Exactly one message is shown for the failed history write, and its text contains a
            // fixed phrase.
            QCOMPARE(messages->requests().size(), 1);
            QVERIFY2(messages->texts()[0].contains(QStringLiteral("学习记录")),
                     qPrintable(messages->texts()[0]));
        }
        // Releasing the lock writes nothing by itself; the exam waits for the next history write.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) AS n FROM exams")), 0);
        // The next write of the run brings the exam and its answer in first.
        Tsxlxst *practice = PracticeRun::open(21);
        // This practice answer is the next write. The held-back exam and its answer are written
        // before it.
        QVERIFY(PracticeRun::press(practice, {QStringLiteral("√")}));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) AS n FROM exams")), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) AS n FROM answers WHERE examId IS NOT NULL")), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) AS n FROM answers WHERE source = 'practice'")), 1);
        // The delayed write succeeds without a second message.
        QCOMPARE(messages->requests().size(), 1);
    }

    void practice_answers_are_recorded_as_given()
    {
        // PracticeExamType is global state. It is set for this run and put back to 1 at the end.
        PracticeExamType = 3;
        Tsxlxst *practice = PracticeRun::open(31);
        int judge = 0, multi = 0;
        // Walks at most 50 questions, stopping once it has the first true-or-false question
        // (subtype 1) and the first multiple-choice question (subtype 3).
        for (int n = 1; n <= 50 && (!judge || !multi); ++n) {
            PracticeRun::go(practice, n);
            if (PracticeSubType == 1 && !judge) judge = n;
            if (PracticeSubType == 3 && !multi) multi = n;
        }
        PracticeRun::go(practice, judge);
        // Two presses on a true-or-false question store two answers. The expected result below
        // shows √ stored as A, right, and X as B, wrong.
        QVERIFY(PracticeRun::press(practice, {QStringLiteral("√"), QStringLiteral("X")})); // two answers
        PracticeRun::go(practice, multi);
        QVERIFY(
            PracticeRun::press(practice, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D")}));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) AS n FROM answers")),
                 2); // the ticks are not done yet
        // Leaving the multiple-choice question writes its pressed letters, ABD, as one right
        // answer, which makes the third row.
        PracticeRun::go(practice, judge);
        QCOMPARE(
            text(QStringLiteral("SELECT group_concat(given || correct, ',') AS t FROM answers ORDER BY at")),
            QStringLiteral("A1,B0,ABD1"));
        // Practice answers have no exam id but carry the licence, subject and category of the
        // question.
        QCOMPARE(
            scalar(QStringLiteral("SELECT count(*) AS n FROM answers WHERE source = 'practice' AND licence = "
                                  "'C1' AND subject = 4 AND sortId = 31 AND examId IS NULL")),
            3);
        PracticeExamType = 1;
    }

    void the_history_outlives_a_new_bank()
    {
        Tmnks *exam = StartRandomExam(true);
        AnswerShownQuestion(exam, true);
        handIn(exam);
        // The windows and the data module go first, which closes the bank and the learner store
        // before the bank file is replaced.
        DeleteAllWindows();
        ado.reset();

        // The school hands out a new Exam.db: the old one goes, the new one takes its place.
        FixtureBank other;
        other.fillStandard();
        QVERIFY(QFile::remove(bank->databasePath()));
        QVERIFY(QFile::copy(other.databasePath(), bank->databasePath()));
        // A new data module reopens the replaced bank and, beside it, the same learner file.
        ado = std::make_unique<Tado>();
        QVERIFY(ado->UniConn.isOpen());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) AS n FROM exams")), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) AS n FROM answers")), 1);
        // No second learner file appears in the bank folder.
        QCOMPARE(QDir(bank->folder()).entryList({QStringLiteral("Learner.db")}).size(), 1);
    }
};

DRIVETEST_TEST_MAIN(TestExamHistory)
#include "tst_exam_history.moc"
