#include "LocalRoster.h"

#include "core/Connection.h"
#include "core/Errors.h"

#include "history/LearnerStore.h"
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace Teacher
{

namespace
{

QDateTime timestamp(const QString &text)
{
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    at.setTimeSpec(Qt::UTC);
    return at;
}

QByteArray bytes(sqlite3_stmt *row, int column)
{
    return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(row, column)),
                      sqlite3_column_bytes(row, column));
}

QString text(sqlite3_stmt *row, int column) { return QString::fromUtf8(bytes(row, column)); }

// The column's text without a copy, valid until the next step.
QByteArray rawText(sqlite3_stmt *row, int column)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(sqlite3_column_text(row, column)),
                                   sqlite3_column_bytes(row, column));
}

// Steps through the rows of sql with the integers bound in order. Raises DatabaseError.
void eachRow(Connection &connection, const QString &sql, std::initializer_list<int> values,
             const std::function<void(sqlite3_stmt *)> &take)
{
    sqlite3_stmt *statement = connection.prepare(sql);
    int index = 0;
    for (int value : values) sqlite3_bind_int(statement, ++index, value);
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) take(statement);
    sqlite3_reset(statement);
    if (result != SQLITE_DONE) throw DatabaseError(connection.errorText(), result & 0xff);
}

} // namespace

const QString LocalRoster::PasswordSetting = QStringLiteral("teacher.password");

QList<LearnerSummary> LocalRoster::roster(int subject)
{
    // Five set-wise statements, whatever the number of learners. Exam answers are counted through their
    // exams' category tallies, the other answers one by one, so that no answer counts twice.
    Connection &store = m_store.connection();
    RosterBuilder builder;
    eachRow(store, QStringLiteral("SELECT id, name, coalesce(idNumber, '') FROM learners"), {},
            [&](sqlite3_stmt *row) { builder.addLearner(text(row, 0), text(row, 1), text(row, 2)); });

    // The newest answer of each learner is one step down the index by learner and time.
    eachRow(
        store,
        QStringLiteral("SELECT learnerId, max(endedAt) FROM exams GROUP BY learnerId"
                       " UNION ALL SELECT known.id, (SELECT max(at) FROM answers WHERE learnerId=known.id)"
                       " FROM (SELECT id FROM learners UNION SELECT '') AS known"),
        {}, [&](sqlite3_stmt *row) { builder.addActivity(text(row, 0), timestamp(text(row, 1))); });

    // The subject's exams, each learner's newest first: papers sat and passed, the last scores, and
    // which learner sat which exam for the category tallies below. Texts are made once per learner.
    QStringList learners;
    QHash<QByteArray, int> learnerOfExam; // exam id -> index in learners
    QByteArray current;
    int sat = 0, passed = 0;
    const auto closeLearner = [&] {
        if (!learners.isEmpty()) builder.addPapers(learners.constLast(), sat, passed);
        sat = passed = 0;
    };
    eachRow(store,
            QStringLiteral("SELECT id, learnerId, passed, score, licence FROM exams WHERE subject=?"
                           " ORDER BY learnerId, endedAt DESC, id"),
            {subject}, [&](sqlite3_stmt *row) {
                if (learners.isEmpty() || rawText(row, 1) != current) {
                    closeLearner();
                    current = bytes(row, 1);
                    learners << QString::fromUtf8(current);
                }
                learnerOfExam.insert(bytes(row, 0), int(learners.size() - 1));
                if (sqlite3_column_type(row, 2) == SQLITE_NULL) return; // a fixed set: no paper
                ++sat;
                if (sqlite3_column_int(row, 2) != 0) ++passed;
                if (sat <= ScoresShown)
                    builder.addScore(learners.constLast(), sqlite3_column_int(row, 3), text(row, 4));
            });
    closeLearner();
    // The tallies in one pass over their table, matched to their exams here: far cheaper than finding
    // each exam's tallies through the index, which costs a lookup per tally.
    std::vector<QHash<int, CategoryShare>> tallies(learners.size());
    eachRow(store, QStringLiteral("SELECT examId, sortId, rightCount, wrongCount FROM exam_categories"), {},
            [&](sqlite3_stmt *row) {
                const auto exam = learnerOfExam.constFind(rawText(row, 0));
                if (exam == learnerOfExam.cend()) return;
                CategoryShare &share = tallies[*exam][sqlite3_column_int(row, 1)];
                share.right += sqlite3_column_int(row, 2);
                share.wrong += sqlite3_column_int(row, 3);
            });
    for (size_t learner = 0; learner < tallies.size(); ++learner)
        for (auto share = tallies[learner].cbegin(); share != tallies[learner].cend(); ++share)
            builder.addCategory(learners[int(learner)], share.key(), share->right, share->wrong);

    eachRow(store,
            QStringLiteral("SELECT learnerId, sortId, sum(correct), count(*) - sum(correct) FROM answers"
                           " WHERE subject=? AND examId IS NULL GROUP BY learnerId, sortId"),
            {subject}, [&](sqlite3_stmt *row) {
                builder.addCategory(text(row, 0), sqlite3_column_int(row, 1), sqlite3_column_int(row, 2),
                                    sqlite3_column_int(row, 3));
            });
    return builder.take();
}

QString LocalRoster::description() const { return QStringLiteral("本机的学习记录"); }

QString LocalRoster::passwordHash() { return m_store.setting(PasswordSetting); }

bool LocalRoster::setFirstPasswordHash(const QString &hash)
{
    Connection::Transaction transaction(m_store.connection());
    if (!m_store.setting(PasswordSetting).isEmpty()) return false;
    m_store.setSetting(PasswordSetting, hash);
    transaction.commit();
    return true;
}

std::shared_ptr<LearnerStore> LocalRoster::recordsOf(const QString &)
{
    // The store outlives every window; the pointer owns nothing.
    return std::shared_ptr<LearnerStore>(&m_store, [](LearnerStore *) {});
}

} // namespace Teacher
