/*
 * Gathers per-learner figures from separate set-wise queries into summaries keyed by learner id.
 * Every adder goes through learner, which creates an entry on first mention, so a learner known
 * only from counts still appears, with an empty name. take picks each learner's weakest
 * categories, sorts the learners by name, and empties the builder.
 */
#include "TeacherRoster.h"

#include <algorithm>

namespace Teacher
{

LearnerSummary &RosterBuilder::learner(const QString &id)
{
    auto found = m_learners.find(id);
    if (found == m_learners.end()) {
        found = m_learners.insert(id, LearnerSummary());
        found->id = id;
    }
    return *found;
}

void RosterBuilder::addLearner(const QString &id, const QString &name, const QString &idNumber)
{
    LearnerSummary &summary = learner(id);
    summary.name = name;
    summary.idNumber = idNumber;
}

void RosterBuilder::addActivity(const QString &learnerId, const QDateTime &at)
{
    if (!at.isValid()) return;
    LearnerSummary &summary = learner(learnerId);
    // Keeps the latest time seen; QDateTime compares instants, so time zones do not matter, and
    // the kept time is stored in UTC.
    if (!summary.lastActivity.isValid() || at > summary.lastActivity) summary.lastActivity = at.toUTC();
}

void RosterBuilder::addPapers(const QString &learnerId, int sat, int passed)
{
    LearnerSummary &summary = learner(learnerId);
    summary.papersSat += sat;
    summary.papersPassed += passed;
}

void RosterBuilder::addScore(const QString &learnerId, int score, const QString &licence)
{
    LearnerSummary &summary = learner(learnerId);
    // The licence comes from the first score added, which is the newest when the caller keeps the
    // order.
    if (summary.lastScores.isEmpty()) summary.licence = licence;
    if (summary.lastScores.size() < ScoresShown) summary.lastScores << score;
}

void RosterBuilder::addCategory(const QString &learnerId, int sortId, int right, int wrong)
{
    // Called so that a learner known only from category counts still gets a summary.
    learner(learnerId);
    CategoryShare &share = m_categories[learnerId][sortId];
    share.sortId = sortId;
    share.right += right;
    share.wrong += wrong;
}

QList<LearnerSummary> RosterBuilder::take()
{
    for (auto categories = m_categories.cbegin(); categories != m_categories.cend(); ++categories) {
        QList<CategoryShare> weak;
        for (const CategoryShare &share : categories.value())
            if (share.answered() >= MinimumAnswered && share.wrong > 0) weak << share;
        // Compared as fractions so that equal percentages from different counts still order exactly;
        // then the category with more wrong answers, then the bank's order.
        std::sort(weak.begin(), weak.end(), [](const CategoryShare &a, const CategoryShare &b) {
            // Cross-multiplied in 64 bits: 3 of 10 against 6 of 20 gives 60 = 60, a tie that the 6
            // wrong answers then win.
            const qint64 left = qint64(a.wrong) * b.answered();
            const qint64 right = qint64(b.wrong) * a.answered();
            if (left != right) return left > right;
            if (a.wrong != b.wrong) return a.wrong > b.wrong;
            return a.sortId < b.sortId;
        });
        if (weak.size() > WeakestShown) weak.resize(WeakestShown);
        m_learners[categories.key()].weakest = weak;
    }
    QList<LearnerSummary> list = m_learners.values();
    std::sort(list.begin(), list.end(), [](const LearnerSummary &a, const LearnerSummary &b) {
        const int byName = QString::localeAwareCompare(a.name, b.name);
        return byName != 0 ? byName < 0 : a.id < b.id;
    });
    m_learners.clear();
    m_categories.clear();
    return list;
}

} // namespace Teacher
