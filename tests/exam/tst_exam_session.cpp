/*
 * Runs mock exams through ExamSession with no window, on a fixture bank that holds full papers.
 * begin() writes the paper, either a copied fixed set or a random C1 draw, then closes it and
 * starts a session of the requested kind. init gives each test a fresh bank and connection, and
 * cleanup drops them. The tests cover the score and the pass verdict, which moves off a question
 * raise signals, a write-locked bank that leaves both the answers and the exam intact, time-out,
 * the clock's phase on resume, and a question whose title cannot be read.
 */
#include "core/Codes.h"
#include "core/Connection.h"
#include "core/Errors.h"
#include "exam/ExamSession.h"
#include "exam/Paper.h"
#include "support/FixtureBank.h"
#include "support/TestSupport.h"
#include "support/WriteLock.h"
#include "ui/Ticker.h"

#include <QSignalSpy>

// A mock exam without a window: the paper, answering, leaving, the clock and hand-in with its verdict.
class TestExamSession : public QObject
{
    Q_OBJECT

  private:
    std::unique_ptr<FixtureBank> bank;
    std::unique_ptr<Connection> connection;

    std::unique_ptr<ExamSession> begin(int examKind)
    {
        // Set kinds copy stored set 1 or 11. Random kinds draw a C1 paper with ratio 1 for subject
        // one and 3 otherwise. In every case Paper::Close runs before the session is made.
        if (examKind == ExamKinds::Subject1Set)
            Paper::CopySet(*connection, 1);
        else if (examKind == ExamKinds::Subject4Set)
            Paper::CopySet(*connection, 11);
        else
            Paper::BuildRandom(*connection, QStringLiteral("C1"),
                               examKind == ExamKinds::Subject1Random ? 1 : 3);
        Paper::Close(*connection);
        auto session = std::make_unique<ExamSession>(*connection);
        session->begin(examKind);
        return session;
    }
    // Answers questions 1..count, the first `right` of them correctly, the others wrongly.
    static void answer(ExamSession &session, int count, int right)
    {
        for (int n = 1; n <= count; ++n) {
            session.show(n);
            const QString &correct = session.current().correct;
            // The wrong answer is A, or B when the correct answer is A, so it always differs from
            // the correct one.
            const QString wrong = correct == QStringLiteral("A") ? QStringLiteral("B") : QStringLiteral("A");
            session.storeAnswer(n <= right ? correct : wrong, true);
        }
    }
    qint64 marks()
    {
        // Counts the questions marked as wrong. After hand-in this equals the number answered
        // wrongly on judged papers and is 0 on fixed sets.
        return bank->scalar(QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign=1"));
    }

  private slots:
    void initTestCase() { Ticker::SetManualForTests(true); }

    void init()
    {
        bank = std::make_unique<FixtureBank>();
        bank->fillFullPapers();
        connection = std::make_unique<Connection>();
        QVERIFY(connection->open(bank->databasePath()));
    }

    void cleanup()
    {
        // The connection is dropped before the bank file it has open.
        connection.reset();
        bank.reset();
    }

    void hand_in_scores_and_judges_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("judged");
        QTest::addColumn<bool>("passed");
        // Kinds 3 and 4 are judged; kinds 1 and 2 are scored without a verdict, so passed stays
        // false. At 2 points a question, 45 right gives 90 and passes, while 44 right gives 88 and
        // fails.
        QTest::newRow("subject1_random_90_right_passes") << 3 << 90 << 90 << true << true;
        QTest::newRow("subject1_random_89_right_fails") << 3 << 89 << 89 << true << false;
        QTest::newRow("subject4_random_45_right_passes") << 4 << 45 << 90 << true << true;
        QTest::newRow("subject4_random_44_right_fails") << 4 << 44 << 88 << true << false;
        QTest::newRow("subject1_set_all_right_no_verdict") << 1 << 100 << 100 << false << false;
        QTest::newRow("subject4_set_none_right_no_verdict") << 2 << 0 << 0 << false << false;
    }
    void hand_in_scores_and_judges()
    {
        QFETCH(int, kind);
        QFETCH(int, right);
        QFETCH(int, score);
        QFETCH(bool, judged);
        QFETCH(bool, passed);
        auto session = begin(kind);
        const int count = session->questionCount();
        answer(*session, count, right);
        QSignalSpy ended(session.get(), &ExamSession::examEnded);
        const ExamSession::Result result = session->handIn();
        QCOMPARE(result.score, score);
        QCOMPARE(result.judged, judged);
        QCOMPARE(result.passed, passed);
        QCOMPARE(result.right, right);
        QCOMPARE(result.wrong, count - right);
        QCOMPARE(result.unanswered, 0);
        // Wrong answers are marked in the bank only when the paper is judged.
        QCOMPARE(marks(), judged ? count - right : 0);
        QVERIFY(session->ended() && !session->clock()->isActive());
        QCOMPARE(ended.size(), 1);
        // Ended once: a second hand-in changes nothing and says nothing.
        session->handIn();
        QCOMPARE(ended.size(), 1);
    }

