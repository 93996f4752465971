/*
 * Moves records between this station's SQLite learner store and the school server's database.
 * Sending reads the outbox in batches of BatchSize and copies each listed learner, exam (with its
 * category tallies) or answer into the matching school table inside one server transaction. Outbox
 * rows are deleted only after that transaction commits. A batch the server rejects is sent again
 * record by record, so only the rejected record is marked with the server's reason. Pulling copies
 * server rows into the store with INSERT OR IGNORE, counts only rows that are new here, and
 * replays each new answer onto the wrong-question book.
 */
#include "RecordSender.h"

#include "ServerConnection.h"
#include "ServerError.h"
#include "core/Connection.h"
#include "core/Query.h"
#include "history/LearnerStore.h"
#include "history/WrongBook.h"

#include <QDateTime>
#include <sqlite3.h>

namespace
{

// The server's timestamps in the store's form: "2026-12-14T01:02:03.456Z".
const QString UtcText = QStringLiteral("to_char(%1 AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')");

// A NULL column goes to the server as an empty QVariant, so it stays NULL there; any other field
// goes as the value it was read with.
QVariant nullable(const Field &field) { return field.isNull() ? QVariant() : field.value(); }

// Integer columns such as correct and passed become a bool parameter for the server: any non-zero
// value is true, and NULL stays NULL.
QVariant flag(const Field &field) { return field.isNull() ? QVariant() : QVariant(field.asInteger() != 0); }

} // namespace

RecordSender::RecordSender(Connection &store, ServerConnection &server, QString station)
    : m_store(store), m_server(server), m_station(std::move(station))
{
}

// Counts outbox rows whose refused column is NULL, which are the rows sendWaiting will try.
int RecordSender::waiting()
{
    Query count(&m_store);
    count.setSql(QStringLiteral("SELECT count(*) AS n FROM outbox WHERE refused IS NULL"));
    count.open();
    return count.asInteger(QStringLiteral("n"));
}

int RecordSender::refused()
{
    Query count(&m_store);
    count.setSql(QStringLiteral("SELECT count(*) AS n FROM outbox WHERE refused IS NOT NULL"));
    count.open();
    return count.asInteger(QStringLiteral("n"));
}

// Each pass reads up to BatchSize unrefused rows. Every record in a pass is either forgotten or
// marked refused, so the next pass reads further rows. It returns once a read finds nothing.
int RecordSender::sendWaiting()
{
    int sent = 0;
    for (;;) {
        // The outbox query lives only inside this block, which ends before any server call is
        // made.
        QList<Waiting> batch;
        {
            Query next(&m_store);
            // Learners first: the server's records name their learner.
            next.setSql(
                QStringLiteral("SELECT kind, id FROM outbox WHERE refused IS NULL ORDER BY"
                               " CASE kind WHEN 'learner' THEN 0 WHEN 'exam' THEN 1 ELSE 2 END LIMIT ?"));
            // Learners sort before exams, and exams before answers. Example: 450 waiting rows go
            // as 200, 200 and 50. A fourth read finds none, and 450 is returned.
            next.bind(BatchSize);
            next.open();
            for (next.first(); !next.eof(); next.next())
                batch.append({next.asString(QStringLiteral("kind")), next.asString(QStringLiteral("id"))});
        }
        if (batch.isEmpty()) return sent;
        try {
            // commit is reached only if every record in the batch went through without a
            // ServerError.
            ServerConnection::Transaction transaction(m_server);
            for (const Waiting &record : batch) sendOne(record);
            transaction.commit();
        } catch (const ServerError &error) {
            // A lost connection leaves this batch's outbox rows in place, so the whole batch is
            // sent again on the next call. ON CONFLICT DO NOTHING keeps each record once on the
            // server.
            if (error.connectionLost()) throw;
            // The server refused something in the batch: one by one, so that only the record it refuses
            // stays behind (with the server's reason) and the rest go.
            for (const Waiting &record : batch) {
                try {
                    ServerConnection::Transaction one(m_server);
                    sendOne(record);
                    one.commit();
                    // Each record is forgotten right after its own commit, so a connection lost
                    // later in the loop resends only the records not yet committed.
                    forget({record});
                    ++sent;
                } catch (const ServerError &refusal) {
                    if (refusal.connectionLost()) throw;
                    // A refused row is excluded by the outbox query's refused IS NULL, so it is
                    // not read again.
                    markRefused(record, refusal.message());
                }
            }
            // This skips the forget(batch) below, which would delete records that were just marked
            // refused.
            continue;
        }
        // The outbox rows are removed only after the server commit. If this store write fails, the
        // records stay waiting and are sent again harmlessly.
        forget(batch);
        sent += int(batch.size());
    }
}

