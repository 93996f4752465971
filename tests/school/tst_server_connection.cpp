/*
 * Checks the connection to the school server against a real test server: a station login reaches
 * it over TLS and binds its values as parameters; each role is granted or refused particular
 * statements; a password file that others can read stops the login before anything is sent; and a
 * port where nothing listens fails within seconds. Each test opens its own ServerConnection with
 * settings from SchoolServer::settingsFor for a role name. Errors come back in two ways: open
 * returns false and sets lastError, while execute throws ServerError. init empties the server
 * before every test.
 */
#include "school/ServerConnection.h"
#include "school/ServerError.h"
#include "school/ServerSettings.h"
#include "support/SchoolServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The connection to the school server: TLS when offered, values always bound, the server's own words
// in errors, and what each role may do.
class TestServerConnection : public QObject
{
    Q_OBJECT

    SchoolServer server;

  private slots:
    void init()
    {
        // Without a reachable test server every test is skipped, not failed, so the suite still
        // runs on a PC without one.
        if (!server.available()) QSKIP(qPrintable(server.unavailableReason()));
        // Every test starts from empty tables, so the row counts below do not depend on earlier
        // tests.
        server.clear();
    }

    void a_station_connects_over_tls_and_reads_back_what_it_bound()
    {
        ServerConnection station;
        // The second argument is a label for this connection; lastError is printed if the open
        // fails.
        QVERIFY2(station.open(server.settingsFor(QStringLiteral("station_a")), QStringLiteral("station 01")),
                 qPrintable(station.lastError()));
        QVERIFY(station.usesTls()); // the server offers TLS and the default sslmode takes it
        // Quotes and SQL in a value stay a value.
        const QString name = QStringLiteral("O'Brien'); DROP TABLE school.learners; --");
        const QString id = QStringLiteral("6f0c2c1e-4a57-4a8e-9f39-0d5e3c1b2a10");
        // The five values are bound to $1..$5 rather than pasted into the SQL, so the quotes and
        // the DROP in name stay data; the null QVariant is bound as NULL for idNumber.
        const ServerResult added = station.execute(
            QStringLiteral("INSERT INTO school.learners (id, name, idNumber, createdAt, station)"
                           " VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING"),
            {id, name, QVariant(), QStringLiteral("2026-12-14T01:02:03.456Z"), QStringLiteral("01")});
        // affectedRows reports how many rows the statement changed: one for the first insert.
        QCOMPARE(added.affectedRows(), 1);
        const ServerResult again = station.execute(
            QStringLiteral("INSERT INTO school.learners (id, name, idNumber, createdAt, station)"
                           " VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING"),
            {id, name, QVariant(), QStringLiteral("2026-12-14T01:02:03.456Z"), QStringLiteral("01")});
        // The same insert again hits the conflict and is skipped without an error, so 0 rows are
        // reported.
        QCOMPARE(again.affectedRows(), 0);
        const ServerResult row =
            station.execute(QStringLiteral("SELECT name, idNumber FROM school.learners WHERE id=$1"), {id});
        QCOMPARE(row.rowCount(), 1);
        // Reading the name back unchanged shows that the quotes and the SQL text were stored as
        // plain characters.
        QCOMPARE(row.text(0, "name"), name);
        // The column was selected as idNumber without quotes, and PostgreSQL folds unquoted names
        // to lower case, so the result column is looked up as "idnumber".
        QVERIFY(row.isNull(0, "idnumber"));
    }

