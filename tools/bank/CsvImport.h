#pragma once

#include <QStringList>
#include <QTextStream>

// The columns of a school's CSV bank, all required in the header row (in any order).
inline const QStringList CsvColumns{
    QStringLiteral("id"),       QStringLiteral("category_id"), QStringLiteral("category_name"),
    QStringLiteral("subject"),  QStringLiteral("type"),        QStringLiteral("title"),
    QStringLiteral("option_a"), QStringLiteral("option_b"),    QStringLiteral("option_c"),
    QStringLiteral("option_d"), QStringLiteral("answer"),      QStringLiteral("explanation"),
    QStringLiteral("picture"),  QStringLiteral("animation"),   QStringLiteral("set")};

// "drivetest-bank import CSV_FILE SOURCES_DIR": every row is checked first; any bad row is reported as
// "line N: reason" on err and nothing is written. Otherwise each category of the CSV gets its file
// questions/NN-*.json (the existing one replaced, or NN-imported.json), written atomically.
// Returns the exit code, 0 or 1.
int ImportCsv(const QString &csvPath, const QString &sourcesFolder, QTextStream &out, QTextStream &err);
