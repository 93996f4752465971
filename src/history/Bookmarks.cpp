#include "Bookmarks.h"

#include "core/Query.h"
#include "history/LearnerStore.h"

bool Bookmarks::contains(int subId) const
{
    Query row(&m_store.connection());
    row.setSql(QStringLiteral("SELECT 1 AS n FROM bookmarks WHERE subId=?"));
    row.bind(subId);
    row.open();
    return row.RecordCount() > 0;
}

void Bookmarks::set(int subId, bool bookmarked, const QDateTime &at)
{
    Query write(&m_store.connection());
    if (bookmarked) {
        write.setSql(QStringLiteral("INSERT OR IGNORE INTO bookmarks (subId, at) VALUES (?, ?)"));
        write.bind(subId).bind(LearnerStore::Timestamp(at));
    } else {
        write.setSql(QStringLiteral("DELETE FROM bookmarks WHERE subId=?"));
        write.bind(subId);
    }
    write.execute();
}

QList<int> Bookmarks::all() const
{
    Query rows(&m_store.connection());
    rows.setSql(QStringLiteral("SELECT subId FROM bookmarks ORDER BY at DESC, subId DESC"));
    rows.open();
    QList<int> subIds;
    subIds.reserve(rows.RecordCount());
    for (rows.first(); !rows.eof(); rows.next()) subIds << rows.asInteger(QStringLiteral("subId"));
    return subIds;
}

int Bookmarks::count() const
{
    Query rows(&m_store.connection());
    rows.setSql(QStringLiteral("SELECT count(*) AS n FROM bookmarks"));
    rows.open();
    return rows.asInteger(QStringLiteral("n"));
}
