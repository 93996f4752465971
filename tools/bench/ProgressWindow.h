#pragma once

#include "Table.h"

#include <QString>

// Opening the progress window on the data module's bank, with a learner history generated in folder.
namespace ProgressWindow
{

void AddFigures(Bench::Table &table, const QString &folder, int repetitions);

} // namespace ProgressWindow
