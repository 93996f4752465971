#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Comma-separated values as RFC 4180 has them: a field in double quotes may hold commas, line breaks and
// quotes written twice (""). Records end with CRLF or LF. Empty lines are skipped.
struct CsvRecord {
    int line = 0; // 1-based line where the record starts
    QStringList fields;
};

// Reads the whole text. A malformed record is left out and reported as "line N: reason".
QList<CsvRecord> ParseCsv(const QString &text, QStringList &problems);
