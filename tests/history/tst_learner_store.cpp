#include "core/Errors.h"
#include "core/Query.h"
#include "history/LearnerSchema.h"
#include "history/LearnerStore.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

int count(LearnerStore &store, const QString &sql)
{
    // Reads the column aliased n from the first row of the query.
    Query query(&store.connection());
    query.setSql(sql);
    query.open();
    return query.asInteger(QStringLiteral("n"));
}

LearnerStore::Exam sampleExam(const QString &id)
{
    LearnerStore::Exam exam;
    exam.id = id;
    // endedAt carries milliseconds and UTC, so the stored text can be compared exactly.
    exam.endedAt = QDateTime(QDate(2026, 12, 14), QTime(1, 2, 3, 456), Qt::UTC);
    exam.kind = 3;
    exam.licence = QStringLiteral("C1");
    exam.subject = 1;
    exam.score = 92;
    exam.judged = true;
    exam.passed = true;
    exam.right = 92;
    exam.wrong = 5;
    exam.unanswered = 3;
    exam.secondsUsed = 1800;
    exam.endedBy = QStringLiteral("hand-in");
    // The second and third numbers of each entry are the right and wrong counts. 40+52 matches the
    // 92 right, and 2+3 matches the 5 wrong that the sum(wrongCount) check expects.
    exam.categories = {{1, 40, 2}, {2, 52, 3}};
    return exam;
}

} // namespace

