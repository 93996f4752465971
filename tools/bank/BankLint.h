#pragma once

#include "CueReport.h"

#include <QTextStream>

// "drivetest-bank lint PATH": the answer-cue report of a sources folder (bank/) or of a built Exam.db.
// Returns 1 when PATH cannot be read, or with --strict when a figure is above its limit; 0 otherwise.
int LintBank(const QString &path, const CueOptions &options, QTextStream &out, QTextStream &err);
