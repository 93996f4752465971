#pragma once

#include <QString>

class AppError;

namespace WriteFailure
{

// "题库文件无法写入：" and the cause in words a learner understands (a full disk, a bank in use by
// another program, a read-only file), or the database's own text for anything else.
QString Describe(const AppError &error);

} // namespace WriteFailure
