/*
 * Reads CSV in one pass with a small state machine. quoted marks being inside a quoted field.
 * endField and endRecord close the current field and record. line counts physical lines, so each
 * record keeps the line where it began even when a quoted field spans several lines. A record with
 * a problem is reported and dropped, and parsing goes on with the next one.
 */
#include "CsvReader.h"

QList<CsvRecord> ParseCsv(const QString &text, QStringList &problems)
{
    QList<CsvRecord> records;
    CsvRecord record;
    QString field;
    QString recordProblem;
    int line = 1;
    record.line = 1;
    bool quoted = false;         // inside a quoted field
    bool fieldWasQuoted = false; // the current field's closing quote has been read
    // Set once any character of the field has been read, so a later quote is not taken as opening
    // a quoted field.
    bool fieldStarted = false;

    const auto endField = [&] {
        record.fields.append(field);
        field.clear();
        fieldWasQuoted = false;
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        endField();
        // An empty line yields one empty field and is dropped. So is a line holding only "", which
        // also yields one empty field.
        const bool blank = record.fields.size() == 1 && record.fields.first().isEmpty();
        if (!recordProblem.isEmpty())
            problems.append(QStringLiteral("line %1: %2").arg(record.line).arg(recordProblem));
        else if (!blank)
            records.append(record);
        record = CsvRecord{};
        // line has already moved past the break, so the next record starts on the following line.
        record.line = line;
        recordProblem.clear();
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // A doubled quote inside quotes stands for one quote character.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                    fieldWasQuoted = true;
                }
            } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                continue; // a line break inside a field is kept as LF alone
            } else {
                if (c == u'\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == u',') {
            endField();
        } else if (c == u'\n' || c == u'\r') {
            // CRLF is consumed as a single break. A lone CR or a lone LF also ends the record.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            ++line;
            endRecord();
        } else if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else {
            // Only the first problem of a record is kept, but the rest of the record is still read
            // to find where it ends.
            if (recordProblem.isEmpty()) {
                if (fieldWasQuoted)
                    recordProblem = QStringLiteral("text after the closing quote of field %1")
                                        .arg(record.fields.size() + 1);
                else if (c == u'"')
                    recordProblem =
                        QStringLiteral(
                            "a quote inside unquoted field %1 (quote the field and write the quote twice)")
                            .arg(record.fields.size() + 1);
            }
            fieldStarted = true;
            field += c;
        }
    }
    // The open record is dropped, and the problem is reported at the line where that record began.
    if (quoted) {
        problems.append(QStringLiteral("line %1: a quoted field is not closed").arg(record.line));
        return records;
    }
    // Closes a last record that has no final line break. When the text ends with a break, nothing
    // is pending and no empty record is added.
    if (fieldStarted || !record.fields.isEmpty() || !field.isEmpty()) endRecord();
    return records;
}
