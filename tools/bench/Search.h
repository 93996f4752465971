#pragma once

#include "Table.h"

#include <QString>

// Searching the bank by words (QuestionSearch): loading its index once and searches on it.
namespace SearchBench
{

// The rows of the bank at path, named by name; the "<100 ms" target only where withTarget.
void AddBank(Bench::Table &table, const QString &name, const QString &path, int runs, bool withTarget);

} // namespace SearchBench
