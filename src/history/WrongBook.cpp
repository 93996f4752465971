/*
 * Tracks how many times in a row each question in the wrong-question book has been redone right,
 * and takes it out of the book once that count reaches RightInARowToLeave. The bank's
 * subject.errorSign is set and cleared only when no learner profile is chosen. With a store, the
 * count lives in wrong_book rows keyed by learner and subId; without one it lives in m_counts for
 * the object's life. Every write to the store goes through the Writer, and each lambda captures
 * what it needs by value, so a write run later still has its data. MarkedRows and ClearMarks
 * choose between the bank's flags and the profile's rows by whether a current learner is named.
 */
#include "WrongBook.h"

#include "core/Connection.h"
#include "core/Query.h"

namespace
{

// updatedAt is written in the store's own timestamp form, because rightStreak compares it with
// answers.at.
QString isoTime(const QDateTime &at) { return LearnerStore::Timestamp(at); }

} // namespace

const QString WrongBook::PracticeSettingKey = QStringLiteral("practice.wrongAnswersToBook");

bool WrongBook::PracticeAddsWrongAnswers(const LearnerStore *store)
{
    // No store, or a setting never saved (read as "0"), means off; only the exact text "1" turns
    // it on.
    return store && store->setting(PracticeSettingKey, QStringLiteral("0")) == QLatin1String("1");
}

WrongBook::WrongBook(Connection &bank, LearnerStore *store, Writer write)
    : m_bank(bank), m_store(store), m_write(std::move(write))
{
    // An empty Writer becomes one that runs the work at once, so every later call can use m_write
    // without a check.
    if (!m_write) m_write = [](const std::function<void()> &work) { work(); };
}

int WrongBook::rightStreak(int subId) const
{
    // Without a store the in-memory count is used; QHash::value gives 0 for a question never
    // counted.
    if (!m_store) return m_counts.value(subId);
    Query row(&m_store->connection());
    // A wrong answer recorded after the count was last written (a later exam that marked the
    // question again) restarts it.
    row.setSql(QStringLiteral(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM answers WHERE answers.learnerId=wrong_book.learnerId"
        " AND answers.subId=wrong_book.subId AND answers.correct=0 AND answers.at>wrong_book.updatedAt)"
        " THEN 0 ELSE rightStreak END AS n FROM wrong_book WHERE learnerId=? AND subId=?"));
    // The current learner is bound even when unnamed, so the unnamed learner's rows sit under that
    // id. Example: a row written with rightStreak 1, then a wrong exam answer stored later for the
    // same question, reads as 0.
    row.bind(m_store->currentLearner()).bind(subId);
    row.open();
    // No row means no count yet: 0.
    return row.RecordCount() ? row.asInteger(QStringLiteral("n")) : 0;
}

WrongBook::Outcome WrongBook::answer(const LearnerStore::Answer &answer)
{
    Outcome outcome;
    // A right answer adds one to the stored count; a wrong one resets it to 0. With
    // RightInARowToLeave 2, a count of 1 followed by a right answer gives 2, and the question
    // leaves.
    outcome.rightStreak = answer.right ? rightStreak(answer.subId) + 1 : 0;
    outcome.left = outcome.rightStreak >= RightInARowToLeave;
    // The bank's flag is cleared before the history write is even queued. A refused store write
    // therefore cannot leave a learned question marked for the unnamed learner.
    if (outcome.left && !forProfile()) {
        Query clear(&m_bank);
        clear.setSql(QStringLiteral("update subject set errorSign=0 where subid=?"));
        clear.bind(answer.subId);
        clear.execute();
    }
    if (m_store) {
        // Kept by value: a write the locked file refused is tried again later.
        const int streak = outcome.left ? -1 : outcome.rightStreak;
        LearnerStore::Answer mine = answer;
        // The learner is fixed now, so a write run later still goes to the learner who answered,
        // even if the current learner has changed by then.
        const QString learnerId = mine.learnerId.value_or(m_store->currentLearner());
        mine.learnerId = learnerId;
        // The answer and the new count are written in one transaction and committed together.
        m_write([store = m_store, mine, streak, learnerId] {
            Connection::Transaction writing(store->connection());
            store->recordAnswer(mine);
            setStreak(*store, learnerId, mine.subId, streak, mine.at);
            writing.commit();
        });
    } else if (outcome.left) {
        // Without a store, a question that left the book has no count kept; a wrong answer stores
        // 0.
        m_counts.remove(answer.subId);
    } else {
        m_counts.insert(answer.subId, outcome.rightStreak);
    }
    return outcome;
}

