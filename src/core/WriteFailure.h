#pragma once

#include <QString>

class DatabaseError;

namespace WriteFailure
{

// "题库文件无法写入：" and the cause, by SQLite's result code, in words a learner understands (a full
// disk, a bank in use by another program, a read-only file), or the database's own text for anything else.
QString Describe(const DatabaseError &error);

} // namespace WriteFailure
