/*
 * Reads the school's learners from the server for the teacher. roster() runs four statements and
 * feeds their rows to a RosterBuilder; recordsOf() copies one learner's exams and answers into a
 * fresh in-memory LearnerStore. Both go through connection(), which opens again when the last
 * statement found the connection lost. Both rewrap ServerError with a line saying what was not
 * read, keeping whether the connection was lost. Times arrive as epoch milliseconds for the roster
 * and in the store's own text form for the copy.
 */
#include "ServerRoster.h"

#include "ServerConnection.h"
#include "ServerError.h"
#include "core/Connection.h"
#include "core/Errors.h"
#include "history/LearnerStore.h"

#include <sqlite3.h>

namespace Teacher
{

namespace
{

// Times travel as milliseconds since the epoch: no date style of the server can change them.
QDateTime fromEpochMs(const ServerResult &rows, int row, const char *column)
{
    if (rows.isNull(row, column)) return {};
    // The server sends the bigint as text; for example, 1000 becomes one second after the epoch,
    // in UTC.
    return QDateTime::fromMSecsSinceEpoch(rows.text(row, column).toLongLong(), Qt::UTC);
}

// The learner store's own form of a time, "2026-12-14T01:02:03.456Z".
const char *const StoreTime = "to_char(%1 AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')";

void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // this returns.
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void step(Connection &store, sqlite3_stmt *statement)
{
    const int result = sqlite3_step(statement);
    // Reset comes before the check, so the statement is ready for the next row's bindings whether
    // or not this one failed. result & 0xff keeps the primary result code.
    sqlite3_reset(statement);
    if (result != SQLITE_DONE) throw DatabaseError(store.errorText(), result & 0xff);
}

} // namespace

ServerRoster::ServerRoster(const ServerSettings &settings)
    : m_settings(settings), m_connection(std::make_unique<ServerConnection>()),
      m_where(QStringLiteral("学校服务器 %1/%2").arg(settings.host, settings.database))
{
    // Connects at once, so a wrong setting is reported when the roster is made rather than at the
    // first reading.
    connection();
}

ServerConnection &ServerRoster::connection()
{
    // Opens only when not open, so a connection that check() closed after a loss is made again
    // here. On failure it throws as connection lost, so the caller may try again later.
    if (!m_connection->isOpen() && !m_connection->open(m_settings, QStringLiteral("drivetest teacher")))
        throw ServerError(QStringLiteral("无法连接%1：%2").arg(m_where, m_connection->lastError()), true);
    return *m_connection;
}

ServerRoster::~ServerRoster() = default;

QList<LearnerSummary> ServerRoster::roster(int subject)
{
    try {
        return read(subject);
    } catch (const ServerError &error) {
        throw ServerError(QStringLiteral("学员名单没有读到：%1").arg(error.message()),
                          error.connectionLost());
    }
}

QList<LearnerSummary> ServerRoster::read(int subject)
{
    // Four set-wise statements, whatever the number of learners. Each learner's last activity is found
    // through the indexes by learner and time; exam answers are counted through their exams' category
    // tallies, the other answers one by one, so that no answer counts twice.
    RosterBuilder builder;
    // at is the later of the learner's newest exam end and newest answer. GREATEST ignores NULLs,
    // so a learner with only answers still gets a time. One with neither gets NULL, which
    // fromEpochMs turns into an invalid QDateTime.
    ServerResult rows = connection().execute(QStringLiteral(
        "SELECT l.id::text AS id, l.name, coalesce(l.idNumber, '') AS idnumber,"
        " (extract(epoch FROM greatest((SELECT max(e.endedAt) FROM school.exams e WHERE e.learnerId = l.id),"
        " (SELECT max(a.at) FROM school.answers a WHERE a.learnerId = l.id))) * 1000)::bigint AS at"
        " FROM school.learners l"));
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString id = rows.text(row, "id");
        builder.addLearner(id, rows.text(row, "name"), rows.text(row, "idnumber"));
        builder.addActivity(id, fromEpochMs(rows, row, "at"));
    }

