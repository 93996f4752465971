#pragma once

#include <QString>

class LearnerStore;

// Where a practice or browse run of one category was left, per licence group and subject, so that the
// next run can go on from there (the store's resume table).
class ResumePoints
{
  public:
    struct Place {
        QString activity; // "practice" | "browse"
        QString licence;  // "C1", "A2", "A1"
        int subject = 1;  // 1 or 4
        int sortId = 0;
    };

    explicit ResumePoints(LearnerStore *store) : m_store(store) {}

    // The 1-based question number last shown; 0 when there is none (or no store).
    int position(const Place &place) const;
    // Remembers number; the first question (or less) is no place to go back to and forgets it. Raises
    // DatabaseError.
    void save(const Place &place, int number);

  private:
    LearnerStore *m_store;
};
