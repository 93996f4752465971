/*
 * Fills one synthetic school of learners, exams, category tallies and practice answers into a
 * fresh local learner store. It times the teacher's list read through a LocalRoster, and the
 * opening of the teacher's window on that store. It then starts a private PostgreSQL through an
 * external script and fills the same school through an admin connection. It times the list read
 * through a ServerRoster connected as the teacher user. Each list is checked to hold every learner
 * before it is timed, and the server part is skipped with a printed reason when the server cannot
 * start.
 */
#include "TeacherList.h"

#include "core/Errors.h"
#include "core/F_ado.h"
#include "history/LearnerStore.h"
#include "school/F_jsck.h"
#include "school/LocalRoster.h"
#include "school/ServerConnection.h"
#include "school/ServerRoster.h"
#include "school/ServerSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace
{

// 500 learners × 100 exams gives 50,000 exams; × 12 categories gives 600,000 tally rows; and 500 ×
// 200 gives 100,000 practice answers.
constexpr int Learners = 500;
constexpr int ExamsEach = 100;
constexpr int CategoriesPerExam = 12;
constexpr int PracticeEach = 200;

// The same school in both places: learner l's paper e scores 70-100 by a fixed rule, its category
// tallies and the learner's practice answers likewise. The exams' own answers are left out: the list
// never reads them (each learner's newest answer is one step down an index).
const char *const StoreSchool = R"sql(
WITH RECURSIVE n(l) AS (SELECT 0 UNION ALL SELECT l + 1 FROM n WHERE l < {learners} - 1)
INSERT INTO learners (id, name, idNumber, createdAt)
  SELECT printf('00000000-0000-4000-8000-%012x', l), '学员' || l, NULL, '2026-01-01T00:00:00.000Z' FROM n;
WITH RECURSIVE n(e) AS (SELECT 0 UNION ALL SELECT e + 1 FROM n WHERE e < {exams} - 1)
INSERT INTO exams (id, endedAt, kind, licence, subject, setNo, score, passed, rightCount, wrongCount,
                   unansweredCount, secondsUsed, endedBy, learnerId)
  SELECT printf('%08x-0000-4000-8000-%012x', l, e),
         strftime('%Y-%m-%dT%H:%M:%fZ', julianday('2026-01-01') + e * 2 + l / 1440.0),
         3, 'C1', 1, NULL, 70 + (l * 37 + e * 11) % 31, 70 + (l * 37 + e * 11) % 31 >= 90,
         70 + (l * 37 + e * 11) % 31, 30 - (l * 37 + e * 11) % 31, 0, 1800, 'hand-in', id
  FROM (SELECT rowid - 1 AS l, id FROM learners), n;
WITH RECURSIVE n(c) AS (SELECT 1 UNION ALL SELECT c + 1 FROM n WHERE c < {categories})
INSERT INTO exam_categories (examId, sortId, rightCount, wrongCount)
  SELECT id, c, 6 + (rowid + c) % 3, (rowid * 7 + c) % 3 FROM exams, n;
WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < {practice} - 1)
INSERT INTO answers (id, at, subId, sortId, subject, licence, given, correct, source, examId, learnerId)
  SELECT id || printf('-%04x', k), strftime('%Y-%m-%dT%H:%M:%fZ', julianday('2026-01-01') + k),
         k * 3 + 1, k % 12 + 1, 1, 'C1', 'A', (k + rowid) % 4 > 0, 'practice', NULL, id
  FROM learners, n;
)sql";

// The server copy fills the school schema with generate_series rather than recursive queries.
// Scores follow the same rule, 70 + (l × 37 + e × 11) mod 31, giving 70 to 100 with a pass from
// 90: l = 1 and e = 2 give 59 mod 31 = 28, so a score of 98 with 2 wrong. The closing ANALYZE
// gathers planner statistics before the timed reads.
const char *const ServerSchool = R"sql(
INSERT INTO school.learners (id, name, idNumber, createdAt, station)
  SELECT ('00000000-0000-4000-8000-' || lpad(to_hex(l), 12, '0'))::uuid, '学员' || l, NULL, now(), '01'
  FROM generate_series(0, {learners} - 1) AS l;