    // Only exams with passed not NULL are counted. For example, seven such exams with three passed
    // give sat 7 and passed 3, which PapersText shows as "3 / 7".
    rows = connection().execute(
        QStringLiteral(
            "SELECT learnerId::text AS learnerid, count(*) AS sat, count(*) FILTER (WHERE passed)"
            " AS passed FROM school.exams WHERE subject = $1 AND passed IS NOT NULL GROUP BY learnerId"),
        {subject});
    for (int row = 0; row < rows.rowCount(); ++row)
        builder.addPapers(rows.text(row, "learnerid"), rows.integer(row, "sat"), rows.integer(row, "passed"));

    // row_number numbers each learner's exams from the newest, with id breaking ties of endedAt.
    // Only the first ScoresShown are kept, ordered per learner newest first, so addScore sees them
    // in that order.
    rows = connection().execute(
        QStringLiteral("SELECT learnerid, score, licence FROM (SELECT learnerId::text AS learnerid, score,"
                       " licence, row_number() OVER (PARTITION BY learnerId ORDER BY endedAt DESC, id) AS n"
                       " FROM school.exams WHERE subject = $1 AND passed IS NOT NULL) AS newest"
                       " WHERE n <= $2 ORDER BY learnerid, n"),
        {subject, ScoresShown});
    for (int row = 0; row < rows.rowCount(); ++row)
        builder.addScore(rows.text(row, "learnerid"), rows.integer(row, "score"), rows.text(row, "licence"));

    // Unlike the two statements above, exams here are not limited to passed not NULL. The UNION
    // takes its column names from its first half, so the second half's rows are read as rightcount
    // and wrongcount too. The same learner and sortId may come twice, once from each half.
    rows = connection().execute(
        QStringLiteral(
            "SELECT e.learnerId::text AS learnerid, c.sortId AS sortid, sum(c.rightCount) AS rightcount,"
            " sum(c.wrongCount) AS wrongcount FROM school.exams e"
            " JOIN school.exam_categories c ON c.examId = e.id WHERE e.subject = $1"
            " GROUP BY e.learnerId, c.sortId"
            " UNION ALL SELECT learnerId::text, sortId, count(*) FILTER (WHERE correct),"
            " count(*) FILTER (WHERE NOT correct) FROM school.answers"
            " WHERE subject = $1 AND examId IS NULL GROUP BY learnerId, sortId"),
        {subject});
    for (int row = 0; row < rows.rowCount(); ++row)
        builder.addCategory(rows.text(row, "learnerid"), rows.integer(row, "sortid"),
                            rows.integer(row, "rightcount"), rows.integer(row, "wrongcount"));
    return builder.take();
}

QString ServerRoster::passwordHash()
{
    const ServerResult rows =
        connection().execute(QStringLiteral("SELECT hash FROM school.teacher_password"));
    // Only the first row is read; with no row the hash is empty.
    return rows.rowCount() ? rows.text(0, "hash") : QString();
}

bool ServerRoster::setFirstPasswordHash(const QString &hash)
{
    // Another teacher may have set it in the meantime: the first one set stays.
    const ServerResult done = connection().execute(
        QStringLiteral("INSERT INTO school.teacher_password (single, hash) VALUES (true, $1)"
                       " ON CONFLICT (single) DO NOTHING"),
        {hash});
    // affectedRows is 1 when this insert went in, and 0 when the conflict on single kept the
    // existing row.
    return done.affectedRows() == 1;
}

std::shared_ptr<LearnerStore> ServerRoster::recordsOf(const QString &learnerId)
{
    try {
        return copyOf(learnerId);
    } catch (const ServerError &error) {
        throw ServerError(QStringLiteral("这名学员的学习记录没有读到：%1").arg(error.message()),
                          error.connectionLost());
    }
}