// The learner's record: its file, its schema versions and the rules of what it keeps.
class TestLearnerStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QTemporaryDir m_home; // the user's data folder of this run alone, never one another program wrote
    QString path() const { return m_folder.filePath(QStringLiteral("Learner.db")); }

  private slots:
    void initTestCase()
    {
        // HOME and test mode point QStandardPaths at this run's temporary home, so the
        // AppDataLocation fallback is resolved inside it.
        qputenv("HOME", m_home.path().toUtf8());
        qunsetenv("XDG_DATA_HOME");
        QStandardPaths::setTestModeEnabled(true);
    }
    // Each test starts with no learner file.
    void init() { QFile::remove(path()); }

    void a_fresh_file_gets_the_whole_schema_and_keeps_what_is_written()
    {
        QVERIFY(!QFile::exists(path()));
        {
            LearnerStore store;
            QVERIFY2(store.open(path()), qPrintable(store.lastError()));
            // A fresh file is taken straight to the current schema version.
            QCOMPARE(LearnerSchema::Version(store.connection()), LearnerStore::SchemaVersion);
            for (const char *table :
                 {"answers", "exams", "exam_categories", "bookmarks", "wrong_book", "resume", "settings"})
                QCOMPARE(count(store, QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE type = "
                                                     "'table' AND name = '%1'")
                                          .arg(QLatin1String(table))),
                         1);

            LearnerStore::Answer answer;
            answer.source = QStringLiteral("practice");
            answer.subId = 1042;
            answer.sortId = 3;
            answer.subject = 4;
            answer.given = QStringLiteral("ACD");
            answer.right = false;
            answer.at = QDateTime(QDate(2026, 12, 14), QTime(1, 2, 3, 456), Qt::UTC);
            store.recordAnswer(answer); // licence unknown: stored as ''
            store.setSetting(QStringLiteral("font"), QStringLiteral("large"));
            // Setting a key twice keeps a single value, the last one.
            store.setSetting(QStringLiteral("font"), QStringLiteral("small"));
            QCOMPARE(store.setting(QStringLiteral("font")), QStringLiteral("small"));
            // A missing key returns the default the caller passes.
            QCOMPARE(store.setting(QStringLiteral("missing"), QStringLiteral("x")), QStringLiteral("x"));
        }

        // Reopening keeps every record and the version; nothing is created twice.
        LearnerStore store;
        QVERIFY2(store.open(path()), qPrintable(store.lastError()));
        QCOMPARE(LearnerSchema::Version(store.connection()), LearnerStore::SchemaVersion);
        Query rows(&store.connection());
        rows.setSql(QStringLiteral("SELECT * FROM answers"));
        rows.open();
        QCOMPARE(rows.RecordCount(), 1);
        // Times are stored as ISO text in UTC, with milliseconds and a trailing Z.
        QCOMPARE(rows.asString(QStringLiteral("at")), QStringLiteral("2026-12-14T01:02:03.456Z"));
        QCOMPARE(rows.asInteger(QStringLiteral("subId")), 1042);
        QCOMPARE(rows.asInteger(QStringLiteral("sortId")), 3);
        QCOMPARE(rows.asInteger(QStringLiteral("subject")), 4);
        // The unknown licence comes back as an empty string, not as NULL.
        QCOMPARE(rows.fieldByName(QStringLiteral("licence")).value(), QVariant(QString()));
        QVERIFY(!rows.fieldByName(QStringLiteral("licence")).isNull());
        QCOMPARE(rows.asString(QStringLiteral("given")), QStringLiteral("ACD"));
        QCOMPARE(rows.asInteger(QStringLiteral("correct")), 0);
        QCOMPARE(rows.asString(QStringLiteral("source")), QStringLiteral("practice"));
        QVERIFY(rows.fieldByName(QStringLiteral("examId")).isNull());
        // Each answer gets a UUID as its id.
        QVERIFY(!QUuid::fromString(rows.asString(QStringLiteral("id"))).isNull());
        QCOMPARE(store.setting(QStringLiteral("font")), QStringLiteral("small"));
    }

    void an_older_file_is_brought_forward_one_step_at_a_time()
    {
        // A file written before the store existed (version 0) with something of its own in it.
        {
            Connection old;
            QVERIFY(old.open(path(), Connection::Mode::CreateIfMissing));
            // This table belongs to no schema step; it shows that migration leaves data it does
            // not know alone.
            old.executeScript(
                QStringLiteral("CREATE TABLE notes_kept (x); INSERT INTO notes_kept VALUES (7)"));
        }
        LearnerStore store;
        QVERIFY2(store.open(path()), qPrintable(store.lastError()));
        QCOMPARE(LearnerSchema::Version(store.connection()), LearnerStore::SchemaVersion);
        QCOMPARE(count(store, QStringLiteral("SELECT x AS n FROM notes_kept")), 7);
        store.recordExam(sampleExam(QStringLiteral("e1")));

        // A later program adds a step: the data written so far survives it.
        QStringList steps = LearnerSchema::Steps();
        steps << QStringLiteral("ALTER TABLE exams ADD COLUMN note TEXT NOT NULL DEFAULT ''");
        // Rows written before the step get the new column's default.
        LearnerSchema::MigrateForward(store.connection(), steps);
        QCOMPARE(LearnerSchema::Version(store.connection()), LearnerStore::SchemaVersion + 1);
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) AS n FROM exams WHERE note = ''")), 1);

        // A step that fails leaves the file at the last version that completed, with nothing half-done.
        steps << QStringLiteral("CREATE TABLE added (x); INSERT INTO no_such_table VALUES (1)");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, LearnerSchema::MigrateForward(store.connection(), steps));
        QCOMPARE(LearnerSchema::Version(store.connection()), LearnerStore::SchemaVersion + 1);
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE name = 'added'")),
                 0);
    }

    // A trainer used before profiles existed: every record it holds becomes the unnamed learner's, and
    // the tables keyed by question now take the learner into their key.
    void a_version_1_file_keeps_every_record_as_the_unnamed_learners()
    {
        {
            Connection old;
            QVERIFY(old.open(path(), Connection::Mode::CreateIfMissing));
            // Applying only the first step yields a version 1 file with no learner columns. The
            // inserts below follow its column order.
            LearnerSchema::MigrateForward(old, LearnerSchema::Steps().mid(0, 1));
            old.executeScript(QStringLiteral(
                "INSERT INTO answers VALUES ('a1', '2026-01-01T00:00:00.000Z', 5, 1, 1, 'C1', 'A', 0, "
                "'random',"
                " 'e1');"
                "INSERT INTO exams VALUES ('e1', '2026-01-01T00:30:00.000Z', 3, 'C1', 1, NULL, 88, 0, 88, "
                "12, 0,"
                " 1500, 'hand-in');"
                "INSERT INTO bookmarks VALUES (5, '2026-01-01T00:00:00.000Z');"
                "INSERT INTO wrong_book VALUES (5, 1, '2026-01-01T00:00:00.000Z');"
                "INSERT INTO resume VALUES ('practice', 'C1', 1, 2, 17, '2026-01-01T00:00:00.000Z');"));
        }
        LearnerStore store;
        QVERIFY2(store.open(path()), qPrintable(store.lastError()));
        // Each old row, one per table, gets the empty learner id.
        for (const char *table : {"answers", "exams", "bookmarks", "wrong_book", "resume"})
            QCOMPARE(count(store, QStringLiteral("SELECT count(*) AS n FROM %1 WHERE learnerId = ''")
                                      .arg(QLatin1String(table))),
                     1);
        // The wrong-book streak and the resume position survive the rebuild.
        QCOMPARE(count(store, QStringLiteral("SELECT rightStreak AS n FROM wrong_book")), 1);
        QCOMPARE(count(store, QStringLiteral("SELECT position AS n FROM resume")), 17);
        // Nothing of the unnamed learner is waiting for a school server.
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) AS n FROM outbox")), 0);

        // A profile may mark the same question as its own.
        store.connection().executeScript(QStringLiteral(
            "INSERT INTO wrong_book (learnerId, subId, updatedAt) VALUES ('p1', 5, '2026-01-02T00:00:00Z');"
            "INSERT INTO bookmarks (learnerId, subId, at) VALUES ('p1', 5, '2026-01-02T00:00:00Z')"));
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) AS n FROM wrong_book")), 2);
    }

    // Records belong to the learner current when they were given, and only a named learner's records
    // wait for the school server.
    void records_belong_to_their_learner_and_a_named_learners_wait_for_the_server()
    {
        LearnerStore store;
        QVERIFY(store.open(path()));
        // A new store starts with the unnamed learner current.
        QCOMPARE(store.currentLearner(), QString());
        LearnerStore::Answer answer;
        answer.source = QStringLiteral("practice");
        answer.subId = 9;
        answer.given = QStringLiteral("A");
        store.recordAnswer(answer); // the unnamed learner
        store.recordExam(sampleExam(QStringLiteral("unnamed-exam")));

        store.setCurrentLearner(QStringLiteral("p1"));
        store.recordAnswer(answer);
        store.recordExam(sampleExam(QStringLiteral("p1-exam")));
        LearnerStore::Answer earlier = answer;
        earlier.learnerId = QStringLiteral("p2"); // given by p2 before the switch, written only now
        store.recordAnswer(earlier);

        // Three answers: one unnamed, one for p1, and one kept as p2's even though p1 was current.
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) AS n FROM answers WHERE learnerId = ''")), 1);
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) AS n FROM answers WHERE learnerId = 'p1'")), 1);
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) AS n FROM answers WHERE learnerId = 'p2'")), 1);
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) AS n FROM exams WHERE learnerId = 'p1'")), 1);
        // Only named learners' records enter the outbox. The p1 and p2 answers plus p1's exam make
        // 3, and the unnamed answer and exam add none.
        QCOMPARE(
            count(store, QStringLiteral("SELECT count(*) AS n FROM outbox WHERE kind = 'answer' AND id IN"
                                        " (SELECT id FROM answers WHERE learnerId <> '')")),
            2);
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) AS n FROM outbox WHERE kind = 'exam'"
                                             " AND id = 'p1-exam'")),
                 1);
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) AS n FROM outbox")), 3);
    }

    void a_file_from_a_newer_program_is_refused_and_left_alone()
    {
        {
            Connection newer;
            QVERIFY(newer.open(path(), Connection::Mode::CreateIfMissing));
            // Version 99 is above any schema this program knows.
            newer.executeScript(QStringLiteral("CREATE TABLE future (x); PRAGMA user_version = 99"));
        }
        LearnerStore store;
        // open fails and explains why in lastError.
        QVERIFY(!store.open(path()));
        QVERIFY2(store.lastError().contains(QStringLiteral("较新版本")), qPrintable(store.lastError()));
        Connection check;
        QVERIFY(check.open(path()));
        // The refused file still has its version and was not migrated.
        QCOMPARE(LearnerSchema::Version(check), 99);
    }

    void an_exam_is_recorded_once_per_id()
    {
        LearnerStore store;
        QVERIFY(store.open(path()));
        // recordExam reports whether a new exam was written.
        QVERIFY(store.recordExam(sampleExam(QStringLiteral("paper-1"))));
        LearnerStore::Exam again = sampleExam(QStringLiteral("paper-1"));
        again.score = 10;
        // A second exam with the same id is ignored as a whole: neither its score nor its
        // categories are written.
        QVERIFY(!store.recordExam(again));
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) AS n FROM exams")), 1);
        QCOMPARE(count(store, QStringLiteral("SELECT score AS n FROM exams")), 92);
        // Still two category rows, not four.
        QCOMPARE(count(store, QStringLiteral("SELECT count(*) AS n FROM exam_categories")), 2);
        QCOMPARE(count(store, QStringLiteral("SELECT sum(wrongCount) AS n FROM exam_categories")), 5);

        // A fixed set: its number, and no pass verdict.
        LearnerStore::Exam set = sampleExam(QStringLiteral("set-1"));
        set.kind = 2;
        set.subject = 4;
        set.setNo = 16;
        // With judged false, passed is stored as NULL even though sampleExam set it to true.
        set.judged = false;
        set.endedBy = QStringLiteral("time-out");
        QVERIFY(store.recordExam(set));
        Query row(&store.connection());
        row.setSql(QStringLiteral("SELECT * FROM exams WHERE id = 'set-1'"));
        row.open();
        QCOMPARE(row.asInteger(QStringLiteral("setNo")), 16);
        QVERIFY(row.fieldByName(QStringLiteral("passed")).isNull());
        QCOMPARE(row.asString(QStringLiteral("endedBy")), QStringLiteral("time-out"));
        row.setSql(QStringLiteral("SELECT * FROM exams WHERE id = 'paper-1'"));
        row.open();
        // A random paper has no set number, and its verdict is stored as 1.
        QVERIFY(row.fieldByName(QStringLiteral("setNo")).isNull());
        QCOMPARE(row.asInteger(QStringLiteral("passed")), 1);
        QCOMPARE(row.asString(QStringLiteral("endedAt")), QStringLiteral("2026-12-14T01:02:03.456Z"));
    }

    void the_file_lives_beside_the_bank_only_where_it_can_be_written_data()
    {
        QTest::addColumn<QString>("bankFolder");
        QTest::addColumn<bool>("beside");
        // A writable folder keeps the file beside the bank.
        QTest::newRow("writable_folder") << m_folder.path() << true;
        // /proc cannot take a new file, so the app data folder is used instead.
        QTest::newRow("read_only_file_system") << QStringLiteral("/proc") << false;
        // A folder that does not exist also falls back to the app data folder.
        QTest::newRow("missing_folder") << m_folder.filePath(QStringLiteral("gone")) << false;
    }
    void the_file_lives_beside_the_bank_only_where_it_can_be_written()
    {
        QFETCH(QString, bankFolder);
        QFETCH(bool, beside);
        // DefaultPath returns the bank folder when that folder can be written, otherwise a path
        // under AppDataLocation.
        const QString path = LearnerStore::DefaultPath(bankFolder);
        const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        const QString expected = beside ? bankFolder : appData;
        QCOMPARE(QDir::cleanPath(QFileInfo(path).absolutePath()), QDir::cleanPath(expected));
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Learner.db"));
        // The chosen folder exists by the time DefaultPath returns.
        QVERIFY(QFileInfo(QFileInfo(path).absolutePath()).isDir());
        QCOMPARE(QDir(bankFolder)
                     .entryList(QStringList{QStringLiteral(".write-probe*")}, QDir::Hidden | QDir::Files),
                 QStringList()); // the probe leaves nothing behind
        LearnerStore store;
        // The returned path can be opened as a store.
        QVERIFY2(store.open(path), qPrintable(store.lastError()));
    }
};

QTEST_GUILESS_MAIN(TestLearnerStore)
#include "tst_learner_store.moc"
