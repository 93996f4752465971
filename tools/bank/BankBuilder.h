#pragma once

#include "CueReport.h"

#include <QTextStream>

// "drivetest-bank build SOURCES_DIR OUTPUT_DIR": validates the sources, then writes OUTPUT_DIR/Exam.db,
// OUTPUT_DIR/upload/ and OUTPUT_DIR/flash/. On any problem nothing is written and Exam.db stays as it
// was. With strict cue options, an answer-cue figure above its limit is such a problem (the report goes
// to err). Wrong-answer marks of an existing Exam.db are kept for the questions that remain.
// Returns the exit code: 0 on success, 1 on any problem (listed on err).
int BuildBank(const QString &sourcesFolder, const QString &outputFolder, const CueOptions &cues,
              QTextStream &out, QTextStream &err);
