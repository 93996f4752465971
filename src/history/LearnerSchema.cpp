#include "LearnerSchema.h"

#include "core/Connection.h"
#include "core/Errors.h"

#include <sqlite3.h>

namespace
{

// The first schema: answers and exams keyed by text ids, exam_categories by (examId, sortId),
// bookmarks and wrong_book by subId alone, resume by activity, licence, subject and sortId, and a
// key-value settings table. examId, setNo and passed may be NULL.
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

// Learner profiles. Every per-learner table gains the learner's id; '' is the unnamed learner of a PC
// without profiles, which every record written before now belongs to. Tables keyed by question are
// rebuilt with the learner in their key. The outbox lists the records of named learners that the school
// server has not yet confirmed; the unnamed learner's records stay on the PC.
const char *const Version2 = R"sql(
CREATE TABLE learners (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  idNumber TEXT,
  createdAt TEXT
);
ALTER TABLE answers ADD COLUMN learnerId TEXT NOT NULL DEFAULT '';
ALTER TABLE exams ADD COLUMN learnerId TEXT NOT NULL DEFAULT '';
DROP INDEX answers_by_question;
DROP INDEX answers_by_subject;
DROP INDEX exams_by_subject;
CREATE INDEX answers_by_question ON answers(learnerId, subId, at);
CREATE INDEX answers_by_subject ON answers(learnerId, subject, licence, at);
CREATE INDEX exams_by_subject ON exams(learnerId, subject, licence, endedAt);

CREATE TABLE bookmarks_v2 (
  learnerId TEXT NOT NULL DEFAULT '', subId INTEGER NOT NULL, at TEXT NOT NULL,
  PRIMARY KEY (learnerId, subId)
);
INSERT INTO bookmarks_v2 (subId, at) SELECT subId, at FROM bookmarks;
DROP TABLE bookmarks;
ALTER TABLE bookmarks_v2 RENAME TO bookmarks;

CREATE TABLE wrong_book_v2 (
  learnerId TEXT NOT NULL DEFAULT '', subId INTEGER NOT NULL,
  rightStreak INTEGER NOT NULL DEFAULT 0, updatedAt TEXT NOT NULL,
  PRIMARY KEY (learnerId, subId)
);
INSERT INTO wrong_book_v2 (subId, rightStreak, updatedAt) SELECT subId, rightStreak, updatedAt FROM wrong_book;
DROP TABLE wrong_book;
ALTER TABLE wrong_book_v2 RENAME TO wrong_book;

CREATE TABLE resume_v2 (
  learnerId TEXT NOT NULL DEFAULT '',
  activity TEXT NOT NULL,
  licence TEXT NOT NULL, subject INTEGER NOT NULL, sortId INTEGER NOT NULL,
  position INTEGER NOT NULL,
  updatedAt TEXT NOT NULL,
  PRIMARY KEY (learnerId, activity, licence, subject, sortId)
);
INSERT INTO resume_v2 (activity, licence, subject, sortId, position, updatedAt)
  SELECT activity, licence, subject, sortId, position, updatedAt FROM resume;
DROP TABLE resume;
ALTER TABLE resume_v2 RENAME TO resume;

CREATE TABLE outbox (
  kind TEXT NOT NULL,           -- 'learner' | 'answer' | 'exam'
  id TEXT NOT NULL,
  refused TEXT,                 -- the server's reason when it refused the record; NULL while it waits
  PRIMARY KEY (kind, id)
) WITHOUT ROWID;
)sql";

// The teacher's list reads every learner's newest answer and practice answers per category at once:
// through these indexes its cost follows the number of learners and practice answers, never the length
// of every exam's answers.
const char *const Version3 = R"sql(
CREATE INDEX answers_by_learner ON answers(learnerId, at);
CREATE INDEX answers_outside_exams ON answers(subject, learnerId, sortId, correct) WHERE examId IS NULL;
)sql";

} // namespace

const QStringList &LearnerSchema::Steps()
{
    // Index i is the script that lifts version i to i + 1, so a new script can only be appended. A
    // file already past a step never runs it again, so a changed old step reaches only new files.
    // The list is built once, on the first call.
    static const QStringList steps{QString::fromUtf8(Version1), QString::fromUtf8(Version2),
                                   QString::fromUtf8(Version3)};
    return steps;
}

int LearnerSchema::Version(Connection &connection)
{
    // A new, empty file reads 0, so every step runs on it.
    sqlite3_stmt *statement = connection.prepare(QStringLiteral("PRAGMA user_version"));
    // No row gives 0 as well.
    const int version = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    // Puts the statement back at its start after the single read.
    sqlite3_reset(statement);
    return version;
}

void LearnerSchema::MigrateForward(Connection &connection, const QStringList &steps)
{
    const int version = Version(connection);
    // For example, a file at version 4 with 3 steps raises before any step runs, so the file is
    // not changed.
    if (version > steps.size())
        throw DatabaseError(QStringLiteral("学习记录由较新版本的程序写入（版本 %1，本程序只认识到版本 %2）")
                                .arg(version)
                                .arg(steps.size()));
    // A file at version 1 runs steps[1] and steps[2] and ends at user_version 3; a file at the
    // last version runs nothing.
    for (int step = version; step < steps.size(); ++step) {
        Connection::Transaction transaction(connection);
        // An error from executeScript leaves this function before commit, and no later step runs.
        connection.executeScript(steps[step]);
        // user_version lives in the file's header and is written inside this transaction, so a
        // script that fails leaves both the tables and the version as they were.
        connection.executeScript(QStringLiteral("PRAGMA user_version = %1").arg(step + 1));
        transaction.commit();
    }
}
