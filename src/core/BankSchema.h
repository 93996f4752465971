#pragma once

#include <QList>
#include <QString>

class Connection;

// The five tables of a question bank. The trainer never creates or alters a table; the question-bank
// tool and the tests use this to make a bank.
namespace BankSchema
{

// CREATE TABLE and CREATE INDEX statements, separated by semicolons.
QString createScript();

// A table, or one column of a table, that a bank must have and a file lacks.
struct MissingPart {
    QString table;
    QString column; // empty: the whole table is missing
};

// What the file on connection lacks of the tables and columns of createScript() (names compare without
// regard to case, as SQLite's do; extra tables and columns do not matter). Raises DatabaseError when the
// file cannot be read at all.
QList<MissingPart> MissingParts(Connection &connection);

// "数据表 notes、数据表 Exercise、数据表 subject 的字段 errorSign", for messages.
QString DescribeMissing(const QList<MissingPart> &missing);

} // namespace BankSchema
