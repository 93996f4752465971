/*
 * Keeps bookmarks in the bookmarks table keyed by (learnerId, subId). Every call reads the store's
 * current learner when it runs, so switching learner switches the list.
 */
#include "Bookmarks.h"

#include "core/Query.h"
#include "history/LearnerStore.h"

bool Bookmarks::contains(int subId) const
{
    Query row(&m_store.connection());
    row.setSql(QStringLiteral("SELECT 1 AS n FROM bookmarks WHERE learnerId=? AND subId=?"));
    row.bind(m_store.currentLearner()).bind(subId);
    row.open();
    return row.RecordCount() > 0;
}

void Bookmarks::set(int subId, bool bookmarked, const QDateTime &at)
{
    Query write(&m_store.connection());
    if (bookmarked) {
        // OR IGNORE leaves an existing (learnerId, subId) row and its at untouched; removing a
        // question that is not bookmarked deletes nothing.
        write.setSql(
            QStringLiteral("INSERT OR IGNORE INTO bookmarks (learnerId, subId, at) VALUES (?, ?, ?)"));
        write.bind(m_store.currentLearner()).bind(subId).bind(LearnerStore::Timestamp(at));
    } else {
        write.setSql(QStringLiteral("DELETE FROM bookmarks WHERE learnerId=? AND subId=?"));
        write.bind(m_store.currentLearner()).bind(subId);
    }
    write.execute();
}

QList<int> Bookmarks::all() const
{
    Query rows(&m_store.connection());
    // Timestamps are UTC ISO text of one fixed form, so ordering the text orders by time; equal
    // times put the higher subId first.
    rows.setSql(QStringLiteral("SELECT subId FROM bookmarks WHERE learnerId=? ORDER BY at DESC, subId DESC"));
    rows.bind(m_store.currentLearner());
    rows.open();
    QList<int> subIds;
    subIds.reserve(rows.RecordCount());
    for (rows.first(); !rows.eof(); rows.next()) subIds << rows.asInteger(QStringLiteral("subId"));
    return subIds;
}

int Bookmarks::count() const
{
    Query rows(&m_store.connection());
    rows.setSql(QStringLiteral("SELECT count(*) AS n FROM bookmarks WHERE learnerId=?"));
    rows.bind(m_store.currentLearner());
    rows.open();
    return rows.asInteger(QStringLiteral("n"));
}