    void leaving_reports_wrong_answers_only()
    {
        auto session = begin(ExamKinds::Subject4Random);
        QSignalSpy left(session.get(), &ExamSession::questionLeft);
        QSignalSpy wrong(session.get(), &ExamSession::wrongAnswerLeft);
        session->show(1);
        // Three moves leave questions 1, 2 and 2 again. Only question 2 was answered, and answered
        // wrongly, so wrongAnswerLeft fires once, with 2. Coming back to that question finds its
        // answer locked.
        session->moveTo(2); // unanswered
        answer(*session, 2, 1);
        session->moveTo(3); // question 2 answered wrongly
        session->moveTo(2); // right back to it: now locked
        QVERIFY(session->answerLocked());
        QCOMPARE(left.size(), 3);
        QCOMPARE(wrong.size(), 1);
        QCOMPARE(wrong[0][0].toInt(), 2);
    }

    void a_locked_bank_loses_neither_answer_nor_exam()
    {
        auto session = begin(ExamKinds::Subject1Random);
        answer(*session, 100, 80);
        session->show(1);
        {
            // While the lock is held, both storing and handing in throw DatabaseError. The stored
            // right answer stays, the clock keeps running and nothing is marked.
            WriteLock lock(bank->databasePath(), *connection);
            QVERIFY_THROWS_EXCEPTION(DatabaseError, session->storeAnswer(QStringLiteral("B"), true));
            QCOMPARE(session->current().given, session->current().correct); // still the stored answer
            QVERIFY_THROWS_EXCEPTION(DatabaseError, session->handIn());
            QVERIFY(!session->ended());
            QVERIFY(session->clock()->isActive());
            QCOMPARE(marks(), 0);
        }
        // The cause is gone: handing in again works and the answers are all there.
        const ExamSession::Result result = session->handIn();
        // 80 of the 100 answers were right, so the delayed hand-in scores 80 and marks 20.
        QCOMPARE(result.score, 80);
        QCOMPARE(marks(), 20);
    }

    void time_out_stops_the_clock_and_locks_the_answers()
    {
        auto session = begin(ExamKinds::Subject4Random);
        session->show(1);
        QSignalSpy timedOut(session.get(), &ExamSession::timedOut);
        // With two seconds left, the first tick leaves one and the second reaches zero, raising
        // timedOut once. The hand-in then reports the full 1800 seconds used.
        session->setTimeLeft(2);
        Ticker::TickAllForTests();
        QCOMPARE(timedOut.size(), 0);
        Ticker::TickAllForTests();
        QCOMPARE(timedOut.size(), 1);
        QVERIFY(session->timeUp() && !session->clock()->isActive());
        QVERIFY_THROWS_EXCEPTION(AppError, session->storeAnswer(QStringLiteral("A"), true));
        session->resumeClock(); // a prompt closing after the time is up starts nothing
        QVERIFY(!session->clock()->isActive());
        QCOMPARE(session->handIn().secondsUsed, 1800);
    }

    void resuming_the_clock_keeps_its_phase()
    {
        // Only begin() runs with the real ticker, so the clock starts on a real timer. After 400
        // ms, less than a second is left before the next tick. Resuming must not push that tick
        // further away.
        Ticker::SetManualForTests(false);
        auto session = begin(ExamKinds::Subject4Random);
        Ticker::SetManualForTests(true);
        QTest::qWait(400);
        const int before = session->clock()->remainingTime();
        QVERIFY(before > 0 && before < 1000);
        session->resumeClock(); // what a prompt does when it closes
        QVERIFY(session->clock()->remainingTime() <= before);
    }

    void an_unreadable_title_still_shows_its_question()
    {
        auto session = begin(ExamKinds::Subject1Set);
        // The title is changed after the paper was loaded. The question must still show, with its
        // options filled unless it is of subType 1.
        bank->execute(QStringLiteral("UPDATE notes SET subTitle='ZZ' WHERE noteId=3"));
        session->show(3);
        QCOMPARE(session->currentNo(), 3);
        QVERIFY(session->current().titleUnreadable);
        QVERIFY(!session->current().options[0].isEmpty() || session->current().subType == 1);
    }
};

DRIVETEST_TEST_MAIN(TestExamSession)
#include "tst_exam_session.moc"