void WrongBook::mark(int subId)
{
    // A profile keeps its own marks, so the bank's errorSign is set only for the unnamed learner,
    // as a wrong exam answer would set it.
    if (!forProfile()) {
        Query mark(&m_bank);
        mark.setSql(QStringLiteral("update subject set errorSign=1 where subid=?"));
        mark.bind(subId);
        mark.execute();
    }
    // The time is taken now, not when the write runs, so updatedAt is the moment of marking. A
    // later wrong answer in answers must come after it to reset the count.
    if (m_store)
        m_write([store = m_store, learnerId = m_store->currentLearner(), subId,
                 at = QDateTime::currentDateTimeUtc()] { setStreak(*store, learnerId, subId, 0, at); });
    else
        m_counts.remove(subId);
}

void WrongBook::forgetAll()
{
    // The in-memory counts are dropped even when there is a store, so nothing stale stays in this
    // object.
    m_counts.clear();
    if (!m_store) return;
    // Deletes all of the current learner's rows, which empties that learner's book in the store.
    m_write([store = m_store, learnerId = m_store->currentLearner()] {
        Query forget(&store->connection());
        forget.setSql(QStringLiteral("DELETE FROM wrong_book WHERE learnerId=?"));
        forget.bind(learnerId);
        forget.execute();
    });
}

// A negative streak removes the question's row: it has left the book.
void WrongBook::setStreak(LearnerStore &store, const QString &learnerId, int subId, int streak,
                          const QDateTime &at)
{
    // INSERT OR REPLACE turns a fresh mark and an updated count into the same statement.
    Query write(&store.connection());
    if (streak < 0) {
        write.setSql(QStringLiteral("DELETE FROM wrong_book WHERE learnerId=? AND subId=?"));
        write.bind(learnerId).bind(subId);
    } else {
        write.setSql(QStringLiteral("INSERT OR REPLACE INTO wrong_book (learnerId, subId, rightStreak,"
                                    " updatedAt) VALUES (?, ?, ?, ?)"));
        write.bind(learnerId).bind(subId).bind(streak).bind(isoTime(at));
    }
    write.execute();
}

QString WrongBook::MarkedRows(Connection &bank, const LearnerStore *store)
{
    // For the unnamed learner, or with no history, the book is the bank's own positive errorSign
    // flags.
    if (!store || store->currentLearner().isEmpty()) return QStringLiteral("errorSign>0");
    const QString learnerId = store->currentLearner();
    Query marks(&const_cast<LearnerStore *>(store)->connection());
    marks.setSql(QStringLiteral("SELECT subId FROM wrong_book WHERE learnerId=?"));
    marks.bind(learnerId);
    marks.open();
    // The profile's ids are copied inside one bank transaction, so the temporary table is refilled
    // in a single commit.
    Connection::Transaction copying(bank);
    // The table is emptied on every call, so ids from an earlier call or another learner never
    // linger.
    bank.executeScript(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS learner_marks (subId INTEGER PRIMARY KEY);"
                       "DELETE FROM temp.learner_marks"));
    Query copy(&bank);
    for (marks.first(); !marks.eof(); marks.next()) {
        // OR IGNORE makes a repeated subId harmless against the primary key.
        copy.setSql(QStringLiteral("INSERT OR IGNORE INTO temp.learner_marks (subId) VALUES (?)"));
        copy.bind(marks.asInteger(QStringLiteral("subId")));
        copy.execute();
    }
    copying.commit();
    // The condition reads the temporary table, which exists only on this bank connection.
    return QStringLiteral("subId IN (SELECT subId FROM temp.learner_marks)");
}

void WrongBook::ClearMarks(Connection &bank, LearnerStore *store, const Writer &write)
{
    // For the unnamed learner every nonzero errorSign, positive or negative, is reset in one
    // statement.
    if (!store || store->currentLearner().isEmpty()) {
        // Every mark of both subjects; rows without a mark are left alone, and the clearing is one commit.
        Connection::Transaction clearing(bank);
        Query clear(&bank);
        clear.setSql(QStringLiteral("update subject set errorSign=0 where errorSign>0 or errorSign<0"));
        clear.execute();
        clearing.commit();
    }
    // A short-lived WrongBook runs forgetAll through the caller's Writer, deleting the current
    // learner's wrong_book rows; with no store it does nothing beyond its own empty counts.
    WrongBook(bank, store, write).forgetAll();
}

void WrongBook::MarkForLearner(LearnerStore &store, const QString &learnerId, const QList<int> &subIds,
                               const QDateTime &at)
{
    // Every listed question gets a count of 0 stamped with the given time, in one transaction
    // written straight to the store rather than through a Writer.
    Connection::Transaction marking(store.connection());
    for (int subId : subIds) setStreak(store, learnerId, subId, 0, at);
    marking.commit();
}
