/*
 * Wraps one sqlite3 handle. It opens a file only after checking that it exists and really is a
 * database, caches prepared statements by their SQL text, runs scripts, probes whether writes can
 * succeed, and groups writes into transactions. Open failures are kept in m_lastError and
 * m_lastErrorCode; failures after opening raise DatabaseError with SQLite's primary result code.
 * close finalises every cached statement before closing the handle, and a later prepare reports
 * the closed bank with its path and last error.
 */
#include "Connection.h"

#include "Errors.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace
{

// A second copy of the program writing at the same moment waits this long before giving up.
constexpr int BusyTimeoutMs = 3000;

// A learner's words for why a write failed, with SQLite's own words after them.
QString writeFailureText(int rc, const QString &detail)
{
    // Masking keeps the primary code of an extended one: SQLITE_IOERR_WRITE (778) & 0xff is 10,
    // SQLITE_IOERR.
    switch (rc & 0xff) {
    case SQLITE_READONLY:
        return QStringLiteral("文件只能读取，不能写入（%1）").arg(detail);
    case SQLITE_CANTOPEN:
        return QStringLiteral("题库所在的文件夹不允许写入（%1）").arg(detail);
    case SQLITE_FULL:
        return QStringLiteral("磁盘已满（%1）").arg(detail);
    case SQLITE_IOERR:
        return QStringLiteral("写入磁盘时出错（%1）").arg(detail);
    }
    return detail;
}

} // namespace

Connection::~Connection() { close(); }

bool Connection::open(const QString &path, Mode mode)
{
    // Reopening first closes the previous handle and its cached statements.
    close();
    m_path = path;
    m_lastError.clear();
    m_lastErrorCode = 0;
    const QFileInfo info(path);
    const bool create = mode == Mode::CreateIfMissing;
    // Checked before SQLite is reached, so these failures leave lastErrorCode at 0.
    if (!info.exists() && !create) {
        m_lastError = QStringLiteral("文件不存在");
        return false;
    }
    if (info.exists() && (!info.isFile() || !info.isReadable())) {
        m_lastError = QStringLiteral("文件无法读取");
        return false;
    }
    // Without SQLITE_OPEN_CREATE a missing file stays missing; a write-protected file opens read-only.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 usually returns a handle even on failure, whose message is more
        // specific. The close below frees it.
        m_lastError = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        m_lastErrorCode = rc & 0xff;
        close();
        return false;
    }
    // Busy waits apply to every statement on this handle; writeProblem lowers the timeout to 0
    // only for its probe.
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    // SQLite reads the header lazily; touch the schema now so a file that is not a database is
    // reported at start-up rather than at the first window.
    char *message = nullptr;
    if (const int check =
            sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message);
        check != SQLITE_OK) {
        m_lastError = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        m_lastErrorCode = check & 0xff;
        // The SQLite message buffer is released after it has been copied.
        sqlite3_free(message);
        close();
        return false;
    }
    return true;
}

void Connection::close()
{
    // Clearing the map finalises every cached statement through StatementDeleter, so any pointer
    // handed out by prepare becomes invalid.
    m_statements.clear();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void Connection::closeBecause(const QString &reason)
{
    close();
    // The reason is set after close, so the next prepare's error carries it.
    m_lastError = reason;
}

QString Connection::writeProblem()
{
    if (!m_db) return m_lastError;
    // sqlite3_db_readonly gives 1 for read-only, 0 for writable and -1 for no such database; only
    // 1 is reported here.
    if (sqlite3_db_readonly(m_db, "main") == 1) return QStringLiteral("文件只能读取，不能写入");
    // A timeout of 0 makes a held lock return BUSY at once. BUSY and LOCKED are then not counted
    // as problems, so a busy file counts as writable.
    sqlite3_busy_timeout(m_db, 0);
    QString problem;
    // BEGIN IMMEDIATE takes the write lock. Creating a table then makes SQLite write its journal
    // beside the file, so a folder that refuses new files is caught as well.
    int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(m_db, "CREATE TABLE drivetest_write_probe (x)", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED)
        problem = writeFailureText(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    // Any transaction the probe opened is rolled back, whichever step failed, so the probe table
    // never stays in the file.
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    return problem;
}

void Connection::StatementDeleter::operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }

QString Connection::errorText() const { return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString(); }

sqlite3_stmt *Connection::prepare(const QString &sql)
{
    if (!m_db) {
        throw DatabaseError(QStringLiteral("题库未打开：%1\n%2").arg(m_path, m_lastError));
    }
    const std::string key = sql.toStdString();
    // A cached statement is shared by every caller with the same SQL text. It is reset and unbound
    // here, so a caller must be done with it before preparing that text again.
    if (auto found = m_statements.find(key); found != m_statements.end()) {
        sqlite3_reset(found->second.get());
        sqlite3_clear_bindings(found->second.get());
        return found->second.get();
    }
    sqlite3_stmt *statement = nullptr;
    const char *tail = nullptr;
    // The tail is ignored, so only the first command of the text is prepared; executeScript
    // handles several.
    if (const int rc = sqlite3_prepare_v2(m_db, key.c_str(), int(key.size()), &statement, &tail);
        rc != SQLITE_OK)
        throw DatabaseError(errorText() + QStringLiteral("\nSQL: ") + sql, rc & 0xff);
    // Text holding only whitespace or comments prepares as OK with no statement.
    if (!statement) throw DatabaseError(QStringLiteral("空的 SQL 语句"));
    m_statements.emplace(key, std::unique_ptr<sqlite3_stmt, StatementDeleter>(statement));
    return statement;
}

void Connection::executeScript(const QString &sql)
{
    if (!m_db) throw DatabaseError(QStringLiteral("题库未打开：%1").arg(m_path));
    char *message = nullptr;
    if (const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
        rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        throw DatabaseError(text, rc & 0xff);
    }
}

Connection::Transaction::Transaction(Connection &connection) : m_connection(connection)
{
    // A closed bank is left to the first statement, which reports it the usual way.
    if (connection.m_db && sqlite3_get_autocommit(connection.m_db)) {
        connection.executeScript(QStringLiteral("BEGIN"));
        m_own = true;
    }
}

Connection::Transaction::~Transaction()
{
    // The result of ROLLBACK is ignored because a destructor has no way to report it.
    if (m_own && m_connection.m_db) sqlite3_exec(m_connection.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::Transaction::commit()
{
    if (!m_own) return;
    m_connection.executeScript(QStringLiteral("COMMIT"));
    // If COMMIT throws, m_own stays true and the destructor rolls the transaction back.
    m_own = false;
}
