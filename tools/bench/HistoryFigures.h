#pragma once

#include "Table.h"

// The learner's history under a long-used trainer: recording an answer and an ended exam in a store
// that already holds 100,000 answers and 1,000 exams, against the same INSERT run straight through SQLite.
namespace HistoryFigures
{

void Add(Bench::Table &table, int runs);

} // namespace HistoryFigures
