/*
 * Exercises Query, the statement wrapper over a Connection, on a fresh FixtureBank for every test:
 * navigation with its one-based record number, positional binding, field reads by name, the errors
 * it raises, editing through insert, edit, post and locate, and Connection::Transaction. A Query
 * reads its result either whole or row by row; several tests run both modes and require the same
 * rows, while editing works only on a row-by-row result of one table. The bank reaches the
 * database on its own, so its scalar and execute calls act as a second connection that sees only
 * committed rows.
 */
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

    // Opens in the default reading mode, which a_result_read_whole_is_not_editable treats as
    // reading whole.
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
        // A new bank and connection per test, so edits, deletions and table changes in one test do
        // not reach the next.
        bank = std::make_unique<FixtureBank>();
        bank->fillStandard();
        connection = std::make_unique<Connection>();
        QVERIFY(connection->open(bank->databasePath()));
    }

    void record_count_and_position_are_exact_after_opening()
    {
        Query query = openedOn(QStringLiteral("SELECT * FROM subject WHERE sortid=1"));
        // The fixture has eight rows in category 1, and RecNo counts from 1.
        QCOMPARE(query.RecordCount(), 8);
        QCOMPARE(query.RecNo(), 1);
        QVERIFY(!query.eof());
        query.last();
        QCOMPARE(query.RecNo(), 8);
        // Stepping past the last row sets eof but leaves RecNo on 8.
        query.next();
        QVERIFY(query.eof());
        QCOMPARE(query.RecNo(), 8);
        query.first();
        // From row 1, moving by 4 lands on row 5; prior then gives 4, and moving by -10 stops at
        // row 1 with bof set instead of going out of range.
        query.moveBy(4);
        QCOMPARE(query.RecNo(), 5);
        query.prior();
        QCOMPARE(query.RecNo(), 4);
        query.moveBy(-10);
        QCOMPARE(query.RecNo(), 1);
        QVERIFY(query.bof());

        int visited = 0;
        // The usual loop visits each row once.
        for (query.first(); !query.eof(); query.next()) ++visited;
        QCOMPARE(visited, 8);
    }

    void empty_result()
    {
        Query query = openedOn(QStringLiteral("SELECT * FROM subject WHERE sortid=999"));
        QCOMPARE(query.RecordCount(), 0);
        // With no rows RecNo is 0 and eof is already true, and a column read gives an empty string
        // rather than an error.
        QCOMPARE(query.RecNo(), 0);
        QVERIFY(query.eof());
        QCOMPARE(query.asString(QStringLiteral("answer")), QString());
    }

    void lines_are_joined_and_values_bound()
    {
        Query query(connection.get());
        // sql() is a list of lines joined as they are, so each line ends with the space the next
        // one needs.
        query.sql() << QStringLiteral("SELECT sort.sortID,sort.sortName From sort ")
                    << QStringLiteral("INNER JOIN ratio ON sort.sortID=ratio.sortID ")
                    << QStringLiteral("WHERE (ratio.pdt+ratio.xzt+ratio.dxt>0) and (ratio.examType=?) and "
                                      "(licid=?) ORDER BY sort.sortID");
        // Values bind to the ? marks in order: examType 1, then licence C1.
        query.bind(1).bind(QStringLiteral("C1"));
        query.open();
        QCOMPARE(query.RecordCount(), 2); // category 3 has no quota for C1
        // A value with a quote stays a value: it cannot change the statement.
        query.close();
        // Both values are bound again for the second opening; the quoted text is compared as one
        // licence code, which matches no row.
        query.bind(1).bind(QStringLiteral("C1') or ('1'='1"));
        query.open();
        QCOMPARE(query.RecordCount(), 0);
    }

    void columns_by_name_ignore_case_and_null_reads_empty()
    {
        // A question with subId 900, subType 2 and answer A whose options are left NULL.
        bank->addQuestion({900, 1, 2, QStringLiteral("空选项"), QStringLiteral("A")});
        Query query = openedOn(QStringLiteral("select * from subject where subId=900"));
        QCOMPARE(query.asString(QStringLiteral("ANSWER")), QStringLiteral("A"));
        QCOMPARE(query.asInteger(QStringLiteral("SUBTYPE")), 2);
        // Column names match regardless of case, and a NULL field reads as an empty string or 0.
        QVERIFY(query.fieldByName(QStringLiteral("opta")).isNull());
        QCOMPARE(query.asString(QStringLiteral("OptA")), QString());
        QCOMPARE(query.asInteger(QStringLiteral("subflash")), 0);
        // An unknown column is a DatabaseError, while text that is not a number read as an integer
        // is a ConvertError.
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
        // A Query with no connection fails on open with a DatabaseError.
        Query unbound;
        unbound.setSql(QStringLiteral("SELECT 1"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, unbound.open());
    }

    void a_failed_statement_leaves_no_bound_values_behind()
    {
        Query query(connection.get());
        query.setSql(QStringLiteral("SELECT * FROM nosuchtable WHERE x=?"));
        query.bind(1);
        try {
            query.open();
            QFAIL("a missing table must raise");
        } catch (const DatabaseError &error) {
            // The error message carries the database's own text.
            QVERIFY2(error.message().contains(QStringLiteral("no such table")), qPrintable(error.message()));
        }
        // The next statement binds only its own value.
        query.setSql(QStringLiteral("SELECT * FROM subject WHERE sortid=?"));
        query.bind(1);
        query.open();
        QCOMPARE(query.RecordCount(), 8);

        // A value bound before any connection is set is not enough to open; once the connection is
        // set, the statement and value are given again and eight rows come back.
        Query unbound;
        unbound.setSql(QStringLiteral("SELECT * FROM subject WHERE sortid=?"));
        unbound.bind(1);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, unbound.open());
        unbound.setConnection(connection.get());
        unbound.setSql(QStringLiteral("SELECT * FROM subject WHERE sortid=?"));
        unbound.bind(1);
        unbound.open();
        QCOMPARE(unbound.RecordCount(), 8);
    }

    void row_by_row_reads_the_same_rows_as_whole_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        // Each row pairs a statement with the values bound in order; the last reads a join, which
        // has no subId, so licId is listed instead.
        QTest::newRow("category") << QStringLiteral("SELECT * FROM subject WHERE sortid=?")
                                  << QVariantList{1};
        QTest::newRow("type_filter") << QStringLiteral(
                                            "SELECT * FROM subject WHERE (subType=?) and (sortid=?)")
                                     << QVariantList{2, 1};
        QTest::newRow("ordered_limit")
            << QStringLiteral("SELECT  * FROM subject WHERE (examType=?) ORDER BY errorSign DESC limit 0,5")
            << QVariantList{1};
        QTest::newRow("lines_and_lower_case")
            << QStringLiteral("select *\nfrom subject\nwhere sortid=?") << QVariantList{1};
        QTest::newRow("empty") << QStringLiteral("SELECT * FROM subject WHERE sortid=?") << QVariantList{999};
        QTest::newRow("join_is_read_whole")
            << QStringLiteral("SELECT * FROM sort INNER JOIN ratio ON sort.sortID=ratio.sortID WHERE licId=?")
            << QVariantList{QStringLiteral("C1")};
    }

    void row_by_row_reads_the_same_rows_as_whole()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        // One marked question gives the errorSign ordering a row that differs from the rest.
        bank->setErrorSign(3, 1);
        // Lists sortid and id for each row, then moves by half the count and adds the record
        // number and sortid found there, so both modes must agree on movement as well as content.
        const auto rows = [&](Query::Reading reading) {
            Query query(connection.get(), reading);
            query.setSql(sql);
            for (const QVariant &value : values) query.bind(value);
            query.open();
            QStringList seen;
            for (query.first(); !query.eof(); query.next())
                seen << query.asString(QStringLiteral("sortid")) + QLatin1Char('/') +
                            query.asString(query.hasField(QStringLiteral("subId")) ? QStringLiteral("subId")
                                                                                   : QStringLiteral("licId"));
            if (query.RecordCount() > 0) {
                query.moveBy(query.RecordCount() / 2);
                seen << QString::number(query.RecNo()) + query.asString(QStringLiteral("sortid"));
            }
            return std::pair{query.RecordCount(), seen};
        };
        const auto whole = rows(Query::Reading::Whole);
        QCOMPARE(rows(Query::Reading::RowByRow), whole);
        // seen holds one entry per row plus the probe when there are rows, so RecordCount must
        // equal the number of rows the loop visited.
        QCOMPARE(whole.first, int(whole.second.size()) - (whole.first > 0 ? 1 : 0));
    }

    void row_by_row_reads_a_row_when_it_is_shown()
    {
        Query query(connection.get(), Query::Reading::RowByRow);
        query.setSql(QStringLiteral("SELECT * FROM subject WHERE sortid=1 ORDER BY subId"));
        query.open();
        QCOMPARE(query.RecordCount(), 8);
        const QString firstId = query.asString(QStringLiteral("subId"));
        query.last();
        const QString lastId = query.asString(QStringLiteral("subId"));
        // The count and the order are fixed at opening; the columns are those of the moment of reading.
        bank->execute(QStringLiteral("UPDATE subject SET answer='D' WHERE subId=") + firstId);
        bank->execute(QStringLiteral("DELETE FROM subject WHERE subId=") + lastId);
        query.first();
        // The first row shows its new answer.
        QCOMPARE(query.asString(QStringLiteral("answer")), QStringLiteral("D"));
        query.last();
        QCOMPARE(query.RecordCount(), 8);
        // The deleted row still counts and can be moved to, but reading it raises a DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.asString(QStringLiteral("answer")));
    }

    void editable_result_locates_edits_and_inserts_data()
    {
        QTest::addColumn<QString>("schema");
        // An empty schema keeps the shipped Exercise table.
        QTest::newRow("as_shipped") << QString();
        // One more column than the trainer writes: a default the table fills in, or a key of its own.
        QTest::newRow("extra_default_column") << QStringLiteral(
            "CREATE TABLE Exercise (subId INTEGER, answer TEXT, da TEXT, subType INTEGER, subTitle TEXT,"
            " optA TEXT, optB TEXT, optC TEXT, optD TEXT, subPic TEXT, info TEXT, dhlj TEXT,"
            " answeredAt TEXT DEFAULT CURRENT_TIMESTAMP)");
        QTest::newRow("extra_key_column") << QStringLiteral(
            "CREATE TABLE Exercise (id INTEGER PRIMARY KEY, subId INTEGER, answer TEXT, da TEXT,"
            " subType INTEGER, subTitle TEXT, optA TEXT, optB TEXT, optC TEXT, optD TEXT, subPic TEXT,"
            " info TEXT, dhlj TEXT)");
    }

    void editable_result_locates_edits_and_inserts()
    {
        QFETCH(QString, schema);
        if (!schema.isEmpty()) {
            // Exercise is replaced before the query opens, so the query sees the changed columns.
            bank->execute(QStringLiteral("DROP TABLE Exercise"));
            bank->execute(schema);
        }
        Query exercise(connection.get(), Query::Reading::RowByRow);
        exercise.setSql(QStringLiteral("SELECT * FROM Exercise"));
        exercise.open();
        // locate on an empty result returns false.
        QVERIFY(!exercise.locate(QStringLiteral("subId"), 5));
        // Each call appends one row through insert, setFieldValue and post; columns not set are
        // left to the table.
        const auto add = [&](int subId, const QString &answer, const QString &da) {
            exercise.insert();
            exercise.setFieldValue(QStringLiteral("subId"), subId);
            exercise.setFieldValue(QStringLiteral("answer"), answer);
            exercise.setFieldValue(QStringLiteral("da"), da);
            exercise.post();
        };
        // An empty string rather than a null QString is given as da for row 5.
        add(5, QStringLiteral("C"), QString(""));
        add(6, QStringLiteral("A"), QStringLiteral("B"));
        QCOMPARE(exercise.RecordCount(), 2);

        // Answered twice and three times: each answer replaces the last, on the one row.
        for (const QString &answer : {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("C")}) {
            // The column name is given in upper case here, and locate must still find subId 5.
            QVERIFY(exercise.locate(QStringLiteral("SUBID"), 5));
            exercise.edit();
            exercise.setFieldValue(QStringLiteral("da"), answer);
            exercise.post();
            // After post the row shows the value just written.
            QCOMPARE(exercise.asString(QStringLiteral("da")), answer);
        }
        QVERIFY(exercise.locate(QStringLiteral("subId"), 6));
        // subId 6 was the second row inserted, so locate leaves RecNo at 2.
        QCOMPARE(exercise.RecNo(), 2);
        QCOMPARE(exercise.asString(QStringLiteral("da")), QStringLiteral("B"));

        // Two rows after three edits, so each edit changed its row in place; only subId 5, answer
        // C with da last set to C, has answer equal to da.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise")), 2);
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise WHERE answer=da")), 1);
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise WHERE subId=6 AND da='B'")),
                 1);
        // An empty answer is stored as text, not NULL.
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise WHERE da IS NULL")), 0);
    }

    void a_row_that_is_gone_is_an_error_not_a_silent_nothing()
    {
        Query exercise(connection.get(), Query::Reading::RowByRow);
        exercise.setSql(QStringLiteral("SELECT * FROM Exercise"));
        exercise.open();
        // A row is inserted, found and put into editing, then every row is deleted through the
        // bank.
        exercise.insert();
        exercise.setFieldValue(QStringLiteral("subId"), 7);
        exercise.setFieldValue(QStringLiteral("da"), QStringLiteral("A"));
        exercise.post();
        QVERIFY(exercise.locate(QStringLiteral("subId"), 7));
        exercise.edit();
        bank->execute(QStringLiteral("DELETE FROM Exercise"));
        exercise.setFieldValue(QStringLiteral("da"), QStringLiteral("B"));
        // post must raise rather than update nothing, and must not put the row back.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, exercise.post());
        QCOMPARE(bank->scalar(QStringLiteral("SELECT count(*) AS n FROM Exercise")), 0);
    }

    void a_result_read_whole_is_not_editable()
    {
        Query query = openedOn(QStringLiteral("SELECT * FROM Exercise"));
        // A result read whole refuses insert.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.insert());
    }

    void a_step_commits_once_or_leaves_nothing()
    {
        // Counted through the bank, which sees only committed rows.
        const auto notes = [&] { return bank->scalar(QStringLiteral("SELECT count(*) AS n FROM notes")); };
        const auto insert = [&] {
            Query query(connection.get());
            query.setSql(QStringLiteral("INSERT INTO NOTES (Subid,answer,da)VALUES(5000,1,1)"));
            query.execute();
        };
        {
            // A transaction left by its scope without commit is undone, so no notes remain.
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
                // The inner commit does not end the outer transaction.
                inner.commit();
            }
            QCOMPARE(notes(), 0); // nothing is visible to another connection before the outer commit
            outer.commit();
        }
        // Both rows appear once the outer transaction commits.
        QCOMPARE(notes(), 2);
    }

    void a_join_is_not_editable()
    {
        Query query = openedOn(QStringLiteral(
            "SELECT sort.sortID, ratio.licId FROM sort INNER JOIN ratio ON sort.sortID=ratio.sortID"));
        // A join cannot be edited, whether read whole or row by row.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.edit());
        Query rowByRow(connection.get(), Query::Reading::RowByRow);
        rowByRow.setSql(QStringLiteral("SELECT * FROM sort INNER JOIN ratio ON sort.sortID=ratio.sortID"));
        rowByRow.open();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, rowByRow.edit());
    }

    void notes_numbering_restarts_after_emptying()
    {
        Query query(connection.get());
        // Two identical rounds: emptying the table and filling it again must number from 1 each
        // time.
        for (int round = 0; round < 2; ++round) {
            query.setSql(QStringLiteral("DELETE FROM notes"));
            query.execute();
            query.setSql(QStringLiteral(
                "INSERT INTO NOTES (subid,answer) select subid,answer From subject where sortid=1"));
            query.execute();
            // The added row follows them as noteId 9.
            query.setSql(QStringLiteral("INSERT INTO NOTES (Subid,answer,da)VALUES(5000,1,1)"));
            query.execute();
            // Every da becomes an empty string.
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
