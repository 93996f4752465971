#pragma once

#include "CueReport.h"
#include "StoredBank.h"

#include <QStringList>
#include <QTextStream>

// Every breach of the bank's rules, one line each, naming the question, category, licence code or set:
// ratio sums, category sizes against the ratio, fixed-set sizes, examType against the ratio, titles that
// do not decipher or repeat, answers and options, picture files and animation pages beside the bank.
// Sets that are missing or not full are listed last.
QStringList BankBreaches(const StoredBank &bank);

// "drivetest-bank check EXAM_DB": the breaches, the answer-cue report, then the summary, on out. Returns 1
// when there is any breach (or the file is not a bank), or with --strict a cue figure above its limit.
int CheckBank(const QString &databasePath, const CueOptions &options, QTextStream &out, QTextStream &err);