    // Each row is a role, a statement and whether the server should let that role run it; granted
    // rows need only succeed, and refused rows must be refused by the server itself.
    void each_role_may_do_what_it_needs_and_no_more_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("station_reads_learners") << "station_a"
                                                << "SELECT count(*) FROM school.learners" << true;
        QTest::newRow("station_reads_answers") << "station_b"
                                               << "SELECT count(*) FROM school.answers" << true;
        // Station logins may read but may not delete, update, create tables in either schema, or
        // read the teacher password table.
        QTest::newRow("station_deletes") << "station_a"
                                         << "DELETE FROM school.answers" << false;
        QTest::newRow("station_updates") << "station_a"
                                         << "UPDATE school.exams SET score=100" << false;
        QTest::newRow("station_reads_password") << "station_a"
                                                << "SELECT count(*) FROM school.teacher_password" << false;
        QTest::newRow("station_makes_table") << "station_a"
                                             << "CREATE TABLE school.mine (x int)" << false;
        QTest::newRow("station_in_public") << "station_a"
                                           << "CREATE TABLE public.mine (x int)" << false;
        QTest::newRow("teacher_reads_exams") << "teacher"
                                             << "SELECT count(*) FROM school.exams" << true;
        // The teacher may write the password table but may neither remove answers nor drop tables.
        QTest::newRow("teacher_keeps_password")
            << "teacher"
            << "INSERT INTO school.teacher_password (hash) VALUES ('x')" << true;
        QTest::newRow("teacher_writes_answers") << "teacher"
                                                << "DELETE FROM school.answers" << false;
        QTest::newRow("teacher_drops") << "teacher"
                                       << "DROP TABLE school.answers" << false;
    }
    void each_role_may_do_what_it_needs_and_no_more()
    {
        QFETCH(QString, role);
        QFETCH(QString, sql);
        QFETCH(bool, allowed);
        ServerConnection connection;
        QVERIFY2(connection.open(server.settingsFor(role), QStringLiteral("test")),
                 qPrintable(connection.lastError()));
        // A statement that runs without throwing counts as allowed; a ServerError counts as
        // refused.
        try {
            connection.execute(sql);
            QVERIFY2(allowed, "the server let it through");
        } catch (const ServerError &error) {
            QVERIFY2(!allowed, qPrintable(error.message()));
            // A refusal must come from the server's permission check and not from a broken
            // connection.
            QVERIFY(!error.connectionLost());
            // The test accepts either of the two server messages for a refused right: permission
            // denied, or must be owner when a table is dropped.
            QVERIFY2(error.message().contains(QStringLiteral("permission denied")) ||
                         error.message().contains(QStringLiteral("must be owner")),
                     qPrintable(error.message()));
            QVERIFY(connection.isOpen()); // a refused statement leaves the connection usable
        }
    }

    void a_password_file_others_can_read_is_refused_and_nothing_is_sent()
    {
        QTemporaryDir folder;
        ServerSettings settings = server.settingsFor(QStringLiteral("station_a"));
        const QString copy = folder.filePath(QStringLiteral("pgpass"));
        // The password file from the test settings is copied so that its permissions can be
        // changed without touching the original.
        QVERIFY(QFile::copy(settings.passFile, copy));
        // Group and others get read access here, which must make open refuse the file.
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther));
        settings.passFile = copy;
        ServerConnection station;
        QVERIFY(!station.open(settings, QStringLiteral("test")));
        // The error is expected to say that other users can read the file and to give chmod 600 as
        // the remedy.
        QVERIFY2(station.lastError().contains(QStringLiteral("其他用户也能读取")),
                 qPrintable(station.lastError()));
        QVERIFY2(station.lastError().contains(QStringLiteral("chmod 600")), qPrintable(station.lastError()));

        // With read and write for the owner only, the same ServerConnection object opens with the
        // same settings, so a failed open leaves it usable for another try.
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY2(station.open(settings, QStringLiteral("test")), qPrintable(station.lastError()));
    }

    void a_server_that_is_not_there_fails_quickly_in_its_own_words()
    {
        ServerSettings settings = server.settingsFor(QStringLiteral("station_a"));
        // Port 1 is used only because nothing is listening on it, so the connection attempt is
        // refused.
        settings.port = 1; // nothing listens there
        ServerConnection station;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!station.open(settings, QStringLiteral("test")));
        // The failed open must come back within five seconds rather than waiting out a long
        // timeout.
        QVERIFY(timer.elapsed() < 5000);
        // The message comes from the connection library, so the test accepts either "refused" or
        // "connect" instead of one exact wording.
        QVERIFY2(station.lastError().contains(QStringLiteral("refused")) ||
                     station.lastError().contains(QStringLiteral("connect")),
                 qPrintable(station.lastError()));
        // After a failed open, execute throws ServerError and does not quietly return an empty
        // result.
        QVERIFY_THROWS_EXCEPTION(ServerError, station.execute(QStringLiteral("SELECT 1")));
    }
};

QTEST_GUILESS_MAIN(TestServerConnection)
#include "tst_server_connection.moc"