INSERT INTO school.exams (id, learnerId, endedAt, kind, licence, subject, setNo, score, passed, rightCount,
                          wrongCount, unansweredCount, secondsUsed, endedBy, station)
  SELECT (lpad(to_hex(l), 8, '0') || '-0000-4000-8000-' || lpad(to_hex(e), 12, '0'))::uuid,
         ('00000000-0000-4000-8000-' || lpad(to_hex(l), 12, '0'))::uuid,
         timestamptz '2026-01-01 00:00Z' + e * interval '2 days' + l * interval '1 minute',
         3, 'C1', 1, NULL, 70 + (l * 37 + e * 11) % 31, 70 + (l * 37 + e * 11) % 31 >= 90,
         70 + (l * 37 + e * 11) % 31, 30 - (l * 37 + e * 11) % 31, 0, 1800, 'hand-in', '01'
  FROM generate_series(0, {learners} - 1) AS l, generate_series(0, {exams} - 1) AS e;
INSERT INTO school.exam_categories (examId, sortId, rightCount, wrongCount)
  SELECT id, c, 6 + c % 3, c % 3 FROM school.exams, generate_series(1, {categories}) AS c;
INSERT INTO school.answers (id, learnerId, at, subId, sortId, subject, licence, given, correct, source, examId,
                            station)
  SELECT gen_random_uuid(), id, timestamptz '2026-01-01 00:00Z' + k * interval '1 day', k * 3 + 1, k % 12 + 1,
         1, 'C1', 'A', k % 4 > 0, 'practice', NULL, '01'
  FROM school.learners, generate_series(0, {practice} - 1) AS k;
ANALYZE;
)sql";

// Replaces every occurrence of each placeholder with its constant.
QString school(const char *sql)
{
    return QString::fromUtf8(sql)
        .replace(QLatin1String("{learners}"), QString::number(Learners))
        .replace(QLatin1String("{exams}"), QString::number(ExamsEach))
        .replace(QLatin1String("{categories}"), QString::number(CategoriesPerExam))
        .replace(QLatin1String("{practice}"), QString::number(PracticeEach));
}

// Flushes so that progress shows at once, even when stderr is buffered.
void progress(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
}

// Returns true only when the script ends within 120 s with exit code 0; setup also gets the school
// schema file.
bool serverScript(const QString &command, const QString &folder)
{
    QProcess run;
    QStringList arguments{command, folder};
    if (command == QLatin1String("setup")) arguments << QStringLiteral(DRIVETEST_SCHOOL_SQL);
    run.start(QStringLiteral(DRIVETEST_PG_SCRIPT), arguments);
    return run.waitForFinished(120000) && run.exitCode() == 0;
}

