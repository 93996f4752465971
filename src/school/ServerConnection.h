#pragma once

#include <QString>
#include <QVariantList>
#include <memory>
#include <unordered_map>

class ServerReply;
class ServerSession;
struct ServerSettings;

// The rows of one statement on the school server. Columns are named as the server names them (PostgreSQL
// folds unquoted names to lower case: "learnerid").
class ServerResult
{
  public:
    int rowCount() const;
    // Rows an INSERT, UPDATE or DELETE touched.
    int affectedRows() const;
    bool isNull(int row, const char *column) const;
    QString text(int row, const char *column) const;
    int integer(int row, const char *column) const;
    bool boolean(int row, const char *column) const;

    ServerResult(ServerResult &&) noexcept;
    ServerResult &operator=(ServerResult &&) noexcept;
    ~ServerResult();

  private:
    friend class ServerConnection;
    explicit ServerResult(std::unique_ptr<ServerReply> reply);
    int column(const char *name) const;
    std::unique_ptr<ServerReply> m_reply;
};

// One connection to the school's PostgreSQL server through libpq, which lives in a plugin loaded on the
// first connection. Every statement is prepared once per
// connection and run with its values bound as parameters ($1, $2, ...), never pasted into the SQL text.
class ServerConnection
{
  public:
    ServerConnection();
    ~ServerConnection();
    ServerConnection(const ServerConnection &) = delete;
    ServerConnection &operator=(const ServerConnection &) = delete;

    // Connects within the settings' timeout. False: lastError() says why, in the server's words, or why
    // the password file was refused. applicationName shows in the server's own activity list.
    bool open(const ServerSettings &settings, const QString &applicationName);
    void close();
    // Connected, and not found broken by the last statement.
    bool isOpen() const;
    bool usesTls() const;
    const QString &lastError() const { return m_lastError; }

    // A null QVariant binds NULL, a bool "true"/"false", anything else its text. Raises ServerError.
    ServerResult execute(const QString &sql, const QVariantList &parameters = {});

    // One transaction on the server: rolled back when it goes out of scope without commit().
    class Transaction
    {
      public:
        explicit Transaction(ServerConnection &connection);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void commit();

      private:
        ServerConnection &m_connection;
        bool m_open = true;
    };

  private:
    // A fixed command without parameters (BEGIN, COMMIT, ROLLBACK).
    void command(const char *sql);
    // Raises ServerError unless the reply succeeded.
    void check(const ServerReply &reply);
    std::unique_ptr<ServerSession> m_session;
    QString m_lastError;
    std::unordered_map<std::string, std::string> m_prepared; // SQL text -> statement name
};
