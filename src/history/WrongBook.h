#pragma once

#include "history/LearnerStore.h"

#include <QHash>
#include <functional>

class Connection;

// The wrong-question book. For the unnamed learner of a PC without profiles a question is in the book
// while its subject.errorSign in the bank is above 0. A chosen learner profile has a book of its own: its
// rows of wrong_book in the learner store; the bank's errorSign stays the PC's own (the exam keeps
// setting it) and is left alone by the profile's redo, marks and clearing. The learner store counts how many
// times in a row it has been answered right since it was marked (wrong_book.rightStreak). Right
// RightInARowToLeave times in a row takes it out of the book; a wrong answer, here or in a later exam, starts
// the count again.
class WrongBook
{
  public:
    static constexpr int RightInARowToLeave = 2;

    // Runs a write to the learner's store; the windows pass History::Record, which reports a failure
    // once and never stops the step.
    using Writer = std::function<void(const std::function<void()> &)>;

    // Without a store (no history this run) the counts last as long as this object.
    WrongBook(Connection &bank, LearnerStore *store, Writer write = {});

    // Right answers in a row since the question was last marked or answered wrongly.
    int rightStreak(int subId) const;

    struct Outcome {
        int rightStreak = 0;
        bool left = false; // the mark is gone: errorSign is 0 again
    };
    // A redo answer: counted, and recorded in the history. The mark is cleared first, so a history
    // that cannot be written never keeps a learned question in the book.
    Outcome answer(const LearnerStore::Answer &answer);
    // Marks the question as a wrong exam answer does and starts its count again.
    void mark(int subId);
    // Every mark was cleared: no count stays behind.
    void forgetAll();

    // The condition on subject rows (SQL, for a WHERE) that picks the questions in the current learner's
    // book. For a profile it copies the profile's marks into a temporary table of the bank connection
    // first, so it is called again before each read. Raises DatabaseError.
    static QString MarkedRows(Connection &bank, const LearnerStore *store);
    // Clears every mark of the current learner: the bank's for the unnamed learner, the profile's own
    // otherwise. Raises DatabaseError.
    static void ClearMarks(Connection &bank, LearnerStore *store, const Writer &write);
    // Marks the questions a profile answered wrongly in a random paper, as the hand-in marks the bank.
    static void MarkForLearner(LearnerStore &store, const QString &learnerId, const QList<int> &subIds,
                               const QDateTime &at);

    // The learner's choice "练习中的错题也加入错题本", kept in the store's settings; off by default and
    // without a store.
    static const QString PracticeSettingKey;
    static bool PracticeAddsWrongAnswers(const LearnerStore *store);

  private:
    bool forProfile() const { return m_store && !m_store->currentLearner().isEmpty(); }
    static void setStreak(LearnerStore &store, const QString &learnerId, int subId, int streak,
                          const QDateTime &at);
    Connection &m_bank;
    LearnerStore *m_store;
    Writer m_write;
    QHash<int, int> m_counts; // without a store
};
