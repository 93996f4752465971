#include "core/Connection.h"
#include "core/Errors.h"
#include "core/Query.h"
#include "support/FixtureBank.h"

#include <QtTest>

class TestQuery : public QObject
{
    Q_OBJECT

  private:
    std::unique_ptr<FixtureBank> bank;
    std::unique_ptr<Connection> connection;

    Query openedOn(const QString &sql)
    {
        Query query(connection.get());
        query.setSql(sql);
        query.open();
        return query;
    }

  private slots:
    void init()
    {
        bank = std::make_unique<FixtureBank>();
        bank->fillStandard();
        connection = std::make_unique<Connection>();
        QVERIFY(connection->open(bank->databasePath()));
    }

    void record_count_and_position_are_exact_after_opening()
    {
        Query query = openedOn(QStringLiteral("SELECT * FROM subject WHERE sortid=1"));
        QCOMPARE(query.RecordCount(), 8);
        QCOMPARE(query.RecNo(), 1);
        QVERIFY(!query.eof());
        query.last();
        QCOMPARE(query.RecNo(), 8);
        query.next();
        QVERIFY(query.eof());
        QCOMPARE(query.RecNo(), 8);
        query.first();
        query.moveBy(4);
        QCOMPARE(query.RecNo(), 5);
        query.prior();
        QCOMPARE(query.RecNo(), 4);
        query.moveBy(-10);
        QCOMPARE(query.RecNo(), 1);
        QVERIFY(query.bof());

        int visited = 0;
        for (query.first(); !query.eof(); query.next()) ++visited;
        QCOMPARE(visited, 8);
    }

    void empty_result()
    {
        Query query = openedOn(QStringLiteral("SELECT * FROM subject WHERE sortid=999"));
        QCOMPARE(query.RecordCount(), 0);
        QCOMPARE(query.RecNo(), 0);
        QVERIFY(query.eof());
        QCOMPARE(query.asString(QStringLiteral("answer")), QString());
    }

    void lines_are_joined_and_values_bound()
    {
        Query query(connection.get());
        query.sql() << QStringLiteral("SELECT sort.sortID,sort.sortName From sort ")
                    << QStringLiteral("INNER JOIN ratio ON sort.sortID=ratio.sortID ")
                    << QStringLiteral("WHERE (ratio.pdt+ratio.xzt+ratio.dxt>0) and (ratio.examType=?) and "
                                      "(licid=?) ORDER BY sort.sortID");
        query.bind(1).bind(QStringLiteral("C1"));
        query.open();
        QCOMPARE(query.RecordCount(), 2); // category 3 has no quota for C1
        // A value with a quote stays a value: it cannot change the statement.
        query.close();
        query.bind(1).bind(QStringLiteral("C1') or ('1'='1"));
        query.open();
        QCOMPARE(query.RecordCount(), 0);
    }

    void columns_by_name_ignore_case_and_null_reads_empty()
    {
        bank->addQuestion({900, 1, 2, QStringLiteral("空选项"), QStringLiteral("A")});
        Query query = openedOn(QStringLiteral("select * from subject where subId=900"));
        QCOMPARE(query.asString(QStringLiteral("ANSWER")), QStringLiteral("A"));
        QCOMPARE(query.asInteger(QStringLiteral("SUBTYPE")), 2);
        QVERIFY(query.fieldByName(QStringLiteral("opta")).isNull());
        QCOMPARE(query.asString(QStringLiteral("OptA")), QString());
        QCOMPARE(query.asInteger(QStringLiteral("subflash")), 0);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.fieldByName(QStringLiteral("nosuchcolumn")));
        QVERIFY_THROWS_EXCEPTION(ConvertError, query.asInteger(QStringLiteral("answer")));
    }

    void statement_errors_raise_database_errors()
    {
        Query query(connection.get());
        query.setSql(QStringLiteral("SELECT * FROM nosuchtable"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.open());
        query.setSql(QStringLiteral("UPDATE nosuchtable SET x=1"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.execute());
        Query unbound;
        unbound.setSql(QStringLiteral("SELECT 1"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, unbound.open());
    }

    void editable_result_locates_edits_and_inserts()
    {
        Query exercise = openedOn(QStringLiteral("SELECT * FROM Exercise"));
        QVERIFY(!exercise.locate(QStringLiteral("subId"), 5));
        exercise.insert();
        exercise.setFieldValue(QStringLiteral("subId"), 5);
        exercise.setFieldValue(QStringLiteral("answer"), QStringLiteral("C"));
        exercise.setFieldValue(QStringLiteral("da"), QString(""));
        exercise.post();
        exercise.insert();
        exercise.setFieldValue(QStringLiteral("subId"), 6);
        exercise.setFieldValue(QStringLiteral("answer"), QStringLiteral("A"));
        exercise.setFieldValue(QStringLiteral("da"), QStringLiteral("B"));
        exercise.post();
        QCOMPARE(exercise.RecordCount(), 2);

        QVERIFY(exercise.locate(QStringLiteral("SUBID"), 5));
        QCOMPARE(exercise.asString(QStringLiteral("da")), QString());
        exercise.edit();
        exercise.setFieldValue(QStringLiteral("da"), QStringLiteral("C"));
        exercise.post();
        QCOMPARE(exercise.asString(QStringLiteral("da")), QStringLiteral("C"));

        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise")), 2);
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise WHERE answer=da")), 1);
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise WHERE subId=6 AND da='B'")),
                 1);
        // An empty answer is stored as text, not NULL.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise WHERE da IS NULL")), 0);
    }

    void a_step_commits_once_or_leaves_nothing()
    {
        const auto notes = [&] { return bank->scalar(QStringLiteral("SELECT count(*) AS n FROM notes")); };
        const auto insert = [&] {
            Query query(connection.get());
            query.setSql(QStringLiteral("INSERT INTO NOTES (Subid,answer,da)VALUES(5000,1,1)"));
            query.execute();
        };
        {
            Connection::Transaction step(*connection);
            insert();
        } // left without commit: as if the step had failed
        QCOMPARE(notes(), 0);
        {
            Connection::Transaction outer(*connection);
            insert();
            {
                Connection::Transaction inner(*connection); // joins the open one
                insert();
                inner.commit();
            }
            QCOMPARE(notes(), 0); // nothing is visible to another connection before the outer commit
            outer.commit();
        }
        QCOMPARE(notes(), 2);
    }

    void a_join_is_not_editable()
    {
        Query query = openedOn(QStringLiteral(
            "SELECT sort.sortID, ratio.licId FROM sort INNER JOIN ratio ON sort.sortID=ratio.sortID"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.edit());
    }

    void notes_numbering_restarts_after_emptying()
    {
        Query query(connection.get());
        for (int round = 0; round < 2; ++round) {
            query.setSql(QStringLiteral("DELETE FROM notes"));
            query.execute();
            query.setSql(QStringLiteral(
                "INSERT INTO NOTES (subid,answer) select subid,answer From subject where sortid=1"));
            query.execute();
            query.setSql(QStringLiteral("INSERT INTO NOTES (Subid,answer,da)VALUES(5000,1,1)"));
            query.execute();
            query.setSql(QStringLiteral("UPDATE NOTES SET DA=''"));
            query.execute();
            QCOMPARE(bank->scalar(QStringLiteral("SELECT min(noteId) AS n FROM notes")), 1);
            QCOMPARE(bank->scalar(QStringLiteral("SELECT noteId AS n FROM notes WHERE subid=5000")), 9);
            // The closing row's answer 1 never equals an empty answer.
            QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM notes WHERE answer=da")), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
