#pragma once

#include <QString>
#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// The one connection to a SQLite file. It never creates the file: a missing or unreadable bank is an
// error, not a new empty database. Prepared statements are kept per SQL text and reused.
class Connection
{
  public:
    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    enum class Mode { Existing, CreateIfMissing };
    // Opens a database file; the program itself only ever opens an existing one. Returns false and keeps
    // the reason in lastError() on failure.
    bool open(const QString &path, Mode mode = Mode::Existing);
    void close();
    // Closes the connection and keeps reason as lastError(): every later statement reports it.
    void closeBecause(const QString &reason);
    bool isOpen() const { return m_db != nullptr; }
    const QString &path() const { return m_path; }
    const QString &lastError() const { return m_lastError; }
    // SQLite's primary result code for the last failed open; 0 when SQLite was not reached.
    int lastErrorCode() const { return m_lastErrorCode; }

    // A prepared statement for sql, reset and with its bindings cleared. Raises DatabaseError.
    sqlite3_stmt *prepare(const QString &sql);
    // Runs a statement that may hold several commands, without parameters (schema scripts).
    void executeScript(const QString &sql);
    QString errorText() const;
    // Why nothing can be written to the open file (opened read-only, or its folder refuses the journal);
    // empty when a write would go through. Tries a change that is rolled back at once and never waits
    // for another writer: a busy file counts as writable.
    QString writeProblem();
    sqlite3 *handle() const { return m_db; }

    // Makes the writes of one step a single commit: one sync to disk instead of one per statement
    // (about 3 ms each). Joins a transaction that is already open; rolls back when it goes out of scope
    // without commit(), so a failing step leaves nothing half-written.
    class Transaction
    {
      public:
        explicit Transaction(Connection &connection);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void commit();

      private:
        Connection &m_connection;
        bool m_own = false;
    };

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt *statement) const;
    };
    sqlite3 *m_db = nullptr;
    QString m_path;
    QString m_lastError;
    int m_lastErrorCode = 0;
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, StatementDeleter>> m_statements;
};
