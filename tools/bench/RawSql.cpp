/*
 * Runs the trainer's statement texts directly through the SQLite C API as the reference side of
 * the database figures. statement() keeps one prepared handle per distinct SQL text, so a later
 * call with the same text returns the same handle, reset and with its bindings cleared. The
 * helpers finish() and singleInteger() step a handle and then reset it. composePaper, handIn and
 * categoryList bind parameters on these cached handles and group their writes with explicit BEGIN
 * and COMMIT. The handles belong to the object and are finalized before the connection closes.
 */
#include "RawSql.h"

#include <sqlite3.h>
#include <stdexcept>
#include <vector>

RawSql::RawSql(const QString &path)
{
    // Opens read-write without SQLITE_OPEN_CREATE, so a path that names no existing database makes
    // the constructor throw rather than create an empty file.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path.toStdString());
    // A statement that meets a lock keeps retrying for up to 3000 ms before it fails with a busy
    // error.
    sqlite3_busy_timeout(m_db, 3000);
}

RawSql::~RawSql()
{
    // Every cached handle is finalized first, so no statement of this object is still open when
    // the connection closes.
    for (auto &[text, statement] : m_statements) sqlite3_finalize(statement);
    sqlite3_close_v2(m_db);
}

// The cache is keyed by the exact SQL text, so two texts that differ only in spacing are prepared
// twice. A handle returned here stays valid until the destructor runs.
sqlite3_stmt *RawSql::statement(const std::string &sql)
{
    // On a hit, the reset and cleared bindings give the caller the same start as a freshly
    // prepared handle, whatever the previous user left on it.
    if (auto found = m_statements.find(sql); found != m_statements.end()) {
        sqlite3_reset(found->second);
        sqlite3_clear_bindings(found->second);
        return found->second;
    }
    sqlite3_stmt *prepared = nullptr;
    // On failure, the SQL text is appended to the error message on a new line, and nothing is
    // cached.
    if (sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()), &prepared, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db) + ("\n" + sql));
    m_statements.emplace(sql, prepared);
    return prepared;
}

namespace
{

// Steps the statement to its end and drops any rows, then resets it. Any result other than
// SQLITE_DONE throws with the connection's message.
void finish(sqlite3_stmt *statement)
{
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(statement)));
    sqlite3_reset(statement);
}

// Returns column 0 of the first row as an int, or 0 when no row comes back. Rows after the first
// are never stepped, and the statement is reset either way.
int singleInteger(sqlite3_stmt *statement)
{
    const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_reset(statement);
    return value;
}

} // namespace

// Prepares sql or reuses its handle, and steps it to completion; the statement is left reset.
void RawSql::run(const std::string &sql) { finish(statement(sql)); }

void RawSql::composePaper(const char *licCode, int ratioExamType)
{
    // The old paper is deleted outside the transaction that follows, as a statement of its own.
    run("DELETE FROM notes");
    sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
    struct Ratio {
        int sortId, counts[3];
    };
    // All ratio rows are read into memory and the select is reset before any insert runs, so no
    // insert interleaves with stepping the select.
    std::vector<Ratio> ratios;
    sqlite3_stmt *rows = statement("select sortId,pdt,xzt,dxt from ratio where licId=? and examType=?");
    sqlite3_bind_text(rows, 1, licCode, -1, SQLITE_STATIC);
    sqlite3_bind_int(rows, 2, ratioExamType);
    while (sqlite3_step(rows) == SQLITE_ROW)
        ratios.push_back(
            {sqlite3_column_int(rows, 0),
             {sqlite3_column_int(rows, 1), sqlite3_column_int(rows, 2), sqlite3_column_int(rows, 3)}});
    sqlite3_reset(rows);
    const std::string insert =
        " INSERT INTO NOTES "
        "(subid,sortid,subtype,subtitle,info,opta,optb,optc,optd,subpic,subflash,answer,dhlj)\n"
        " select subid,sortid,subtype,subtitle,info,opta,optb,optc,optd,subpic,subflash,answer,dhlj\n"
        " From subject \n Where subType=?\n and sortid=?\n ORDER BY RANDOM() limit ?";
    // Pass p fills subType p + 1 with counts[p] questions per category, so the paper is built one
    // subType at a time across all categories. Example: a ratio row {sortId 4, counts {10, 5, 0}}
    // adds up to 10 random subType 1 questions of sortid 4 in pass 0 and up to 5 of subType 2 in
    // pass 1. Pass 2 adds none, since LIMIT 0 selects nothing.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Ratio &ratio : ratios) {
            // Each iteration gets the same cached handle back, reset and cleared, so the insert is
            // prepared only once.
            sqlite3_stmt *add = statement(insert);
            sqlite3_bind_int(add, 1, pass + 1);
            sqlite3_bind_int(add, 2, ratio.sortId);
            sqlite3_bind_int(add, 3, ratio.counts[pass]);
            finish(add);
        }
    }
    sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    // The extra row and the clearing of DA on every row of notes run in a second transaction,
    // after the paper's own transaction.
    sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
    run("INSERT INTO NOTES (Subid,answer,da)VALUES(5000,1,1)");
    run("UPDATE NOTES SET DA=''");
    sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
}