void RecordSender::sendOne(const Waiting &record)
{
    // Any kind other than learner or exam is sent as an answer.
    if (record.kind == QLatin1String("learner"))
        sendLearner(record.id);
    else if (record.kind == QLatin1String("exam"))
        sendExam(record.id);
    else
        sendAnswer(record.id);
}

void RecordSender::sendLearner(const QString &id)
{
    Query row(&m_store);
    row.setSql(QStringLiteral("SELECT * FROM learners WHERE id=?"));
    row.bind(id);
    row.open();
    // If the learner's row is gone from the store, nothing is sent, but sendWaiting still forgets
    // and counts the outbox entry.
    if (!row.RecordCount()) return; // nothing left to send
    // A missing createdAt is replaced by the current UTC time in the store's timestamp form. An id
    // the server already holds is left unchanged.
    m_server.execute(QStringLiteral("INSERT INTO school.learners (id, name, idNumber, createdAt, station)"
                                    " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (id) DO NOTHING"),
                     {id, row.asString(QStringLiteral("name")),
                      nullable(row.fieldByName(QStringLiteral("idNumber"))),
                      row.fieldByName(QStringLiteral("createdAt")).isNull()
                          ? QVariant(LearnerStore::Timestamp(QDateTime::currentDateTimeUtc()))
                          : row.fieldByName(QStringLiteral("createdAt")).value(),
                      m_station});
}

void RecordSender::sendAnswer(const QString &id)
{
    Query row(&m_store);
    row.setSql(QStringLiteral("SELECT * FROM answers WHERE id=?"));
    row.bind(id);
    row.open();
    // As with learners, a record missing from the store sends nothing but is still forgotten and
    // counted.
    if (!row.RecordCount()) return;
    m_server.execute(
        QStringLiteral(
            "INSERT INTO school.answers (id, learnerId, at, subId, sortId, subject, licence, given,"
            " correct, source, examId, station) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11,"
            " $12) ON CONFLICT (id) DO NOTHING"),
        {id, row.asString(QStringLiteral("learnerId")), row.asString(QStringLiteral("at")),
         row.asInteger(QStringLiteral("subId")), row.asInteger(QStringLiteral("sortId")),
         row.asInteger(QStringLiteral("subject")), row.asString(QStringLiteral("licence")),
         row.asString(QStringLiteral("given")), flag(row.fieldByName(QStringLiteral("correct"))),
         row.asString(QStringLiteral("source")), nullable(row.fieldByName(QStringLiteral("examId"))),
         m_station});
}

void RecordSender::sendExam(const QString &id)
{
    Query row(&m_store);
    row.setSql(QStringLiteral("SELECT * FROM exams WHERE id=?"));
    row.bind(id);
    row.open();
    if (!row.RecordCount()) return;
    // The timestamp and text columns go as stored text. setNo and passed keep their NULLs through
    // nullable and flag.
    const ServerResult added = m_server.execute(
        QStringLiteral(
            "INSERT INTO school.exams (id, learnerId, endedAt, kind, licence, subject, setNo, score,"
            " passed, rightCount, wrongCount, unansweredCount, secondsUsed, endedBy, station) VALUES"
            " ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15)"
            " ON CONFLICT (id) DO NOTHING"),
        {id, row.asString(QStringLiteral("learnerId")), row.asString(QStringLiteral("endedAt")),
         row.asInteger(QStringLiteral("kind")), row.asString(QStringLiteral("licence")),
         row.asInteger(QStringLiteral("subject")), nullable(row.fieldByName(QStringLiteral("setNo"))),
         row.asInteger(QStringLiteral("score")), flag(row.fieldByName(QStringLiteral("passed"))),
         row.asInteger(QStringLiteral("rightCount")), row.asInteger(QStringLiteral("wrongCount")),
         row.asInteger(QStringLiteral("unansweredCount")), row.asInteger(QStringLiteral("secondsUsed")),
         row.asString(QStringLiteral("endedBy")), m_station});
    // Zero affected rows means the exam id already existed on the server. Its categories are
    // therefore sent only with the insert that created it, inside the same transaction.
    if (added.affectedRows() == 0) return; // sent before, with its categories
    Query categories(&m_store);
    categories.setSql(
        QStringLiteral("SELECT sortId, rightCount, wrongCount FROM exam_categories WHERE examId=?"));
    categories.bind(id);
    categories.open();
    // ON CONFLICT DO NOTHING without a target skips any conflicting category row instead of
    // failing the batch.
    for (categories.first(); !categories.eof(); categories.next())
        m_server.execute(
            QStringLiteral("INSERT INTO school.exam_categories (examId, sortId, rightCount, wrongCount)"
                           " VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING"),
            {id, categories.asInteger(QStringLiteral("sortId")),
             categories.asInteger(QStringLiteral("rightCount")),
             categories.asInteger(QStringLiteral("wrongCount"))});
}

