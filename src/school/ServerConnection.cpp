/*
 * Wraps one session of the driver plugin. open() turns the settings into keyword and value arrays
 * for the plugin's connect. execute() prepares each distinct SQL text once under a generated name
 * and runs it with its parameters bound as text, and ServerResult hands back the reply's columns
 * by name. check() turns every failed reply into a ServerError; when the connection is found
 * broken, it closes the session first, dropping the prepared names with it. Transaction brackets
 * statements with BEGIN and COMMIT.
 */
#include "ServerConnection.h"

#include "ServerDriver.h"
#include "ServerDriverPlugin.h"
#include "ServerError.h"
#include "ServerSettings.h"

#include <QByteArrayList>
#include <vector>

ServerResult::ServerResult(std::unique_ptr<ServerReply> reply) : m_reply(std::move(reply)) {}
ServerResult::ServerResult(ServerResult &&) noexcept = default;
ServerResult &ServerResult::operator=(ServerResult &&) noexcept = default;
ServerResult::~ServerResult() = default;

int ServerResult::rowCount() const { return m_reply->rowCount(); }

int ServerResult::affectedRows() const { return m_reply->affectedRows(); }

int ServerResult::column(const char *name) const
{
    const int index = m_reply->column(name);
    // A missing column counts as a refused result, not a lost connection, so no retry is invited.
    if (index < 0)
        throw ServerError(QStringLiteral("服务器的结果中没有字段 %1").arg(QLatin1String(name)), false);
    return index;
}

bool ServerResult::isNull(int row, const char *name) const { return m_reply->isNull(row, column(name)); }

QString ServerResult::text(int row, const char *name) const
{
    return QString::fromUtf8(m_reply->value(row, column(name)));
}

int ServerResult::integer(int row, const char *name) const
{
    return QByteArray(m_reply->value(row, column(name))).toInt();
}

bool ServerResult::boolean(int row, const char *name) const
{
    // PostgreSQL's text form of a boolean is 't' or 'f'; only the first byte is read.
    return m_reply->value(row, column(name))[0] == 't';
}

ServerConnection::ServerConnection() = default;
ServerConnection::~ServerConnection() { close(); }

