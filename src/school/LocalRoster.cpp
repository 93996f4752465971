#include "LocalRoster.h"

#include "core/Connection.h"
#include "core/Query.h"
#include "history/LearnerStore.h"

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

} // namespace

const QString LocalRoster::PasswordSetting = QStringLiteral("teacher.password");

QList<LearnerSummary> LocalRoster::roster(int subject)
{
    // Five set-wise statements, whatever the number of learners. Exam answers are counted through their
    // exams' category tallies, the other answers one by one, so that no answer counts twice.
    RosterBuilder builder;
    Query read(&m_store.connection());
    read.setSql(QStringLiteral("SELECT id, name, coalesce(idNumber, '') AS idNumber FROM learners"));
    read.open();
    for (read.first(); !read.eof(); read.next())
        builder.addLearner(read.asString(QStringLiteral("id")), read.asString(QStringLiteral("name")),
                           read.asString(QStringLiteral("idNumber")));

    // The newest answer of each learner is one step down the index by learner and time.
    read.setSql(
        QStringLiteral("SELECT learnerId, max(endedAt) AS at FROM exams GROUP BY learnerId"
                       " UNION ALL SELECT known.id, (SELECT max(at) FROM answers WHERE learnerId=known.id)"
                       " FROM (SELECT id FROM learners UNION SELECT '') AS known"));
    read.open();
    for (read.first(); !read.eof(); read.next())
        builder.addActivity(read.asString(QStringLiteral("learnerId")),
                            timestamp(read.asString(QStringLiteral("at"))));

    read.setSql(QStringLiteral("SELECT learnerId, count(*) AS sat, sum(passed) AS passed FROM exams"
                               " WHERE subject=? AND passed IS NOT NULL GROUP BY learnerId"));
    read.bind(subject);
    read.open();
    for (read.first(); !read.eof(); read.next())
        builder.addPapers(read.asString(QStringLiteral("learnerId")), read.asInteger(QStringLiteral("sat")),
                          read.asInteger(QStringLiteral("passed")));

    read.setSql(QStringLiteral(
        "SELECT learnerId, score, licence FROM (SELECT learnerId, score, licence, row_number() OVER"
        " (PARTITION BY learnerId ORDER BY endedAt DESC, id) AS n FROM exams"
        " WHERE subject=? AND passed IS NOT NULL) WHERE n<=? ORDER BY learnerId, n"));
    read.bind(subject).bind(ScoresShown);
    read.open();
    for (read.first(); !read.eof(); read.next())
        builder.addScore(read.asString(QStringLiteral("learnerId")), read.asInteger(QStringLiteral("score")),
                         read.asString(QStringLiteral("licence")));

    read.setSql(QStringLiteral(
        "SELECT e.learnerId, c.sortId, sum(c.rightCount) AS rightCount, sum(c.wrongCount) AS wrongCount"
        " FROM exams e JOIN exam_categories c ON c.examId=e.id WHERE e.subject=? GROUP BY e.learnerId, "
        "c.sortId"
        " UNION ALL SELECT learnerId, sortId, sum(correct), count(*)-sum(correct) FROM answers"
        " WHERE subject=? AND examId IS NULL GROUP BY learnerId, sortId"));
    read.bind(subject).bind(subject);
    read.open();
    for (read.first(); !read.eof(); read.next())
        builder.addCategory(
            read.asString(QStringLiteral("learnerId")), read.asInteger(QStringLiteral("sortId")),
            read.asInteger(QStringLiteral("rightCount")), read.asInteger(QStringLiteral("wrongCount")));
    read.close();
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