std::shared_ptr<LearnerStore> ServerRoster::copyOf(const QString &learnerId)
{
    // A store in memory for as long as the progress window shows it: nothing of it reaches this PC's
    // own store or its outbox.
    auto copy = std::make_shared<LearnerStore>();
    // ":memory:" gives a private SQLite database that disappears with the LearnerStore.
    if (!copy->open(QStringLiteral(":memory:"))) throw DatabaseError(copy->lastError());
    Connection &store = copy->connection();
    // All inserts go into one local transaction, committed only after both tables are copied.
    Connection::Transaction transaction(store);

    // The inner arg puts endedAt into StoreTime, and the outer one puts that expression in place
    // of %1, so endedat arrives in the store's text form.
    const ServerResult exams = connection().execute(
        QStringLiteral("SELECT id::text AS id, %1 AS endedat, kind, licence, subject, setNo AS setno, score,"
                       " passed, rightCount AS rightcount, wrongCount AS wrongcount,"
                       " unansweredCount AS unansweredcount, secondsUsed AS secondsused, endedBy AS endedby"
                       " FROM school.exams WHERE learnerId = $1::uuid")
            .arg(QString::fromLatin1(StoreTime).arg(QStringLiteral("endedAt"))),
        {learnerId});
    sqlite3_stmt *exam = store.prepare(QStringLiteral(
        "INSERT INTO exams (id, endedAt, kind, licence, subject, setNo, score, passed, rightCount,"
        " wrongCount, unansweredCount, secondsUsed, endedBy, learnerId)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int row = 0; row < exams.rowCount(); ++row) {
        bindText(exam, 1, exams.text(row, "id"));
        bindText(exam, 2, exams.text(row, "endedat"));
        sqlite3_bind_int(exam, 3, exams.integer(row, "kind"));
        bindText(exam, 4, exams.text(row, "licence"));
        sqlite3_bind_int(exam, 5, exams.integer(row, "subject"));
        // setno and passed may be NULL on the server, and they are bound as NULL rather than read
        // as 0 or false.
        if (exams.isNull(row, "setno"))
            sqlite3_bind_null(exam, 6);
        else
            sqlite3_bind_int(exam, 6, exams.integer(row, "setno"));
        sqlite3_bind_int(exam, 7, exams.integer(row, "score"));
        if (exams.isNull(row, "passed"))
            sqlite3_bind_null(exam, 8);
        else
            sqlite3_bind_int(exam, 8, exams.boolean(row, "passed") ? 1 : 0);
        sqlite3_bind_int(exam, 9, exams.integer(row, "rightcount"));
        sqlite3_bind_int(exam, 10, exams.integer(row, "wrongcount"));
        sqlite3_bind_int(exam, 11, exams.integer(row, "unansweredcount"));
        sqlite3_bind_int(exam, 12, exams.integer(row, "secondsused"));
        bindText(exam, 13, exams.text(row, "endedby"));
        bindText(exam, 14, learnerId);
        // step resets the statement for the next row, and every parameter is bound again on every
        // row, so nothing carries over.
        step(store, exam);
    }

    const ServerResult answers = connection().execute(
        QStringLiteral("SELECT id::text AS id, %1 AS at, subId AS subid, sortId AS sortid, subject, licence,"
                       " given, correct, source, examId::text AS examid FROM school.answers"
                       " WHERE learnerId = $1::uuid")
            .arg(QString::fromLatin1(StoreTime).arg(QStringLiteral("at"))),
        {learnerId});
    sqlite3_stmt *answer = store.prepare(
        QStringLiteral("INSERT INTO answers (id, at, subId, sortId, subject, licence, given, correct, source,"
                       " examId, learnerId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int row = 0; row < answers.rowCount(); ++row) {
        bindText(answer, 1, answers.text(row, "id"));
        bindText(answer, 2, answers.text(row, "at"));
        sqlite3_bind_int(answer, 3, answers.integer(row, "subid"));
        sqlite3_bind_int(answer, 4, answers.integer(row, "sortid"));
        sqlite3_bind_int(answer, 5, answers.integer(row, "subject"));
        bindText(answer, 6, answers.text(row, "licence"));
        bindText(answer, 7, answers.text(row, "given"));
        sqlite3_bind_int(answer, 8, answers.boolean(row, "correct") ? 1 : 0);
        bindText(answer, 9, answers.text(row, "source"));
        // A NULL examid marks an answer given outside an exam, the same split the roster's
        // category statement uses.
        if (answers.isNull(row, "examid"))
            sqlite3_bind_null(answer, 10);
        else
            bindText(answer, 10, answers.text(row, "examid"));
        bindText(answer, 11, learnerId);
        step(store, answer);
    }
    transaction.commit();
    copy->setCurrentLearner(learnerId);
    return copy;
}

} // namespace Teacher
