#include "WriteFailure.h"

#include "Errors.h"

namespace
{

struct Cause {
    const char *engineText; // as SQLite words it
    const char *words;
};

const Cause Causes[] = {
    {"database or disk is full", "磁盘空间已满"},
    {"database is locked", "题库正被其他程序占用"},
    {"database table is locked", "题库正被其他程序占用"},
    {"readonly database", "题库文件只读"},
    {"disk I/O error", "磁盘读写出错"},
    {"unable to open database file", "题库文件无法打开"},
};

} // namespace

QString WriteFailure::Describe(const AppError &error)
{
    const QString &text = error.message();
    for (const Cause &cause : Causes)
        if (text.contains(QLatin1String(cause.engineText), Qt::CaseInsensitive))
            return QStringLiteral("题库文件无法写入：%1").arg(QString::fromUtf8(cause.words));
    return QStringLiteral("题库文件无法写入：%1").arg(text);
}
