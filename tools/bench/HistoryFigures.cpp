/*
 * Fills a fresh learner store in a temporary folder with 100,000 answers and 1,000 exams inside
 * one transaction, then times two writes against that backlog. Recording an answer through
 * LearnerStore is paired with a bare INSERT sent through a second RawSql connection on the same
 * file, and the table gets both medians. Recording an exam is timed alone. Both rows pass below 16
 * ms. The counter next keeps rising across both figures, so every timed record uses an index the
 * fill never reached.
 */
#include "HistoryFigures.h"

#include "RawSql.h"
#include "core/Connection.h"
#include "history/LearnerStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <stdexcept>

namespace
{

constexpr int KeptAnswers = 100000;
constexpr int KeptExams = 1000;
constexpr int CategoriesPerExam = 10;

// Derives a varied answer from i alone: two in three come from practice, subId cycles over 5,000
// values from 1000, subjects alternate between 4 and 1, and one in four is wrong. For example,
// i=12 gives random, subId 1012, sortId 13, subject 1 and a wrong answer.
LearnerStore::Answer answerAt(int i)
{
    LearnerStore::Answer answer;
    answer.source = i % 3 ? QStringLiteral("practice") : QStringLiteral("random");
    answer.subId = 1000 + i % 5000;
    answer.sortId = 1 + i % 17;
    answer.subject = i % 2 ? 4 : 1;
    answer.licence = QStringLiteral("C1");
    answer.given = QStringLiteral("A");
    answer.right = i % 4 != 0;
    return answer;
}

LearnerStore::Exam examAt(int i)
{
    LearnerStore::Exam exam;
    exam.id = LearnerStore::NewId();
    // Each exam ends one hour before the previous one, so the history reaches back 1,000 hours.
    exam.endedAt = QDateTime::currentDateTimeUtc().addSecs(-i * 3600);
    exam.kind = 3;
    exam.licence = QStringLiteral("C1");
    exam.subject = 1;
    // i%31 keeps the score in 70..100, so the 11 scores from 90 up (about a third) pass, and right
    // plus wrong always makes 100.
    exam.score = 70 + i % 31;
    exam.judged = true;
    exam.passed = exam.score >= 90;
    exam.right = exam.score;
    exam.wrong = 100 - exam.score;
    exam.secondsUsed = 1500 + i % 1200;
    exam.endedBy = QStringLiteral("hand-in");
    for (int c = 1; c <= CategoriesPerExam; ++c) exam.categories.append({c, 8, 2});
    return exam;
}

} // namespace

void HistoryFigures::Add(Bench::Table &table, int runs)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Learner.db"));
    LearnerStore store;
    // The store must open before the fill; a failure ends the benchmark with the store's own error
    // text.
    if (!store.open(path)) throw std::runtime_error(store.lastError().toStdString());
    {
        Connection::Transaction fill(store.connection());
        for (int i = 0; i < KeptAnswers; ++i) store.recordAnswer(answerAt(i));
        for (int i = 0; i < KeptExams; ++i) store.recordExam(examAt(i));
        fill.commit();
    }

    RawSql raw(path);
    raw.run("PRAGMA synchronous = NORMAL"); // as the store runs it
    int next = 0;
    const Bench::Pair answer = Bench::PairedMediansMs(
        runs, [&] { store.recordAnswer(answerAt(++next)); },
        [&] {
            sqlite3_stmt *insert = raw.statement(
                "INSERT INTO answers (id, at, subId, sortId, subject, licence, given, correct, source, "
                "examId) "
                "VALUES (?, '2026-12-14T01:02:03.456Z', 1042, 3, 1, 'C1', 'A', 1, 'practice', NULL)");
            // A fresh id per run gives every raw row its own id while all other values stay fixed.
            // SQLITE_TRANSIENT makes SQLite copy the bytes before id goes out of scope.
            const QByteArray id = LearnerStore::NewId().toUtf8();
            sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
        });
    table.add({QStringLiteral("record an answer in the history, 100,000 kept (ref.: the INSERT raw)"),
               answer.measured, answer.reference, QStringLiteral("ms"), QStringLiteral("<16 ms"),
               [](double measured, double) { return measured < 16; }});
    table.add({QStringLiteral("record an ended exam with %1 categories, 1,000 kept").arg(CategoriesPerExam),
               Bench::MedianMs(runs, [&] { store.recordExam(examAt(++next)); }), -1, QStringLiteral("ms"),
               QStringLiteral("<16 ms"), [](double measured, double) { return measured < 16; }});
}
