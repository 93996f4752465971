#pragma once

#include "core/Connection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The learner's own record, kept in "Learner.db" apart from the question bank so that a new or rebuilt
// bank never loses it: every answer given, every exam that ended, bookmarks, the wrong-question book,
// where a run was left and small settings. Questions are named by subId, which survives bank rebuilds;
// every record carries a UUID so that each can be sent to a school server once.
class LearnerStore
{
  public:
    static constexpr int SchemaVersion = 3; // raised by each migration

    // Beside "Exam.db" when that folder can be written (a trainer on a stick stays portable), otherwise
    // in the user's application-data folder.
    static QString DefaultPath(const QString &bankFolder);

    // Creates the file when missing and brings its schema up to SchemaVersion. False: lastError() says why.
    bool open(const QString &path);
    const QString &lastError() const { return m_lastError; }
    Connection &connection() { return m_connection; }

    struct Answer {
        QString source; // 'random' | 'set' | 'practice' | 'redo' | 'weak'
        int subId = 0;
        int sortId = 0;
        int subject = 0; // 1 or 4
        QString licence;
        QString given; // stored form: "A"/"B" for true/false, letters A-D
        bool right = false;
        QString examId; // empty outside an exam
        QDateTime at = QDateTime::currentDateTimeUtc();
        // Whose answer it is; unset: the current learner when it is written. A recorder fills it in when
        // the answer is given, so that a write tried again later still goes to the right learner.
        std::optional<QString> learnerId;
    };
    // Raises DatabaseError.
    void recordAnswer(const Answer &answer);

    struct CategoryCount {
        int sortId = 0;
        int right = 0;
        int wrong = 0;
    };
    struct Exam {
        QString id;
        QDateTime endedAt;
        int kind = 0; // ExamKind 1-4
        QString licence;
        int subject = 0;
        int setNo = 0; // as the learner sees it; 0 for a random paper
        int score = 0;
        bool judged = false; // a random paper is judged pass or fail, a fixed set is not
        bool passed = false;
        int right = 0;
        int wrong = 0;
        int unanswered = 0;
        int secondsUsed = 0;
        QString endedBy; // 'hand-in' | 'time-out'
        QList<CategoryCount> categories;
        std::optional<QString> learnerId; // as in Answer
    };
    // Once per id: false when that exam was already recorded. Raises DatabaseError.
    bool recordExam(const Exam &exam);

    // The learner whose records are read and written: a profile's id, or '' for the unnamed learner of a
    // PC without profiles. Lasts for this run only: the next sitting starts unnamed.
    const QString &currentLearner() const { return m_currentLearner; }
    void setCurrentLearner(const QString &learnerId) { m_currentLearner = learnerId; }

    // A UUID without braces.
    static QString NewId();
    // ISO-8601 in UTC with milliseconds, the form every "at" column holds.
    static QString Timestamp(const QDateTime &at);

    QString setting(const QString &key, const QString &fallback = {}) const;
    // Raises DatabaseError.
    void setSetting(const QString &key, const QString &value);

  private:
    // A named learner's record waits in the outbox until the school server has it.
    void queueForServer(const QString &kind, const QString &id, const QString &learnerId);
    mutable Connection m_connection;
    QString m_lastError;
    QString m_currentLearner;
};

// The program's store, or nullptr when it could not be opened.
LearnerStore *Learner();
// Start-up and tests.
void SetLearner(LearnerStore *store);
