/*
 * Tests Paper and Scoring directly on a freshly filled standard fixture bank, with one Connection
 * opened on its file in init. A paper is made by Empty, then BuildRandom, AddRandomQuestions or
 * CopySet, then Close, and a closed paper ends with a row of subid 5000. The tests read notes back
 * in noteId order and check block order, numbering, quotas and stored order. They also check the
 * counts and points Scoring gives at hand-in and which subject rows it marks as wrong.
 */
#include "core/Codes.h"
#include "core/Connection.h"
#include "core/Query.h"
#include "exam/Paper.h"
#include "exam/Scoring.h"
#include "support/FixtureBank.h"

#include <QtTest>

// Composing papers into notes, counting them and marking wrong answers, on the fixture bank.
class TestPaper : public QObject
{
    Q_OBJECT

  private:
    std::unique_ptr<FixtureBank> bank;
    std::unique_ptr<Connection> connection;

    // Lists subids in paper order, including the closing 5000 row when the paper is closed.
    QList<int> paperSubIds()
    {
        Query query(connection.get());
        query.setSql(QStringLiteral("SELECT subid FROM notes ORDER BY noteId"));
        query.open();
        QList<int> ids;
        for (query.first(); !query.eof(); query.next()) ids << query.asInteger(QStringLiteral("subid"));
        return ids;
    }
    QList<QPair<int, int>> blocks() // (sortid, subtype) of each question in paper order
    {
        Query query(connection.get());
        query.setSql(QStringLiteral("SELECT sortid, subtype FROM notes WHERE subid<>5000 ORDER BY noteId"));
        query.open();
        QList<QPair<int, int>> result;
        for (query.first(); !query.eof(); query.next())
            result << qMakePair(query.asInteger(QStringLiteral("sortid")),
                                query.asInteger(QStringLiteral("subtype")));
        return result;
    }
    // Stores da as a learner's answer on that note.
    void answer(int noteId, const QString &da)
    {
        bank->execute(QStringLiteral("UPDATE notes SET da='%1' WHERE noteId=%2").arg(da).arg(noteId));
    }

  private slots:
    void init()
    {
        bank = std::make_unique<FixtureBank>();
        bank->fillStandard();
        connection = std::make_unique<Connection>();
        QVERIFY(connection->open(bank->databasePath()));
    }

    void random_paper_follows_the_ratio_blocks()
    {
        // A2 asks: sort 1 (2 tf, 2 single), sort 2 (1 tf, 2 single), sort 3 (1 tf, 1 single).
        Paper::Empty(*connection);
        Paper::BuildRandom(*connection, QStringLiteral("A2"), 1);
        Paper::Close(*connection);
        // All true/false questions come before all single-choice ones, and within each type the
        // sorts run 1, 2, 3: 4 + 5 = 9 questions.
        const QList<QPair<int, int>> expected{{1, 1}, {1, 1}, {2, 1}, {3, 1}, {1, 2},
                                              {1, 2}, {2, 2}, {2, 2}, {3, 2}};
        QCOMPARE(blocks(), expected);
        QCOMPARE(Paper::QuestionCount(*connection), 9);
        QCOMPARE(bank->scalar(QStringLiteral("SELECT min(noteId) AS n FROM notes")), 1);
        // The closing row comes straight after the last question, at 9 + 1 = 10.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT noteId AS n FROM notes WHERE subid=5000")), 10);
        // A fresh paper starts with every answer empty, the closing row included.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM notes WHERE da=''")), 10);
        QCOMPARE(bank->scalar(QStringLiteral("SELECT answer AS n FROM notes WHERE noteId=10")), 1);

        // A second paper is numbered from 1 again and has the same block structure.
        Paper::Empty(*connection);
        Paper::BuildRandom(*connection, QStringLiteral("A2"), 1);
        Paper::Close(*connection);
        QCOMPARE(blocks(), expected);
        QCOMPARE(bank->scalar(QStringLiteral("SELECT max(noteId) AS n FROM notes")), 10);
    }

    void papers_are_drawn_anew()
    {
        // Category 1 holds 4 true/false questions and C1 asks for 2: over a few papers the choice varies.
        QSet<QList<int>> seen;
        for (int round = 0; round < 12; ++round) {
            Paper::Empty(*connection);
            Paper::AddRandomQuestions(*connection, 1, 2, SubTypes::Judge);
            seen.insert(paperSubIds());
        }
        QVERIFY(seen.size() > 1);
    }

