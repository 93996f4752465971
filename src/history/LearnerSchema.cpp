#include "LearnerSchema.h"

#include "core/Connection.h"
#include "core/Errors.h"

#include <sqlite3.h>

namespace
{

const char *const Version1 = R"sql(
CREATE TABLE answers (
  id TEXT PRIMARY KEY,
  at TEXT NOT NULL,
  subId INTEGER NOT NULL,
  sortId INTEGER NOT NULL,
  subject INTEGER NOT NULL,
  licence TEXT NOT NULL,
  given TEXT NOT NULL,
  correct INTEGER NOT NULL,
  source TEXT NOT NULL,
  examId TEXT
);
CREATE INDEX answers_by_question ON answers(subId, at);
CREATE INDEX answers_by_subject ON answers(subject, licence, at);
CREATE TABLE exams (
  id TEXT PRIMARY KEY,
  endedAt TEXT NOT NULL,
  kind INTEGER NOT NULL,
  licence TEXT NOT NULL,
  subject INTEGER NOT NULL,
  setNo INTEGER,
  score INTEGER NOT NULL,
  passed INTEGER,
  rightCount INTEGER NOT NULL, wrongCount INTEGER NOT NULL, unansweredCount INTEGER NOT NULL,
  secondsUsed INTEGER NOT NULL,
  endedBy TEXT NOT NULL
);
CREATE INDEX exams_by_subject ON exams(subject, licence, endedAt);
CREATE TABLE exam_categories (
  examId TEXT NOT NULL, sortId INTEGER NOT NULL, rightCount INTEGER NOT NULL, wrongCount INTEGER NOT NULL,
  PRIMARY KEY (examId, sortId)
);
CREATE TABLE bookmarks (subId INTEGER PRIMARY KEY, at TEXT NOT NULL);
CREATE TABLE wrong_book (
  subId INTEGER PRIMARY KEY, rightStreak INTEGER NOT NULL DEFAULT 0, updatedAt TEXT NOT NULL
);
CREATE TABLE resume (
  activity TEXT NOT NULL,
  licence TEXT NOT NULL, subject INTEGER NOT NULL, sortId INTEGER NOT NULL,
  position INTEGER NOT NULL,
  updatedAt TEXT NOT NULL,
  PRIMARY KEY (activity, licence, subject, sortId)
);
CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
)sql";

} // namespace

const QStringList &LearnerSchema::Steps()
{
    static const QStringList steps{QString::fromUtf8(Version1)};
    return steps;
}

int LearnerSchema::Version(Connection &connection)
{
    sqlite3_stmt *statement = connection.prepare(QStringLiteral("PRAGMA user_version"));
    const int version = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_reset(statement);
    return version;
}

void LearnerSchema::MigrateForward(Connection &connection, const QStringList &steps)
{
    const int version = Version(connection);
    if (version > steps.size())
        throw DatabaseError(QStringLiteral("学习记录由较新版本的程序写入（版本 %1，本程序只认识到版本 %2）")
                                .arg(version)
                                .arg(steps.size()));
    for (int step = version; step < steps.size(); ++step) {
        Connection::Transaction transaction(connection);
        connection.executeScript(steps[step]);
        connection.executeScript(QStringLiteral("PRAGMA user_version = %1").arg(step + 1));
        transaction.commit();
    }
}
