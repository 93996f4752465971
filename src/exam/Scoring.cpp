/*
 * Scores the paper held in notes by comparing each row's answer with da. Right rows times the
 * points per question give the score, the hand-in adds wrong and unanswered counts, and wrong rows
 * are flagged in the subject bank by subId.
 */
#include "Scoring.h"

#include "ExamRules.h"
#include "core/Connection.h"
#include "core/Query.h"

namespace
{

// Runs a count query whose column is named fs. With bindEmpty its one placeholder gets '', so
// da<>? and da=? test for an empty answer.
int count(Connection &connection, const QString &sql, bool bindEmpty)
{
    Query query(&connection);
    query.setSql(sql);
    if (bindEmpty) query.bind(QString(""));
    query.open();
    return query.asInteger(QStringLiteral("fs"));
}

} // namespace

int Scoring::FinalScore(Connection &connection, int examKind)
{
    return count(connection, QStringLiteral("select count(*) AS fs from notes where (answer=da)"), false) *
           ExamRules::PointsPerQuestion(examKind);
}

Scoring::HandInCounts Scoring::CountHandIn(Connection &connection, int examKind)
{
    HandInCounts counts;
    counts.points = FinalScore(connection, examKind);
    counts.wrong = count(
        connection, QStringLiteral("select count(*) AS fs from notes where (answer<>da) and (da<>?)"), true);
    // The closing row always has da='', so 4 blank rows mean 3 unanswered questions.
    counts.unanswered =
        count(connection, QStringLiteral("select count(*) AS fs from notes where (da=?)"), true) - 1;
    return counts;
}

int Scoring::MarkWrongAnswers(Connection &connection)
{
    Connection::Transaction transaction(connection);
    Query wrong(&connection);
    wrong.setSql(QStringLiteral("select * from notes where (answer<>da) and (da<>?)"));
    wrong.bind(QString(""));
    wrong.open();
    Query mark(&connection);
    for (wrong.first(); !wrong.eof(); wrong.next()) {
        mark.setSql(QStringLiteral("update subject set errorSign=1 where subid=?"));
        mark.bind(wrong.asInteger(QStringLiteral("subId")));
        mark.execute();
    }
    transaction.commit();
    return wrong.RecordCount();
}