    void quotas_zero_or_beyond_the_bank()
    {
        Paper::Empty(*connection);
        Paper::AddRandomQuestions(*connection, 1, 0, SubTypes::Judge);
        QCOMPARE(paperSubIds().size(), 0);
        // Asking for more than the bank holds yields every one that exists, 4 here, without
        // failing.
        Paper::AddRandomQuestions(*connection, 1, 50, SubTypes::Judge); // only 4 exist
        QCOMPARE(paperSubIds().size(), 4);
        Paper::Empty(*connection);
        // An unknown class has no ratio rows, so the closed paper holds only the closing row and
        // counts 0 questions.
        Paper::BuildRandom(*connection, QStringLiteral("XX"), 1); // no ratio rows: only the closing row
        Paper::Close(*connection);
        QCOMPARE(paperSubIds(), QList<int>{5000});
        QCOMPARE(Paper::QuestionCount(*connection), 0);
    }

    void fixed_set_in_stored_order()
    {
        bank->execute(QStringLiteral("UPDATE subject SET sybz=13 WHERE subId IN (19, 21, 23, 25)"));
        // Copying the same set twice gives the same order both times, so the order comes from the
        // stored order rather than a draw.
        for (int round = 0; round < 2; ++round) {
            Paper::Empty(*connection);
            Paper::CopySet(*connection, 13);
            Paper::Close(*connection);
            QCOMPARE(paperSubIds(), (QList<int>{19, 21, 23, 25, 5000}));
        }
    }

    void hand_in_counts_and_score_data()
    {
        // Kind 4 gives 2 points a question, so 44 right is 88 and 45 right is 90. Kind 3 gives 1
        // point a question over 100, so 90 right is 90.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("points");
        QTest::newRow("50_with_44_right_fails") << 4 << 50 << 44 << 3 << 88;
        QTest::newRow("50_with_45_right_passes") << 4 << 50 << 45 << 5 << 90;
        QTest::newRow("100_with_90_right_passes") << 3 << 100 << 90 << 10 << 90;
        QTest::newRow("nothing_answered") << 3 << 100 << 0 << 0 << 0;
        QTest::newRow("fixed_set_all_wrong") << 2 << 50 << 0 << 50 << 0;
    }
    void hand_in_counts_and_score()
    {
        QFETCH(int, kind);
        QFETCH(int, questions);
        QFETCH(int, right);
        QFETCH(int, wrong);
        QFETCH(int, points);
        // A paper of the wanted size made of fixture questions (repeats are fine for counting).
        Paper::Empty(*connection);
        // Subids cycle 1, 2, 3, 4 through i % 4 + 1, each with answer A.
        for (int i = 0; i < questions; ++i)
            bank->execute(
                QStringLiteral("INSERT INTO notes (subid, answer) VALUES (%1, 'A')").arg(i % 4 + 1));
        Paper::Close(*connection);
        // The first right notes get A, the next wrong notes get B, and the rest stay unanswered.
        for (int n = 1; n <= right; ++n) answer(n, QStringLiteral("A"));
        for (int n = right + 1; n <= right + wrong; ++n) answer(n, QStringLiteral("B"));

        const Scoring::HandInCounts counts = Scoring::CountHandIn(*connection, kind);
        QCOMPARE(counts.points, points);
        QCOMPARE(counts.wrong, wrong);
        QCOMPARE(counts.unanswered, questions - right - wrong);
        QCOMPARE(Scoring::FinalScore(*connection, kind), points);
    }

    void marks_only_wrong_answers_and_never_clears()
    {
        bank->setErrorSign(2, 1); // marked by an earlier exam, answered right now: stays marked
        Paper::Empty(*connection);
        Paper::AddRandomQuestions(*connection, 1, 4, SubTypes::Judge); // subIds 1-4, all answer A
        Paper::Close(*connection);
        bank->execute(QStringLiteral("UPDATE notes SET da='B' WHERE subid IN (1, 3)"));
        bank->execute(QStringLiteral("UPDATE notes SET da='A' WHERE subid=2"));
        // Only subjects 1 and 3 are newly marked. Subject 2, answered right, keeps its earlier
        // mark, so three are marked in all.
        QCOMPARE(Scoring::MarkWrongAnswers(*connection), 2);
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign>0")), 3);
        QCOMPARE(bank->scalar(QStringLiteral(
                     "SELECT count(*) AS n FROM subject WHERE errorSign>0 AND subId IN (1, 2, 3)")),
                 3);
    }
};

QTEST_GUILESS_MAIN(TestPaper)
#include "tst_paper.moc"
