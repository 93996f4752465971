#include "BankSchema.h"

#include "Connection.h"
#include "Errors.h"

#include <QHash>
#include <QStringList>
#include <sqlite3.h>

QString BankSchema::createScript()
{
    // noteId is a plain INTEGER PRIMARY KEY (no AUTOINCREMENT): after "DELETE FROM notes" the next paper
    // is numbered from 1 again, which the exam window relies on. Answer columns have TEXT affinity so
    // that answer=da compares text with text.
    return QStringLiteral(R"(
CREATE TABLE subject (
  subId INTEGER PRIMARY KEY,
  sortid INTEGER NOT NULL,
  subType INTEGER NOT NULL,
  subTitle TEXT NOT NULL,
  info TEXT,
  OptA TEXT, OptB TEXT, OptC TEXT, OptD TEXT,
  answer TEXT NOT NULL,
  subpic TEXT,
  dhlj TEXT,
  subflash TEXT,
  examType INTEGER NOT NULL,
  errorSign INTEGER NOT NULL DEFAULT 0,
  sybz INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX subject_sort_type ON subject (sortid, subType);
CREATE INDEX subject_exam_error ON subject (examType, errorSign);
CREATE INDEX subject_error ON subject (errorSign);
CREATE INDEX subject_set ON subject (sybz);

CREATE TABLE sort (
  sortID INTEGER PRIMARY KEY,
  sortName TEXT NOT NULL
);

CREATE TABLE ratio (
  licId TEXT NOT NULL,
  examType INTEGER NOT NULL,
  sortID INTEGER NOT NULL,
  pdt INTEGER NOT NULL DEFAULT 0,
  xzt INTEGER NOT NULL DEFAULT 0,
  dxt INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ratio_lic_exam ON ratio (licId, examType);

CREATE TABLE notes (
  noteId INTEGER PRIMARY KEY,
  subid INTEGER,
  sortid INTEGER,
  subtype INTEGER,
  subtitle TEXT,
  info TEXT,
  opta TEXT, optb TEXT, optc TEXT, optd TEXT,
  subpic TEXT,
  subflash TEXT,
  answer TEXT,
  dhlj TEXT,
  da TEXT
);

CREATE TABLE Exercise (
  subId INTEGER,
  answer TEXT,
  da TEXT,
  subType INTEGER,
  subTitle TEXT,
  optA TEXT, optB TEXT, optC TEXT, optD TEXT,
  subPic TEXT,
  info TEXT,
  dhlj TEXT
);
)");
}

namespace
{

// The tables of a database with their column names, all in lower case, in the order of sqlite_master.
QList<QPair<QString, QStringList>> tablesOf(sqlite3 *db)
{
    QList<QPair<QString, QStringList>> tables;
    sqlite3_stmt *list = nullptr;
    // rowid order in sqlite_master follows creation order, so the wanted tables come out in the
    // script's order.
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid", -1, &list,
                           nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    int rc;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW)
        tables.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 0))), {}});
    sqlite3_finalize(list);
    // Any result other than SQLITE_DONE means the listing stopped early, so no partial table list
    // is returned.
    if (rc != SQLITE_DONE) throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));

    for (auto &[table, columns] : tables) {
        sqlite3_stmt *info = nullptr;
        const QByteArray sql = "PRAGMA table_info(\"" + table.toUtf8().replace('"', "\"\"") + "\")";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &info, nullptr) != SQLITE_OK)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
        while (sqlite3_step(info) == SQLITE_ROW)
            columns.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 1))));
        sqlite3_finalize(info);
    }
    return tables;
}

QStringList lowered(const QStringList &names)
{
    QStringList result;
    for (const QString &name : names) result.append(name.toLower());
    return result;
}

} // namespace

QList<BankSchema::MissingPart> BankSchema::MissingParts(Connection &connection)
{
    // A closed connection is reported with its path instead of being handed to SQLite as a null
    // handle.
    if (!connection.handle()) throw DatabaseError(QStringLiteral("题库未打开：%1").arg(connection.path()));
    // The wanted tables come from the script itself, so the check can never drift from it.
    Connection wanted;
    // Existing mode would stop at the file-existence check, since ":memory:" is no file;
    // CreateIfMissing lets SQLite make the in-memory database.
    if (!wanted.open(QStringLiteral(":memory:"), Connection::Mode::CreateIfMissing))
        throw DatabaseError(wanted.lastError());
    wanted.executeScript(createScript());

    QHash<QString, QStringList> present;
    // Keys and column names are lowered here and compared lowered below, so "OptA" in the script
    // matches "opta" in the file.
    for (const auto &[table, columns] : tablesOf(connection.handle()))
        present.insert(table.toLower(), lowered(columns));
    QList<MissingPart> missing;
    for (const auto &[table, columns] : tablesOf(wanted.handle())) {
        const auto found = present.constFind(table.toLower());
        if (found == present.constEnd()) {
            // A missing table gives one entry with an empty column, and its columns are not listed
            // separately.
            missing.append({table, {}});
            continue;
        }
        for (const QString &column : columns)
            if (!found->contains(column.toLower())) missing.append({table, column});
    }
    return missing;
}

QString BankSchema::DescribeMissing(const QList<MissingPart> &missing)
{
    QStringList parts;
    for (const MissingPart &part : missing)
        parts.append(part.column.isEmpty()
                         ? QStringLiteral("数据表 %1").arg(part.table)
                         : QStringLiteral("数据表 %1 的字段 %2").arg(part.table, part.column));
    // An empty list gives an empty string.
    return parts.join(QStringLiteral("、"));
}