// Made, filled, shown and drawn once, closed.
void openWindow(LearnerStore &store)
{
    // The window takes ownership of a new LocalRoster over store.
    auto *window = new Tjsck(std::make_unique<Teacher::LocalRoster>(store));
    window->show();
    // Rendering into a pixmap forces the window to paint once inside the timed run.
    window->grab();
    window->close();
    // Deletions deferred to the event loop, such as any the close scheduled, are carried out now
    // rather than piling up across runs.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void serverFigures(Bench::Table &table, int repetitions)
{
    // The server runs as another user, who must be able to reach its folder.
    QTemporaryDir reachable;
    QFile::setPermissions(reachable.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ExeGroup | QFile::ExeOther);
    const QString serverFolder = QDir(reachable.path()).filePath(QStringLiteral("server"));
    progress(QStringLiteral("teacher's list: a private PostgreSQL"));
    // The script's result is not checked; the files it leaves behind decide what follows.
    serverScript(QStringLiteral("setup"), serverFolder);
    QFile unavailable(QDir(serverFolder).filePath(QStringLiteral("unavailable")));
    if (unavailable.open(QIODevice::ReadOnly)) {
        progress(QStringLiteral("  left out: ") + QString::fromUtf8(unavailable.readAll().trimmed()));
        // Returns without adding rows; no teardown runs on this path.
        return;
    }
    QFile port(QDir(serverFolder).filePath(QStringLiteral("port")));
    if (!port.open(QIODevice::ReadOnly)) throw std::runtime_error("the server wrote no port");
    ServerSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = port.readAll().trimmed().toInt();
    settings.passFile = QDir(serverFolder).filePath(QStringLiteral("pgpass"));
    try {
        // The admin user fills the school, and the teacher user reads it below.
        settings.user = QStringLiteral("admin");
        ServerConnection admin;
        if (!admin.open(settings, QStringLiteral("bench")))
            throw std::runtime_error(admin.lastError().toStdString());
        const double made = Bench::NowMs();
        // The fill is split on ';', so no statement in ServerSchool may contain a semicolon; blank
        // pieces are skipped.
        for (const QString &statement : school(ServerSchool).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!statement.trimmed().isEmpty()) admin.execute(statement);
        progress(QStringLiteral("  filled in %1 s").arg((Bench::NowMs() - made) / 1000, 0, 'f', 1));

        settings.user = QStringLiteral("teacher");
        Teacher::ServerRoster roster(settings);
        // The TLS flag is read from the admin connection and only labels the row.
        const bool tls = admin.usesTls();
        // A list that lacks learners stops the run before any time is taken.
        if (roster.roster(1).size() != Learners) throw std::runtime_error("the server's list is not whole");
        table.add(
            {QStringLiteral("teacher's list, 500 learners x 100 exams, school server (PostgreSQL on this "
                            "machine%1)")
                 .arg(tls ? QStringLiteral(", TLS") : QString()),
             Bench::MedianMs(repetitions, [&] { roster.roster(1); }), -1, QStringLiteral("ms"),
             QStringLiteral("<1 s"), [](double measured, double) { return measured < 1000; }});
    } catch (const AppError &error) {
        serverScript(QStringLiteral("teardown"), serverFolder);
        throw std::runtime_error(error.message().toStdString());
    }
    serverScript(QStringLiteral("teardown"), serverFolder);
}

} // namespace

void TeacherList::AddFigures(Bench::Table &table, const QString &folder, int repetitions)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("School.db"));
    // Removing any old file makes the fill start from an empty store, so the learners get rowids 1
    // to 500, which the store script uses to number them from 0.
    QFile::remove(path);
    LearnerStore store;
    if (!store.open(path)) throw std::runtime_error(store.lastError().toStdString());
    progress(QStringLiteral("teacher's list: %1 learners with %2 exams each").arg(Learners).arg(ExamsEach));
    const double made = Bench::NowMs();
    {
        // The whole fill runs in one transaction, committed only once the script has run.
        Connection::Transaction transaction(store.connection());
        store.connection().executeScript(school(StoreSchool));
        transaction.commit();
    }
    progress(QStringLiteral("  filled in %1 s").arg((Bench::NowMs() - made) / 1000, 0, 'f', 1));

    Teacher::LocalRoster roster(store);
    // Applies the same whole-list check as the server part before timing.
    if (roster.roster(1).size() != Learners) throw std::runtime_error("the store's list is not whole");
    table.add({QStringLiteral("teacher's list, 500 learners x 100 exams, this PC's learner store"),
               Bench::MedianMs(repetitions, [&] { roster.roster(1); }), -1, QStringLiteral("ms"),
               QStringLiteral("<1 s"), [](double measured, double) { return measured < 1000; }});
    // Each repetition builds a new window over the same filled store.
    table.add({QStringLiteral("open the teacher's window on the same store (list read, 500 rows shown)"),
               Bench::MedianMs(repetitions, [&] { openWindow(store); }), -1, QStringLiteral("ms"),
               QStringLiteral("<1.2 s"), [](double measured, double) { return measured < 1200; }});

    // The server rows come after the local ones; serverFigures either adds them, skips them with a
    // printed reason, or throws.
    serverFigures(table, repetitions);
}
