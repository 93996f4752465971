#pragma once

#include "Table.h"

#include <QString>

// The teacher's list for 500 learners with 100 random papers each, read from a learner store in folder
// and, where a private PostgreSQL can be started, from a school server holding the same records.
namespace TeacherList
{

void AddFigures(Bench::Table &table, const QString &folder, int repetitions);

} // namespace TeacherList