// All deletions share one store transaction, so either the whole list leaves the outbox or none of
// it does.
void RecordSender::forget(const QList<Waiting> &records)
{
    Connection::Transaction transaction(m_store);
    Query remove(&m_store);
    for (const Waiting &record : records) {
        remove.setSql(QStringLiteral("DELETE FROM outbox WHERE kind=? AND id=?"));
        remove.bind(record.kind).bind(record.id);
        remove.execute();
    }
    transaction.commit();
}

// A non-NULL refused value excludes the row from waiting() and sendWaiting, and counts it in
// refused().
void RecordSender::markRefused(const Waiting &record, const QString &reason)
{
    Query mark(&m_store);
    mark.setSql(QStringLiteral("UPDATE outbox SET refused=? WHERE kind=? AND id=?"));
    mark.bind(reason).bind(record.kind).bind(record.id);
    mark.execute();
}

// PostgreSQL folds the unquoted aliases to lower case, which is why rows are read by names like
// "createdat" and "idnumber". UtcText puts the timestamp into the store's text form.
int RecordSender::pullLearners()
{
    const ServerResult rows =
        m_server.execute(QStringLiteral("SELECT id, name, idNumber, %1 AS createdAt FROM school.learners")
                             .arg(UtcText.arg(QStringLiteral("createdAt"))));
    int added = 0;
    // One store transaction covers every learner: either all the new learners are added or none
    // are.
    Connection::Transaction transaction(m_store);
    Query insert(&m_store);
    for (int i = 0; i < rows.rowCount(); ++i) {
        insert.setSql(QStringLiteral(
            "INSERT OR IGNORE INTO learners (id, name, idNumber, createdAt) VALUES (?, ?, ?, ?)"));
        insert.bind(rows.text(i, "id"))
            .bind(rows.text(i, "name"))
            .bind(rows.isNull(i, "idnumber") ? QVariant() : QVariant(rows.text(i, "idnumber")))
            .bind(rows.text(i, "createdat"));
        insert.execute();
        // INSERT OR IGNORE changes one row for a new id and none for one the store has. Example:
        // the server holds 30 learners and 25 are already here, so 5 is returned.
        added += sqlite3_changes(m_store.handle());
    }
    transaction.commit();
    return added;
}

// The learner's wrong-question book follows what happened at the other station, answer by answer in time
// order: a wrong answer in a random paper marks the question (as the hand-in did there), and redo answers
// count towards leaving the book by the same rule as here. A mark newer than the answer stays as it is.
void RecordSender::replayOnWrongBook(const QString &learnerId, const QString &source, int subId, bool right,
                                     const QString &at)
{
    Query write(&m_store);
    // A wrong random answer inserts the mark with a streak of 0. An existing mark is reset only if
    // the answer is newer. Example: a mark updated at 10:05 and an answer at 10:00 leave the row
    // unchanged. Right random answers and other sources fall through untouched.
    if (source == QLatin1String("random") && !right) {
        write.setSql(QStringLiteral(
            "INSERT INTO wrong_book (learnerId, subId, rightStreak, updatedAt) VALUES (?, ?, 0, ?)"
            " ON CONFLICT (learnerId, subId) DO UPDATE SET rightStreak=0,"
            " updatedAt=excluded.updatedAt WHERE excluded.updatedAt > wrong_book.updatedAt"));
        write.bind(learnerId).bind(subId).bind(at);
        write.execute();
    } else if (source == QLatin1String("redo")) {
        // A redo answer raises the streak if it was right and resets it to 0 if it was wrong. It
        // applies only to an existing mark older than the answer; with no mark, nothing happens.
        write.setSql(
            QStringLiteral("UPDATE wrong_book SET rightStreak=CASE WHEN ? THEN rightStreak+1 ELSE 0 END,"
                           " updatedAt=? WHERE learnerId=? AND subId=? AND updatedAt < ?"));
        write.bind(right ? 1 : 0).bind(at).bind(learnerId).bind(subId).bind(at);
        write.execute();
        // This delete runs whether or not the update matched a row. It removes the mark once its
        // streak reaches RightInARowToLeave.
        write.setSql(
            QStringLiteral("DELETE FROM wrong_book WHERE learnerId=? AND subId=? AND rightStreak>=?"));
        write.bind(learnerId).bind(subId).bind(WrongBook::RightInARowToLeave);
        write.execute();
    }
}

