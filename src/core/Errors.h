#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Errors a handler can raise. The application's general error report shows message() in a box with an
// OK button and the program keeps running.
class AppError : public std::exception
{
  public:
    explicit AppError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

  private:
    QString m_message;
    QByteArray m_utf8;
};

class DatabaseError : public AppError
{
  public:
    // code: SQLite's primary result code (SQLITE_BUSY, SQLITE_FULL, ...), 0 when SQLite did not fail.
    explicit DatabaseError(QString message, int code = 0) : AppError(std::move(message)), m_code(code) {}
    int code() const { return m_code; }

  private:
    int m_code;
};

class ConvertError : public AppError
{
    using AppError::AppError;
};

class FileError : public AppError
{
    using AppError::AppError;
};
