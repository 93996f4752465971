#pragma once

#include <QDateTime>
#include <QList>

class LearnerStore;

// The bookmarked questions (收藏) of the store's current learner, kept by subId so that they survive
// bank rebuilds. Every call raises DatabaseError when the store cannot be read or written.
class Bookmarks
{
  public:
    explicit Bookmarks(LearnerStore &store) : m_store(store) {}

    bool contains(int subId) const;
    // Adds or removes; adding a bookmarked question again keeps the time it was first bookmarked.
    void set(int subId, bool bookmarked, const QDateTime &at = QDateTime::currentDateTimeUtc());
    // Newest bookmark first.
    QList<int> all() const;
    int count() const;

  private:
    LearnerStore &m_store;
};
