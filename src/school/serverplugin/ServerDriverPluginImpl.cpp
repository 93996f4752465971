/*
 * Implements the server driver plugin interface on libpq and OpenSSL. connect wraps a PGconn in a
 * PqSession, whose prepare, runPrepared and run each wrap the PGresult in a PqReply that frees it
 * on destruction. The same plugin object supplies PBKDF2, random bytes and constant-time
 * comparison to the password code.
 */
#include "school/ServerDriverPlugin.h"

#include <QObject>
#include <libpq-fe.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace
{

// Trims the trailing newline that libpq puts on its messages.
QString serverWords(const char *message) { return QString::fromUtf8(message).trimmed(); }

class PqReply : public ServerReply
{
  public:
    explicit PqReply(PGresult *result) : m_result(result) {}
    ~PqReply() override { PQclear(m_result); }
    // Copying is deleted: two copies would each PQclear the same result.
    PqReply(const PqReply &) = delete;
    PqReply &operator=(const PqReply &) = delete;

    bool succeeded() const override
    {
        const ExecStatusType status = PQresultStatus(m_result);
        // COMMAND_OK covers statements without rows, and TUPLES_OK covers queries that return
        // rows, even none.
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    QString errorMessage() const override { return serverWords(PQresultErrorMessage(m_result)); }
    int rowCount() const override { return PQntuples(m_result); }
    // PQcmdTuples gives the count as text, empty for commands without one, which reads as 0.
    int affectedRows() const override { return QByteArray(PQcmdTuples(m_result)).toInt(); }
    // PQfnumber returns -1 for an unknown column name.
    int column(const char *name) const override { return PQfnumber(m_result, name); }
    bool isNull(int row, int column) const override { return PQgetisnull(m_result, row, column) != 0; }
    const char *value(int row, int column) const override { return PQgetvalue(m_result, row, column); }

  private:
    PGresult *m_result; // may be null when the connection broke; libpq's calls accept that
};

class PqSession : public ServerSession
{
  public:
    explicit PqSession(PGconn *connection) : m_connection(connection) {}
    ~PqSession() override { PQfinish(m_connection); }
    // Copying is deleted: two copies would each PQfinish the same connection.
    PqSession(const PqSession &) = delete;
    PqSession &operator=(const PqSession &) = delete;

    // PQconnectdbParams returns a connection object even when connecting failed, so the status,
    // not the pointer, says whether the session is usable.
    bool isOpen() const override { return m_connection && PQstatus(m_connection) == CONNECTION_OK; }
    bool usesTls() const override { return m_connection && PQsslInUse(m_connection); }
    QString errorMessage() const override { return serverWords(PQerrorMessage(m_connection)); }

    std::unique_ptr<ServerReply> prepare(const char *name, const char *sql, int parameterCount) override
    {
        return std::make_unique<PqReply>(PQprepare(m_connection, name, sql, parameterCount, nullptr));
    }
    std::unique_ptr<ServerReply> runPrepared(const char *name, int count, const char *const *values) override
    {
        // Parameters go as text: null lengths and formats, and result format 0 asks for text
        // values.
        return std::make_unique<PqReply>(
            PQexecPrepared(m_connection, name, count, values, nullptr, nullptr, 0));
    }
    std::unique_ptr<ServerReply> run(const char *sql) override
    {
        return std::make_unique<PqReply>(PQexec(m_connection, sql));
    }

  private:
    PGconn *m_connection;
};

class ServerDriver : public QObject, public ServerDriverPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DRIVETEST_SERVER_DRIVER_PLUGIN_IID)
    Q_INTERFACES(ServerDriverPlugin)

  public:
    std::unique_ptr<ServerSession> connect(const char *const *keywords, const char *const *values) override
    {
        // The final 0 tells libpq not to expand a dbname value as a connection string.
        return std::make_unique<PqSession>(PQconnectdbParams(keywords, values, 0));
    }

    bool derivePbkdf2Sha256(const QByteArray &secret, const QByteArray &salt, int iterations,
                            QByteArray &key) override
    {
        // The key length is taken from the buffer the caller sized, 32 bytes in the password code.
        return PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                                 reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                                 iterations, EVP_sha256(), int(key.size()),
                                 reinterpret_cast<unsigned char *>(key.data())) == 1;
    }

    bool fillRandom(QByteArray &bytes) override
    {
        return RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), int(bytes.size())) == 1;
    }

    bool sameBytes(const QByteArray &a, const QByteArray &b) override
    {
        // Lengths are compared first, then CRYPTO_memcmp compares content in a time that does not
        // depend on where the bytes differ.
        return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
    }
};

} // namespace

#include "ServerDriverPluginImpl.moc"
