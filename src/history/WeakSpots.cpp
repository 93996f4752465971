/*
 * Picks questions for weak-spot practice from the current learner's answers and the bank's
 * category ranking. ReadHistory condenses one subject's answers into a record per question;
 * MostMissed ranks those records by misses. Draw sorts the bank questions of the licence's
 * categories into three tiers, last answered wrong, never answered and longest since a right
 * answer, and takes from them in that order. Rule and ReasonText put that order and each pick's
 * reason into words.
 */
#include "WeakSpots.h"

#include "core/Query.h"
#include "history/LearnerStore.h"
#include "history/ProgressData.h"

#include <algorithm>

namespace WeakSpots
{

QHash<int, QuestionHistory> ReadHistory(LearnerStore &learner, int subject)
{
    // sum(correct=0) counts wrong answers because the comparison yields 1 or 0; max(at) is the
    // latest time because the stored timestamps share one UTC text form that sorts as time does.
    Query rows(&learner.connection());
    // The latest answer is found through the index by learner and question.
    rows.setSql(QStringLiteral(
        "SELECT subId, count(*) AS answers, sum(correct=0) AS misses, max(at) AS lastAt,"
        " (SELECT latest.correct FROM answers AS latest WHERE latest.learnerId=answers.learnerId"
        "  AND latest.subId=answers.subId ORDER BY latest.at DESC, latest.rowid DESC LIMIT 1) AS lastRight"
        " FROM answers WHERE learnerId=? AND subject=? GROUP BY subId"));
    rows.bind(learner.currentLearner()).bind(subject);
    rows.open();
    QHash<int, QuestionHistory> found;
    found.reserve(rows.RecordCount());
    for (rows.first(); !rows.eof(); rows.next()) {
        QuestionHistory question;
        question.subId = rows.asInteger(QStringLiteral("subId"));
        question.answers = rows.asInteger(QStringLiteral("answers"));
        question.misses = rows.asInteger(QStringLiteral("misses"));
        question.lastAt = QDateTime::fromString(rows.asString(QStringLiteral("lastAt")), Qt::ISODateWithMs);
        question.lastAt.setTimeSpec(Qt::UTC);
        // True only when the newest answer, ties broken by the later row, was right.
        question.lastRight = rows.asInteger(QStringLiteral("lastRight")) != 0;
        found.insert(question.subId, question);
    }
    return found;
}

QList<QuestionHistory> MostMissed(LearnerStore &learner, int subject, int limit)
{
    QList<QuestionHistory> missed;
    for (const QuestionHistory &question : ReadHistory(learner, subject))
        if (question.misses > 0) missed << question;
    // Questions never missed are left out; the rest go most misses first, then most recent, then
    // by subId for a fixed order, and the list is cut to limit.
    std::sort(missed.begin(), missed.end(), [](const QuestionHistory &a, const QuestionHistory &b) {
        if (a.misses != b.misses) return a.misses > b.misses;
        if (a.lastAt != b.lastAt) return a.lastAt > b.lastAt;
        return a.subId < b.subId;
    });
    if (missed.size() > limit) missed.resize(limit);
    return missed;
}

QList<Pick> Draw(LearnerStore &learner, Connection &bank, const QString &licence, int subject, int count)
{
    // The licence group's categories, weakest first, as the progress window ranks them.
    const QList<Progress::CategoryMastery> categories =
        Progress::ProgressData(learner.connection(), bank, learner.currentLearner())
            .mastery(licence, subject);
    // A category's rank is its place in the weakest-first list and orders the never-answered tier.
    QHash<int, int> categoryRank;
    QStringList marks;
    QVariantList sortIds;
    for (const Progress::CategoryMastery &category : categories) {
        categoryRank.insert(category.sortId, int(categoryRank.size()));
        marks << QStringLiteral("?");
        sortIds << category.sortId;
    }
    if (categories.isEmpty()) return {};

    const QHash<int, QuestionHistory> history = ReadHistory(learner, subject);
    Query questions(&bank);
    questions.setSql(QStringLiteral("SELECT subId, sortid FROM subject WHERE sortid IN (%1) ORDER BY rowid")
                         .arg(marks.join(QLatin1Char(','))));
    for (const QVariant &sortId : sortIds) questions.bind(sortId);
    questions.open();
    QList<Pick> lastWrong, never, oldest;
    for (questions.first(); !questions.eof(); questions.next()) {
        Pick pick;
        pick.subId = questions.asInteger(QStringLiteral("subId"));
        pick.sortId = questions.asInteger(QStringLiteral("sortid"));
        const auto seen = history.constFind(pick.subId);
        if (seen == history.constEnd()) {
            pick.reason = Reason::Never;
            never << pick;
            continue;
        }
        pick.history = *seen;
        // The latest answer alone decides the tier, however often the question was missed.
        pick.reason = seen->lastRight ? Reason::Oldest : Reason::LastWrong;
        (seen->lastRight ? oldest : lastWrong) << pick;
    }
    questions.close();

    std::stable_sort(lastWrong.begin(), lastWrong.end(), [](const Pick &a, const Pick &b) {
        if (a.history.misses != b.history.misses) return a.history.misses > b.history.misses;
        return a.history.lastAt > b.history.lastAt;
    });
    // Stable sorting keeps bank order within each category.
    std::stable_sort(never.begin(), never.end(), [&categoryRank](const Pick &a, const Pick &b) {
        return categoryRank.value(a.sortId) < categoryRank.value(b.sortId);
    });
    // Right-answered questions go longest unanswered first.
    std::stable_sort(oldest.begin(), oldest.end(),
                     [](const Pick &a, const Pick &b) { return a.history.lastAt < b.history.lastAt; });

    QList<Pick> drawn;
    // Tiers are drained in order until count is reached: with count 10, three last-wrong and
    // twenty never-answered questions give those three and the first seven never-answered ones.
    for (const QList<Pick> *tier : {&lastWrong, &never, &oldest})
        for (const Pick &pick : *tier) {
            if (drawn.size() >= count) return drawn;
            drawn << pick;
        }
    return drawn;
}

QString Rule(int count)
{
    // The text describes Draw's tier order and must change with it.
    return QStringLiteral("每组 %1 题：先出最近一次答错的题（做错次数多的在前），再出从未做过的题"
                          "（正确率低的类别在前），最后出最久没有做过的题")
        .arg(count);
}

QString ReasonText(const Pick &pick)
{
    switch (pick.reason) {
    case Reason::LastWrong:
        return QStringLiteral("做错过 %1 次，上次答错").arg(pick.history.misses);
    case Reason::Never:
        return QStringLiteral("从未做过");
    case Reason::Oldest:
        // The local day of the latest answer, which in this tier was right.
        return QStringLiteral("上次答对于 %1")
            .arg(pick.history.lastAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")));
    }
    return {};
}

} // namespace WeakSpots
