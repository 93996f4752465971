/*
 * Owns the SQLite file of learner history. DefaultPath picks where it lives, open creates or
 * upgrades it and tunes it for quick writes, and the record methods insert answers and exams,
 * queueing a named learner's records in the outbox in the same transaction. Settings are a
 * key-value table. Learner() and SetLearner keep one program-wide pointer, which OpenAtStartup
 * sets; the pointer owns nothing.
 */
#include "LearnerStore.h"

#include "LearnerSchema.h"
#include "core/Errors.h"
#include "core/Query.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUuid>
#include <sqlite3.h>

namespace
{

const char *const FileName = "Learner.db";

// A write that finds the file locked by another copy of the program gives up after this long: the
// learner's answer must not wait on the history.
constexpr int BusyTimeoutMs = 200;

LearnerStore *&programStore()
{
    static LearnerStore *store = nullptr;
    return store;
}

// Permission bits say little (root, network shares, read-only media): only creating a file tells.
bool canCreateFilesIn(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    // The probe file is removed again when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-probe-XXXXXX")));
    return probe.open();
}

} // namespace

QString LearnerStore::DefaultPath(const QString &bankFolder)
{
    const QString beside = QDir(bankFolder).filePath(QLatin1String(FileName));
    const QFileInfo existing(beside);
    // The file goes beside the bank only when SQLite could work there: an existing file must be a
    // writable file, and in both cases the folder must take new files, since SQLite creates its
    // journal or log files beside the database.
    if (existing.exists() ? existing.isFile() && existing.isWritable() && canCreateFilesIn(bankFolder)
                          : canCreateFilesIn(bankFolder))
        return QDir::toNativeSeparators(beside);
    // Otherwise the per-user application data folder, created if needed.
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(appData);
    return QDir::toNativeSeparators(QDir(appData).filePath(QLatin1String(FileName)));
}

bool LearnerStore::open(const QString &path)
{
    m_lastError.clear();
    if (!m_connection.open(path, Connection::Mode::CreateIfMissing)) {
        m_lastError = m_connection.lastError();
        return false;
    }
    // Set before the migration, so the migration also waits up to 200 ms for a lock.
    sqlite3_busy_timeout(m_connection.handle(), BusyTimeoutMs);
    try {
        LearnerSchema::MigrateForward(m_connection, LearnerSchema::Steps());
        // A write-ahead log without a sync per commit: an answer costs microseconds instead of several
        // syncs to disk, and a crash of the program still loses nothing committed. Where the file system
        // cannot keep a log, SQLite stays with its rollback journal and the store works on as before.
        m_connection.executeScript(QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL"));
    } catch (const AppError &error) {
        m_lastError = error.message();
        // A file that cannot be migrated or tuned is closed again, and the reason is kept for
        // lastError.
        m_connection.close();
        return false;
    }
    return true;
}

QString LearnerStore::NewId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// UTC ISO text with milliseconds, so text order is time order in the at, endedAt and updatedAt
// columns.
QString LearnerStore::Timestamp(const QDateTime &at) { return at.toUTC().toString(Qt::ISODateWithMs); }

void LearnerStore::queueForServer(const QString &kind, const QString &id, const QString &learnerId)
{
    // Returns before touching the outbox for the learner ''.
    if (learnerId.isEmpty()) return;
    Query queue(&m_connection);
    queue.setSql(QStringLiteral("INSERT OR IGNORE INTO outbox (kind, id) VALUES (?, ?)"));
    queue.bind(kind).bind(id);
    queue.execute();
}

void LearnerStore::recordAnswer(const Answer &answer)
{
    const QString id = NewId();
    // An answer without a learner belongs to whoever is current in the store.
    const QString learnerId = answer.learnerId.value_or(m_currentLearner);
    Connection::Transaction transaction(m_connection);
    Query insert(&m_connection);
    insert.setSql(
        QStringLiteral("INSERT INTO answers (id, at, subId, sortId, subject, licence, given, correct, "
                       "source, examId, learnerId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.bind(id)
        .bind(Timestamp(answer.at))
        .bind(answer.subId)
        .bind(answer.sortId)
        .bind(answer.subject)
        .bind(answer.licence)
        .bind(answer.given)
        .bind(answer.right ? 1 : 0)
        .bind(answer.source)
        .bind(answer.examId.isEmpty() ? QVariant() : QVariant(answer.examId))
        .bind(learnerId);
    insert.execute();
    queueForServer(QStringLiteral("answer"), id, learnerId);
    transaction.commit();
}

bool LearnerStore::recordExam(const Exam &exam)
{
    const QString learnerId = exam.learnerId.value_or(m_currentLearner);
    Connection::Transaction transaction(m_connection);
    Query insert(&m_connection);
    insert.setSql(
        QStringLiteral("INSERT OR IGNORE INTO exams (id, endedAt, kind, licence, subject, setNo, score, "
                       "passed, rightCount, wrongCount, unansweredCount, secondsUsed, endedBy, learnerId) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.bind(exam.id)
        .bind(Timestamp(exam.endedAt.isValid() ? exam.endedAt : QDateTime::currentDateTimeUtc()))
        .bind(exam.kind)
        .bind(exam.licence)
        .bind(exam.subject)
        .bind(exam.setNo > 0 ? QVariant(exam.setNo) : QVariant())
        .bind(exam.score)
        .bind(exam.judged ? QVariant(exam.passed ? 1 : 0) : QVariant())
        .bind(exam.right)
        .bind(exam.wrong)
        .bind(exam.unanswered)
        .bind(exam.secondsUsed)
        .bind(exam.endedBy)
        .bind(learnerId);
    insert.execute();
    // OR IGNORE makes a second write of the same exam id a no-op: it returns false before adding
    // categories or an outbox row, so a write retried by History::Record cannot double an exam.
    if (sqlite3_changes(m_connection.handle()) == 0) return false;
    for (const CategoryCount &category : exam.categories) {
        insert.setSql(QStringLiteral("INSERT INTO exam_categories (examId, sortId, rightCount, wrongCount) "
                                     "VALUES (?, ?, ?, ?)"));
        insert.bind(exam.id).bind(category.sortId).bind(category.right).bind(category.wrong);
        insert.execute();
    }
    queueForServer(QStringLiteral("exam"), exam.id, learnerId);
    transaction.commit();
    return true;
}

QString LearnerStore::setting(const QString &key, const QString &fallback) const
{
    Query read(&m_connection);
    read.setSql(QStringLiteral("SELECT value FROM settings WHERE key = ?"));
    read.bind(key);
    read.open();
    // No row for the key gives fallback.
    return read.RecordCount() ? read.asString(QStringLiteral("value")) : fallback;
}

void LearnerStore::setSetting(const QString &key, const QString &value)
{
    Query write(&m_connection);
    // Inserts a new key or overwrites the value of an existing one.
    write.setSql(QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value"));
    write.bind(key).bind(value);
    write.execute();
}

LearnerStore *Learner() { return programStore(); }

void SetLearner(LearnerStore *store) { programStore() = store; }
