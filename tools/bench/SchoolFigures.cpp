/*
 * Measures a station that works with a school server. It starts a private PostgreSQL through an
 * external script, opens a learner store in a temporary folder, and runs a SchoolLink to that
 * server while answers and exams are recorded. The answer figure pairs writes for a named learner
 * against writes for no learner. The exam figures time recordExam alone, and then the time until
 * the outbox table is empty again after sendNow. settle() runs before each measurement so that
 * earlier writes still waiting are not counted.
 */
#include "SchoolFigures.h"

#include "core/Query.h"
#include "history/LearnerProfiles.h"
#include "history/LearnerStore.h"
#include "school/SchoolLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <stdexcept>

namespace
{

// Runs the server script with command and folder, adding the school schema file for setup. Returns
// true only when the script ends within 120 s with exit code 0.
bool script(const QString &command, const QString &folder)
{
    QProcess run;
    QStringList arguments{command, folder};
    if (command == QLatin1String("setup")) arguments << QStringLiteral(DRIVETEST_SCHOOL_SQL);
    run.start(QStringLiteral(DRIVETEST_PG_SCRIPT), arguments);
    return run.waitForFinished(120000) && run.exitCode() == 0;
}

// Builds a distinct answer from i: subId cycles through 1000 to 5999, sortId through 1 to 17, and
// one answer in four is wrong. Example: i = 4 gives subId 1004, sortId 5 and right false.
LearnerStore::Answer answerAt(int i, const QString &examId)
{
    LearnerStore::Answer answer;
    answer.source = QStringLiteral("random");
    answer.subId = 1000 + i % 5000;
    answer.sortId = 1 + i % 17;
    answer.subject = 1;
    answer.licence = QStringLiteral("C1");
    answer.given = QStringLiteral("A");
    answer.right = i % 4 != 0;
    answer.examId = examId;
    return answer;
}

// Fixed exam figures with ten categories, each with 9 right and 1 wrong; only the id and the end
// time vary.
LearnerStore::Exam examWith(const QString &id)
{
    LearnerStore::Exam exam;
    exam.id = id;
    exam.endedAt = QDateTime::currentDateTimeUtc();
    exam.kind = 3;
    exam.licence = QStringLiteral("C1");
    exam.subject = 1;
    exam.score = 92;
    exam.judged = exam.passed = true;
    exam.right = 92;
    exam.wrong = 8;
    exam.secondsUsed = 1700;
    exam.endedBy = QStringLiteral("hand-in");
    for (int c = 1; c <= 10; ++c) exam.categories.append({c, 9, 1});
    return exam;
}

// Counts the rows still in the outbox table of the store's connection.
int waiting(LearnerStore &store)
{
    Query count(&store.connection());
    count.setSql(QStringLiteral("SELECT count(*) AS n FROM outbox"));
    count.open();
    return count.asInteger(QStringLiteral("n"));
}

} // namespace

void SchoolFigures::Add(Bench::Table &table, int runs)
{
    // When folder goes out of scope, it deletes the temporary folder together with the server
    // folder and Learner.db inside it.
    QTemporaryDir folder;
    // The server runs as the postgres user when the benchmark runs as root: it must reach its folder.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ExeGroup | QFile::ExeOther);
    const QString serverFolder = QDir(folder.path()).filePath(QStringLiteral("server"));
    std::fprintf(stderr, "school server: a private PostgreSQL\n");
    // The script's own result is not checked. An "unavailable" file in the server folder, or else
    // a missing "port" file, decides what happens next.
    script(QStringLiteral("setup"), serverFolder);
    QFile unavailable(QDir(serverFolder).filePath(QStringLiteral("unavailable")));
    if (unavailable.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "  left out: %s\n", unavailable.readAll().trimmed().constData());
        // Returns without adding any rows, after printing the reason.
        return;
    }
    QFile portFile(QDir(serverFolder).filePath(QStringLiteral("port")));
    if (!portFile.open(QIODevice::ReadOnly)) throw std::runtime_error("the test server wrote no port");

    LearnerStore store;
    if (!store.open(QDir(folder.path()).filePath(QStringLiteral("Learner.db"))))
        throw std::runtime_error(store.lastError().toStdString());
    StationSettings station;
    station.server.host = QStringLiteral("127.0.0.1");
    // The port is the trimmed text of the port file; text that is not a number gives 0.
    station.server.port = portFile.readAll().trimmed().toInt();
    station.server.user = QStringLiteral("station_a");
    station.server.passFile = QDir(serverFolder).filePath(QStringLiteral("pgpass"));
    const LearnerProfile learner = LearnerProfiles::Add(store, QStringLiteral("基准学员"), {});
    {
        SchoolLink link(store.connection().path(), station, 200);
        // Waits until the outbox is empty, for at most 3000 rounds of 5 ms (about 15 s plus the
        // queries). Each round processes events so that work queued on this thread can run.
        const auto settle = [&] {
            for (int i = 0; i < 3000 && waiting(store) > 0; ++i) {
                QCoreApplication::processEvents();
                QThread::msleep(5);
            }
        };
        // Anything queued while adding the learner is drained before timing starts.
        settle();

        // next is shared by both lambdas and the exam loop, so every recorded answer gets a
        // different i.
        int next = 0;
        QString examId = LearnerStore::NewId();
        const Bench::Pair answer = Bench::PairedMediansMs(
            runs,
            [&] {
                // The measured and reference runs alternate, so each one sets its own current
                // learner before writing.
                store.setCurrentLearner(learner.id);
                store.recordAnswer(answerAt(++next, examId));
            },
            [&] {
                store.setCurrentLearner(QString());
                store.recordAnswer(answerAt(++next, examId));
            });
        table.add({QStringLiteral("record an answer with the school server, the link sending (ref.: unnamed "
                                  "learner, stays on the PC)"),
                   answer.measured, answer.reference, QStringLiteral("ms"), QStringLiteral("<16 ms"),
                   [](double measured, double) { return measured < 16; }});
        // The answers queued during the paired runs are drained so they do not weigh on the exam
        // figures.
        settle();

        store.setCurrentLearner(learner.id);
        std::vector<double> ended, arrived;
        // Runs at least three exams, or a quarter of runs when that is more: runs = 40 gives 10
        // exams.
        for (int run = 0; run < std::max(3, runs / 4); ++run) {
            examId = LearnerStore::NewId();
            // The 100 answers are recorded before the clock starts, so only recordExam falls
            // within the ended time.
            for (int i = 0; i < 100; ++i) store.recordAnswer(answerAt(++next, examId));
            const double start = Bench::NowMs();
            store.recordExam(examWith(examId));
            ended.push_back(Bench::NowMs() - start);
            // arrived is measured from the same start, so it includes recordExam as well as the
            // sending and the 5 ms polling steps of settle.
            link.sendNow();
            settle();
            arrived.push_back(Bench::NowMs() - start);
        }
        table.add({QStringLiteral("end an exam with the school server (record it and queue it)"),
                   Bench::Median(ended), -1, QStringLiteral("ms"), QStringLiteral("<16 ms"),
                   [](double measured, double) { return measured < 16; }});
        table.add({QStringLiteral("an ended exam and its 100 answers on the server, in the background"),
                   Bench::Median(arrived), -1, QStringLiteral("ms"), QStringLiteral("<2000 ms"),
                   [](double measured, double) { return measured < 2000; }});
    }
    // Runs after the inner scope closes, once the link has been destroyed.
    script(QStringLiteral("teardown"), serverFolder);
}
