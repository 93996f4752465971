#pragma once

#include <QTextStream>

// "drivetest-bank build SOURCES_DIR OUTPUT_DIR": validates the sources, then writes OUTPUT_DIR/Exam.db,
// OUTPUT_DIR/upload/ and OUTPUT_DIR/flash/. On any problem nothing is written and Exam.db stays as it
// was. Wrong-answer marks of an existing Exam.db are kept for the questions that remain.
// Returns the exit code: 0 on success, 1 on any problem (listed on err).
int BuildBank(const QString &sourcesFolder, const QString &outputFolder, QTextStream &out, QTextStream &err);