bool ServerConnection::open(const ServerSettings &settings, const QString &applicationName)
{
    close();
    m_lastError.clear();
    if (!settings.configured()) {
        m_lastError = QStringLiteral("没有设置学校服务器");
        return false;
    }
    m_lastError = settings.passFileProblem();
    if (!m_lastError.isEmpty()) return false;

    // Keywords and values side by side: nothing in a setting can break the connection string apart.
    std::vector<std::pair<const char *, QByteArray>> options{
        {"host", settings.host.toUtf8()},
        {"port", QByteArray::number(settings.port)},
        {"dbname", settings.database.toUtf8()},
        {"user", settings.user.toUtf8()},
        {"sslmode", settings.sslMode.toUtf8()},
        {"connect_timeout", QByteArray::number(settings.connectTimeoutSeconds)},
        {"application_name", applicationName.toUtf8()},
        // A cable pulled in the middle of a send is noticed within seconds, not minutes.
        {"keepalives_idle", "5"},
        {"keepalives_interval", "2"},
        {"keepalives_count", "2"},
        {"tcp_user_timeout", QByteArray::number(settings.connectTimeoutSeconds * 1000)},
        {"client_encoding", "UTF8"},
    };
    const QString passFile = settings.effectivePassFile();
    if (!passFile.isEmpty()) options.push_back({"passfile", passFile.toUtf8()});
    if (!settings.sslCert.isEmpty()) options.push_back({"sslcert", settings.sslCert.toUtf8()});
    if (!settings.sslKey.isEmpty()) options.push_back({"sslkey", settings.sslKey.toUtf8()});
    if (!settings.sslRootCert.isEmpty()) options.push_back({"sslrootcert", settings.sslRootCert.toUtf8()});
    std::vector<const char *> keywords;
    std::vector<const char *> values;
    for (const auto &[keyword, value] : options) {
        // Settings left empty are left out, so libpq uses its own defaults for them. The pointers
        // stay valid because options lives until connect returns.
        if (value.isEmpty()) continue;
        keywords.push_back(keyword);
        values.push_back(value.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);

    ServerDriverPlugin *driver = ServerDriver::Load();
    if (!driver) {
        m_lastError = ServerDriver::Missing();
        return false;
    }
    m_session = driver->connect(keywords.data(), values.data());
    // A session comes back even when it failed to open; its message is taken before close()
    // deletes it.
    if (!m_session->isOpen()) {
        m_lastError = m_session->errorMessage();
        close();
        return false;
    }
    return true;
}

void ServerConnection::close()
{
    m_session.reset();
    m_prepared.clear();
}

bool ServerConnection::isOpen() const { return m_session && m_session->isOpen(); }

bool ServerConnection::usesTls() const { return m_session && m_session->usesTls(); }

void ServerConnection::check(const ServerReply &reply)
{
    if (reply.succeeded()) return;
    const QString message = reply.errorMessage();
    const bool lost = !isOpen();
    // This is read before any close(): a reply with no message of its own falls back to the
    // session's message, which would be gone afterward.
    m_lastError = message.isEmpty() && m_session ? m_session->errorMessage() : message;
    if (lost) close();
    throw ServerError(m_lastError.isEmpty() ? QStringLiteral("与学校服务器的连接已断开") : m_lastError, lost);
}

ServerResult ServerConnection::execute(const QString &sql, const QVariantList &parameters)
{
    if (!m_session) throw ServerError(QStringLiteral("没有连接学校服务器"), true);
    const QByteArray text = sql.toUtf8();
    auto prepared = m_prepared.find(text.toStdString());
    if (prepared == m_prepared.end()) {
        // Names run s1, s2, ... in the order texts are first seen. close() clears the map, so a
        // new session starts again at s1, since the old session's names do not exist on the new
        // one.
        const std::string name = "s" + std::to_string(m_prepared.size() + 1);
        check(*m_session->prepare(name.c_str(), text.constData(), int(parameters.size())));
        // Recorded only after check() passed, so a failed prepare is tried again on the next call.
        prepared = m_prepared.emplace(text.toStdString(), name).first;
    }

    QByteArrayList values;
    std::vector<const char *> pointers;
    values.reserve(parameters.size());
    for (const QVariant &parameter : parameters) {
        if (parameter.isNull()) {
            values << QByteArray();
        } else if (parameter.typeId() == QMetaType::Bool) {
            values << (parameter.toBool() ? QByteArray("true") : QByteArray("false"));
        } else {
            values << parameter.toString().toUtf8();
        }
    }
    // Pointers are taken once values is complete. A null parameter passes nullptr rather than the
    // empty QByteArray in its place, and nullptr binds NULL.
    for (int i = 0; i < parameters.size(); ++i)
        pointers.push_back(parameters[i].isNull() ? nullptr : values[i].constData());

    std::unique_ptr<ServerReply> reply =
        m_session->runPrepared(prepared->second.c_str(), int(pointers.size()), pointers.data());
    check(*reply);
    return ServerResult(std::move(reply));
}

void ServerConnection::command(const char *sql)
{
    if (!m_session) throw ServerError(QStringLiteral("没有连接学校服务器"), true);
    check(*m_session->run(sql));
}

ServerConnection::Transaction::Transaction(ServerConnection &connection) : m_connection(connection)
{
    // Throws from the constructor when BEGIN fails, so no Transaction exists to roll back.
    m_connection.command("BEGIN");
}

ServerConnection::Transaction::~Transaction()
{
    // There is nothing to roll back after commit() or once close() has dropped the session. The
    // reply is ignored here, since a destructor must not throw.
    if (!m_open || !m_connection.m_session) return;
    m_connection.m_session->run("ROLLBACK");
}

void ServerConnection::Transaction::commit()
{
    // Cleared before COMMIT runs, so a failed COMMIT is not followed by a ROLLBACK from the
    // destructor.
    m_open = false;
    m_connection.command("COMMIT");
}
