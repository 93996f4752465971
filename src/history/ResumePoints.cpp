/*
 * Reads and writes the resume table through the store's connection, one row per learner, activity,
 * licence, subject and category; without a store position returns 0 and save does nothing.
 */
#include "ResumePoints.h"

#include "core/Query.h"
#include "history/LearnerStore.h"

int ResumePoints::position(const Place &place) const
{
    if (!m_store) return 0;
    Query row(&m_store->connection());
    row.setSql(QStringLiteral("SELECT position FROM resume WHERE learnerId=? AND activity=? AND licence=?"
                              " AND subject=? AND sortId=?"));
    // Rows belong to the store's current learner, so switching learner switches the places read
    // and written.
    row.bind(m_store->currentLearner())
        .bind(place.activity)
        .bind(place.licence)
        .bind(place.subject)
        .bind(place.sortId);
    row.open();
    // No row means no place to go back to.
    return row.RecordCount() ? row.asInteger(QStringLiteral("position")) : 0;
}

void ResumePoints::save(const Place &place, int number)
{
    if (!m_store) return;
    Query write(&m_store->connection());
    // A number of 1 or less deletes the row, so position reads 0 again.
    if (number <= 1) {
        write.setSql(QStringLiteral("DELETE FROM resume WHERE learnerId=? AND activity=? AND licence=?"
                                    " AND subject=? AND sortId=?"));
        write.bind(m_store->currentLearner())
            .bind(place.activity)
            .bind(place.licence)
            .bind(place.subject)
            .bind(place.sortId);
    } else {
        write.setSql(QStringLiteral("INSERT OR REPLACE INTO resume (learnerId, activity, licence, subject,"
                                    " sortId, position, updatedAt) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        write.bind(m_store->currentLearner())
            .bind(place.activity)
            .bind(place.licence)
            .bind(place.subject)
            .bind(place.sortId)
            .bind(number);
        write.bind(LearnerStore::Timestamp(QDateTime::currentDateTimeUtc()));
    }
    write.execute();
}
