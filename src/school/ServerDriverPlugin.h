#pragma once

#include <QByteArray>
#include <QString>
#include <QtPlugin>
#include <memory>

// The seam between the trainer and the plugin that holds the school server's client library and the
// crypto the teacher password needs. The trainer never links them: starting it should not map a TLS
// stack that most PCs never use. Only this header is shared, so it holds nothing but abstract classes.

// What one statement returned.
class ServerReply
{
  public:
    virtual ~ServerReply() = default;
    // The statement ran (a command or rows); otherwise errorMessage() has the server's words.
    virtual bool succeeded() const = 0;
    virtual QString errorMessage() const = 0;
    virtual int rowCount() const = 0;
    // Rows an INSERT, UPDATE or DELETE touched.
    virtual int affectedRows() const = 0;
    // -1 when the rows have no column of that name.
    virtual int column(const char *name) const = 0;
    virtual bool isNull(int row, int column) const = 0;
    // UTF-8 text, valid while the reply lives.
    virtual const char *value(int row, int column) const = 0;
};

// One connection; deleting it closes the connection.
class ServerSession
{
  public:
    virtual ~ServerSession() = default;
    virtual bool isOpen() const = 0;
    virtual bool usesTls() const = 0;
    // The connection's last words (why it failed to open, or broke).
    virtual QString errorMessage() const = 0;
    virtual std::unique_ptr<ServerReply> prepare(const char *name, const char *sql, int parameterCount) = 0;
    // values[i] nullptr binds NULL.
    virtual std::unique_ptr<ServerReply> runPrepared(const char *name, int count,
                                                     const char *const *values) = 0;
    // A fixed command without parameters.
    virtual std::unique_ptr<ServerReply> run(const char *sql) = 0;
};

class ServerDriverPlugin
{
  public:
    virtual ~ServerDriverPlugin() = default;
    // keywords and values end with nullptr; the session says whether it opened.
    virtual std::unique_ptr<ServerSession> connect(const char *const *keywords,
                                                   const char *const *values) = 0;
    // False when the crypto library refused.
    virtual bool derivePbkdf2Sha256(const QByteArray &secret, const QByteArray &salt, int iterations,
                                    QByteArray &key) = 0;
    virtual bool fillRandom(QByteArray &bytes) = 0;
    // Takes as long whatever the bytes are; sizes must match.
    virtual bool sameBytes(const QByteArray &a, const QByteArray &b) = 0;
};

#define DRIVETEST_SERVER_DRIVER_PLUGIN_IID "org.drivetest.ServerDriverPlugin/1.0"
Q_DECLARE_INTERFACE(ServerDriverPlugin, DRIVETEST_SERVER_DRIVER_PLUGIN_IID)