// All three server reads finish before the store transaction opens. Answers come ordered by time,
// so the wrong-book replay goes in the order they were given.
int RecordSender::pullRecords(const QString &learnerId)
{
    const ServerResult exams = m_server.execute(
        QStringLiteral(
            "SELECT id, %1 AS endedAt, kind, licence, subject, setNo, score, passed, rightCount,"
            " wrongCount, unansweredCount, secondsUsed, endedBy FROM school.exams WHERE learnerId=$1")
            .arg(UtcText.arg(QStringLiteral("endedAt"))),
        {learnerId});
    const ServerResult categories = m_server.execute(
        QStringLiteral("SELECT c.examId, c.sortId, c.rightCount, c.wrongCount FROM school.exam_categories c"
                       " JOIN school.exams e ON e.id = c.examId WHERE e.learnerId=$1"),
        {learnerId});
    const ServerResult answers = m_server.execute(
        QStringLiteral("SELECT id, %1 AS at, subId, sortId, subject, licence, given, correct, source, examId"
                       " FROM school.answers WHERE learnerId=$1 ORDER BY at")
            .arg(UtcText.arg(QStringLiteral("at"))),
        {learnerId});

    int came = 0;
    Connection::Transaction transaction(m_store);
    Query write(&m_store);
    // came counts new exams and new answers; category rows are inserted but not counted.
    for (int i = 0; i < exams.rowCount(); ++i) {
        write.setSql(QStringLiteral("INSERT OR IGNORE INTO exams (id, endedAt, kind, licence, subject, "
                                    "setNo, score, passed, rightCount,"
                                    " wrongCount, unansweredCount, secondsUsed, endedBy, learnerId)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        write.bind(exams.text(i, "id"))
            .bind(exams.text(i, "endedat"))
            .bind(exams.integer(i, "kind"))
            .bind(exams.text(i, "licence"))
            .bind(exams.integer(i, "subject"))
            .bind(exams.isNull(i, "setno") ? QVariant() : QVariant(exams.integer(i, "setno")))
            .bind(exams.integer(i, "score"))
            .bind(exams.isNull(i, "passed") ? QVariant() : QVariant(exams.boolean(i, "passed") ? 1 : 0))
            .bind(exams.integer(i, "rightcount"))
            .bind(exams.integer(i, "wrongcount"))
            .bind(exams.integer(i, "unansweredcount"))
            .bind(exams.integer(i, "secondsused"))
            .bind(exams.text(i, "endedby"))
            .bind(learnerId);
        write.execute();
        came += sqlite3_changes(m_store.handle());
    }
    // Category rows arrive after their exams, so every pulled exam has its tallies in the same
    // transaction.
    for (int i = 0; i < categories.rowCount(); ++i) {
        write.setSql(
            QStringLiteral("INSERT OR IGNORE INTO exam_categories (examId, sortId, rightCount, wrongCount)"
                           " VALUES (?, ?, ?, ?)"));
        write.bind(categories.text(i, "examid"))
            .bind(categories.integer(i, "sortid"))
            .bind(categories.integer(i, "rightcount"))
            .bind(categories.integer(i, "wrongcount"));
        write.execute();
    }
    for (int i = 0; i < answers.rowCount(); ++i) {
        write.setSql(
            QStringLiteral("INSERT OR IGNORE INTO answers (id, at, subId, sortId, subject, licence, given,"
                           " correct, source, examId, learnerId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // source and correct are kept aside because the wrong-book replay needs them after the
        // insert.
        const QString source = answers.text(i, "source");
        const bool right = answers.boolean(i, "correct");
        write.bind(answers.text(i, "id"))
            .bind(answers.text(i, "at"))
            .bind(answers.integer(i, "subid"))
            .bind(answers.integer(i, "sortid"))
            .bind(answers.integer(i, "subject"))
            .bind(answers.text(i, "licence"))
            .bind(answers.text(i, "given"))
            .bind(right ? 1 : 0)
            .bind(source)
            .bind(answers.isNull(i, "examid") ? QVariant() : QVariant(answers.text(i, "examid")))
            .bind(learnerId);
        write.execute();
        // An answer the store already had is neither counted nor replayed, so pulling twice does
        // not advance a streak twice.
        if (sqlite3_changes(m_store.handle()) == 0) continue;
        ++came;
        replayOnWrongBook(learnerId, source, answers.integer(i, "subid"), right, answers.text(i, "at"));
    }
    // One commit for exams, categories, answers and wrong-book changes: a failure part-way leaves
    // the store as it was.
    transaction.commit();
    return came;
}
