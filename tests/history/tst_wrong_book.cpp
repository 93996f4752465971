/*
 * Tests WrongBook's rule for removing a question from the wrong-question book, run against a
 * fixture question bank and a learner store kept in a temporary folder. Each test gets a fresh
 * bank with questions 3 and 4 marked (errorSign 1), its own bank connection and a new learner
 * database, and cleanup destroys them in reverse order. The data-driven leave_rule test answers
 * question 3 step by step. After each answer it compares the returned streak and leave flag, the
 * bank's errorSign and the stored count. The remaining tests check that counts persist across
 * WrongBook instances, that exam answers recorded straight into the store affect the count, and
 * that mark and forgetAll work.
 */
#include "core/Query.h"
#include "history/LearnerStore.h"
#include "history/WrongBook.h"
#include "support/FixtureBank.h"

#include <QtTest>

// The wrong-question book's leave rule: right twice in a row since the mark takes a question out of the
// book (errorSign back to 0), a wrong answer anywhere restarts the count.
class TestWrongBook : public QObject
{
    Q_OBJECT

  private:
    std::unique_ptr<FixtureBank> bank;
    std::unique_ptr<Connection> bankConnection;
    std::unique_ptr<QTemporaryDir> learnerFolder;
    std::unique_ptr<LearnerStore> store;

    // Builds an answer to question subId. It sets the right flag explicitly, next to a given
    // letter of "A" or "B". Category and subject are fixed at 1, and the source defaults to
    // "redo".
    LearnerStore::Answer answer(int subId, bool right, const QString &source = QStringLiteral("redo"))
    {
        LearnerStore::Answer a;
        a.source = source;
        a.subId = subId;
        a.sortId = 1;
        a.subject = 1;
        a.given = right ? QStringLiteral("A") : QStringLiteral("B");
        a.right = right;
        return a;
    }
    // Runs the query on the learner store's own connection, not the bank's, so the SQL must name
    // its single result column n.
    qint64 learnerCount(const QString &sql)
    {
        Query q(&store->connection());
        q.setSql(sql);
        q.open();
        return q.fieldByName(QStringLiteral("n")).value().toLongLong();
    }

  private slots:
    void init()
    {
        bank = std::make_unique<FixtureBank>();
        bank->fillStandard();
        // Question 4 stays marked throughout and acts as the control that answers to question 3
        // must not touch.
        bank->setErrorSign(3, 1);
        bank->setErrorSign(4, 1);
        bankConnection = std::make_unique<Connection>();
        QVERIFY(bankConnection->open(bank->databasePath()));
        learnerFolder = std::make_unique<QTemporaryDir>();
        store = std::make_unique<LearnerStore>();
        QVERIFY2(store->open(learnerFolder->filePath(QStringLiteral("Learner.db"))),
                 qPrintable(store->lastError()));
    }

    void cleanup()
    {
        // Teardown runs in reverse order of creation: the store and the bank connection close
        // before the fixture bank they point at is destroyed.
        store.reset();
        bankConnection.reset();
        bank.reset();
    }

