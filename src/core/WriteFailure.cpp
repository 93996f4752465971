/*
 * Turns a database error into the learner's message about a failed write, naming known causes by
 * primary result code.
 */
#include "WriteFailure.h"

#include "Errors.h"

#include <sqlite3.h>

QString WriteFailure::Describe(const DatabaseError &error)
{
    QString cause;
    switch (error.code()) {
    case SQLITE_FULL:
        cause = QStringLiteral("磁盘空间已满");
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        cause = QStringLiteral("题库正被其他程序占用");
        break;
    case SQLITE_READONLY:
        cause = QStringLiteral("题库文件只读");
        break;
    case SQLITE_IOERR:
        cause = QStringLiteral("磁盘读写出错");
        break;
    case SQLITE_CANTOPEN:
        cause = QStringLiteral("题库文件无法打开");
        break;
    default:
        // Other codes show the error's own message.
        cause = error.message();
    }
    return QStringLiteral("题库文件无法写入：%1").arg(cause);
}