// Each of the count statements is stepped for its first row only. The wrongly answered rows are
// then listed, and their subjects are marked within one transaction.
void RawSql::handIn()
{
    const std::string right = "select count(*) AS fs from notes where (answer=da)";
    singleInteger(statement(right));
    sqlite3_stmt *wrong = statement("select count(*) AS fs from notes where (answer<>da) and (da<>?)");
    // Binds an empty text of length 0 as the value of an answer not given.
    sqlite3_bind_text(wrong, 1, "", 0, SQLITE_STATIC);
    singleInteger(wrong);
    sqlite3_stmt *unanswered = statement("select count(*) AS fs from notes where (da=?)");
    sqlite3_bind_text(unanswered, 1, "", 0, SQLITE_STATIC);
    singleInteger(unanswered);
    singleInteger(statement(right));

    sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
    // Column 1, the second column of notes, is taken as the subject id of each wrongly answered
    // row. The ids are collected and the select is reset before any update runs.
    sqlite3_stmt *list = statement("select * from notes where (answer<>da) and (da<>?)");
    sqlite3_bind_text(list, 1, "", 0, SQLITE_STATIC);
    std::vector<int> subIds;
    while (sqlite3_step(list) == SQLITE_ROW) subIds.push_back(sqlite3_column_int(list, 1));
    sqlite3_reset(list);
    for (int subId : subIds) {
        // One cached update handle is reused for every id; an id listed twice is simply marked
        // twice.
        sqlite3_stmt *mark = statement("update subject set errorSign=1 where subid=?");
        sqlite3_bind_int(mark, 1, subId);
        finish(mark);
    }
    sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
}

void RawSql::categoryList(int examType, const char *licCode, const char *orderTail)
{
    // orderTail is appended right after "(licid=?", so it must close that parenthesis and add
    // whatever ordering follows. Each distinct tail becomes a separate cached statement.
    const std::string text =
        std::string("SELECT sort.sortID,sort.sortName From sort \n"
                    "INNER JOIN ratio ON sort.sortID=ratio.sortID \n"
                    "WHERE (ratio.pdt+ratio.xzt+ratio.dxt>0) and (ratio.examType=?) and (licid=?") +
        orderTail;
    sqlite3_stmt *list = statement(text);
    sqlite3_bind_int(list, 1, examType);
    sqlite3_bind_text(list, 2, licCode, -1, SQLITE_STATIC);
    std::vector<int> sortIds;
    while (sqlite3_step(list) == SQLITE_ROW) {
        sortIds.push_back(sqlite3_column_int(list, 0));
        // The name is fetched from every row but not kept.
        sqlite3_column_text(list, 1);
    }
    sqlite3_reset(list);
    // The per-category counts run on a single cached handle, after the list statement has been
    // reset.
    for (int sortId : sortIds) {
        sqlite3_stmt *count = statement("SELECT count(*) as recn FROM subject WHERE sortid=?");
        sqlite3_bind_int(count, 1, sortId);
        singleInteger(count);
    }
}