    void leave_rule_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QList<int>>("streaks");
        QTest::addColumn<int>("leftAfter"); // 1-based answer that takes it out; 0: it stays
        QTest::newRow("right_twice_leaves") << QList<bool>{true, true} << QList<int>{1, 2} << 2;
        QTest::newRow("right_once_stays") << QList<bool>{true} << QList<int>{1} << 0;
        // Trace: right gives streak 1, wrong resets it to 0, and the next two rights give 1 and
        // then 2, so the question leaves at the fourth answer.
        QTest::newRow("wrong_restarts_the_count")
            << QList<bool>{true, false, true, true} << QList<int>{1, 0, 1, 2} << 4;
        QTest::newRow("wrong_first") << QList<bool>{false, true, true} << QList<int>{0, 1, 2} << 3;
        QTest::newRow("alternating_never_leaves")
            << QList<bool>{true, false, true, false} << QList<int>{1, 0, 1, 0} << 0;
    }

    void leave_rule()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(QList<int>, streaks);
        QFETCH(int, leftAfter);
        // Both with the learner's store and, for a run without history, without it.
        for (LearnerStore *learner : {store.get(), static_cast<LearnerStore *>(nullptr)}) {
            // The store pass may have cleared the mark, so it is set again so that the pass
            // without a store starts from the same state.
            bank->setErrorSign(3, 1);
            WrongBook book(*bankConnection, learner);
            for (int i = 0; i < answers.size(); ++i) {
                const WrongBook::Outcome outcome = book.answer(answer(3, answers[i]));
                QCOMPARE(outcome.rightStreak, streaks[i]);
                QCOMPARE(outcome.left, i + 1 == leftAfter);
                QCOMPARE(bank->scalar(QStringLiteral("SELECT errorSign AS n FROM subject WHERE subId=3")),
                         i + 1 >= leftAfter && leftAfter ? 0 : 1);
                // The stored count is read back only while the question is still in the book; once
                // it has left, the count is checked after the loop.
                if (!outcome.left) QCOMPARE(book.rightStreak(3), streaks[i]);
            }
            if (leftAfter) QCOMPARE(book.rightStreak(3), 0);
            // The other marked question is untouched.
            QCOMPARE(book.rightStreak(4), 0);
            QCOMPARE(bank->scalar(QStringLiteral("SELECT errorSign AS n FROM subject WHERE subId=4")), 1);
        }
        // Every redo answer is in the history, and a question that left keeps no count.
        QCOMPARE(learnerCount(QStringLiteral("SELECT count(*) AS n FROM answers WHERE source='redo'")),
                 answers.size());
        // A question still in the book leaves exactly one row; question 4 was never answered and
        // has none.
        QCOMPARE(learnerCount(QStringLiteral("SELECT count(*) AS n FROM wrong_book")), leftAfter ? 0 : 1);
    }

    void counts_are_kept_between_runs()
    {
        // The temporary WrongBook is destroyed at the end of the statement, so the streak of 1
        // read below can only come from the store.
        WrongBook(*bankConnection, store.get()).answer(answer(3, true));
        WrongBook later(*bankConnection, store.get());
        QCOMPARE(later.rightStreak(3), 1);
        QVERIFY(later.answer(answer(3, true)).left);
    }

    void a_later_wrong_exam_answer_restarts_the_count()
    {
        WrongBook book(*bankConnection, store.get());
        book.answer(answer(3, true));
        QTest::qWait(5); // the exam answer comes later than the count
        // The exam answer goes straight into the store, bypassing WrongBook, yet the book's streak
        // still reads it as a reset.
        store->recordAnswer(answer(3, false, QStringLiteral("random")));
        QCOMPARE(book.rightStreak(3), 0);
        QCOMPARE(book.answer(answer(3, true)).rightStreak, 1);
        // A right exam answer does not reset it.
        store->recordAnswer(answer(3, true, QStringLiteral("random")));
        // Streak 1 plus this right answer makes 2, so the question leaves, because the right
        // "random" answer did not reset the count.
        QVERIFY(book.answer(answer(3, true)).left);
    }

    void marking_and_forgetting()
    {
        WrongBook book(*bankConnection, store.get());
        book.answer(answer(4, true));
        // Marking sets errorSign in the bank and starts the new question at streak 0.
        book.mark(5);
        QCOMPARE(bank->scalar(QStringLiteral("SELECT errorSign AS n FROM subject WHERE subId=5")), 1);
        QCOMPARE(book.rightStreak(5), 0);
        book.mark(4); // marked again: its count starts over
        QCOMPARE(book.rightStreak(4), 0);
        book.answer(answer(4, true));
        // forgetAll drops every count, leaving the learner's wrong_book table empty.
        book.forgetAll();
        QCOMPARE(book.rightStreak(4), 0);
        QCOMPARE(learnerCount(QStringLiteral("SELECT count(*) AS n FROM wrong_book")), 0);
    }
};

QTEST_GUILESS_MAIN(TestWrongBook)
#include "tst_wrong_book.moc"
