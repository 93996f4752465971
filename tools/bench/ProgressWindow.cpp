/*
 * Times opening the Txxjl progress window twice, first on an empty learner store and then on one
 * filled with a generated year of history, both made in folder. fill reads the bank's Subject 1
 * questions through the data module's connection. It then writes answers and exams with raw
 * prepared INSERTs inside one transaction on the learner store. SetLearner points the program at
 * each store before its figure, and at nullptr once both are done, since the stores live only
 * inside AddFigures. Only the full-history row carries a target, below 300 ms.
 */
#include "ProgressWindow.h"

#include "core/F_ado.h"
#include "history/LearnerStore.h"
#include "review/F_xxjl.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <sqlite3.h>
#include <stdexcept>

namespace
{

constexpr int Exams = 1000;
constexpr int Answers = 100000;

void check(Connection &connection, int result)
{
    // A step ends in SQLITE_DONE and other calls in SQLITE_OK. Any other code throws with the
    // connection's error text.
    if (result != SQLITE_DONE && result != SQLITE_OK)
        throw std::runtime_error(connection.errorText().toStdString());
}

// A learner who has sat 1,000 Subject 1 exams of group C1 and given 100,000 answers to the bank's
// Subject 1 questions over a year, a fifth of them wrong.
void fill(LearnerStore &store)
{
    Connection &bank = forms::ado->UniConn;
    std::vector<std::pair<qint64, int>> questions;
    sqlite3_stmt *read = bank.prepare(QStringLiteral("SELECT subId, sortid FROM subject WHERE examType=1"));
    while (sqlite3_step(read) == SQLITE_ROW)
        questions.emplace_back(sqlite3_column_int64(read, 0), sqlite3_column_int(read, 1));
    // Reset so the read statement can run again.
    sqlite3_reset(read);
    // With no questions, random.bounded would have no range to pick from, so fill stops here.
    if (questions.empty()) throw std::runtime_error("the bank has no Subject 1 questions");

    Connection &learner = store.connection();
    Connection::Transaction transaction(learner);
    // A fixed seed gives the same history on every run.
    QRandomGenerator random(15);
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
    sqlite3_stmt *answer = learner.prepare(QStringLiteral(
        "INSERT INTO answers (id, at, subId, sortId, subject, licence, given, correct, source, examId)"
        " VALUES (?, ?, ?, ?, 1, 'C1', 'A', ?, 'practice', NULL)"));
    // Answers come every 300 seconds, so 100,000 of them span 30,000,000 seconds, about 347 days.
    // bounded(5) != 0 marks four in five right.
    for (int i = 0; i < Answers; ++i) {
        const auto &[subId, sortId] = questions[random.bounded(int(questions.size()))];
        // SQLITE_TRANSIENT copies the temporary UTF-8 text during the bind, and -1 lets SQLite
        // read up to its terminating NUL.
        sqlite3_bind_text(answer, 1, LearnerStore::NewId().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(answer, 2, start.addSecs(i * 300).toString(Qt::ISODateWithMs).toUtf8().constData(),
                          -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(answer, 3, subId);
        sqlite3_bind_int(answer, 4, sortId);
        sqlite3_bind_int(answer, 5, random.bounded(5) != 0);
        check(learner, sqlite3_step(answer));
        sqlite3_reset(answer);
    }
    sqlite3_stmt *exam =
        learner.prepare(QStringLiteral("INSERT INTO exams (id, endedAt, kind, licence, subject, setNo, "
                                       "score, passed, rightCount, wrongCount,"
                                       " unansweredCount, secondsUsed, endedBy) VALUES (?, ?, 3, 'C1', 1, "
                                       "NULL, ?, ?, ?, ?, 0, ?, 'hand-in')"));
    // Exams come every 30,000 seconds, the same span as the answers. Scores run from 70 to 100 and
    // pass from 90, right plus wrong is 100, and secondsUsed runs from 1,200 to 2,699.
    for (int i = 0; i < Exams; ++i) {
        const int score = 70 + random.bounded(31);
        sqlite3_bind_text(exam, 1, LearnerStore::NewId().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(exam, 2, start.addSecs(i * 30000).toString(Qt::ISODateWithMs).toUtf8().constData(),
                          -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(exam, 3, score);
        sqlite3_bind_int(exam, 4, score >= 90);
        sqlite3_bind_int(exam, 5, score);
        sqlite3_bind_int(exam, 6, 100 - score);
        sqlite3_bind_int(exam, 7, 1200 + random.bounded(1500));
        check(learner, sqlite3_step(exam));
        sqlite3_reset(exam);
    }
    transaction.commit();
}

// Made, filled and shown, drawn once, closed.
void openWindow()
{
    auto *window = new Txxjl();
    window->show();
    // grab renders the window into a pixmap, so the timing includes one full paint.
    window->grab();
    window->close();
    // Flushes the deferred deletion so each run starts with no window left.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void ProgressWindow::AddFigures(Bench::Table &table, const QString &folder, int repetitions)
{
    QDir().mkpath(folder);
    LearnerStore empty;
    if (!empty.open(QDir(folder).filePath(QStringLiteral("Empty.db"))))
        throw std::runtime_error(empty.lastError().toStdString());
    SetLearner(&empty);
    table.add({QStringLiteral("open the progress window, empty history (information)"),
               Bench::MedianMs(repetitions, openWindow),
               -1,
               QStringLiteral("ms"),
               QString(),
               {}});

    LearnerStore full;
    if (!full.open(QDir(folder).filePath(QStringLiteral("Learner.db"))))
        throw std::runtime_error(full.lastError().toStdString());
    fill(full);
    SetLearner(&full);
    table.add({QStringLiteral("open the progress window, 1,000 exams and 100,000 answers, bundled bank"),
               Bench::MedianMs(repetitions, openWindow), -1, QStringLiteral("ms"), QStringLiteral("<300 ms"),
               [](double measured, double) { return measured < 300; }});
    // After this the program holds no pointer to either local store once they go out of scope.
    SetLearner(nullptr);
}
