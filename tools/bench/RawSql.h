#pragma once

#include <QString>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The reference side of the database figures: the trainer's own statement texts run straight through
// the SQLite C API, each prepared once and reused, with no query layer in between, grouped into the
// same transactions as the trainer groups them.
class RawSql
{
  public:
    explicit RawSql(const QString &path);
    ~RawSql();
    RawSql(const RawSql &) = delete;
    RawSql &operator=(const RawSql &) = delete;

    // A prepared statement, reset and with its bindings cleared.
    sqlite3_stmt *statement(const std::string &sql);
    void run(const std::string &sql);

    // The same steps as Paper::Empty, Paper::BuildRandom and Paper::Close.
    void composePaper(const char *licCode, int ratioExamType);
    // The same steps as Scoring::CountHandIn, Scoring::FinalScore and Scoring::MarkWrongAnswers.
    void handIn();
    // The statements of CategoryChooser::LoadSortList: the list and one count per category.
    void categoryList(int examType, const char *licCode, const char *orderTail);

  private:
    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *> m_statements;
};
