#pragma once

#include "Scoring.h"
#include "core/Query.h"

#include <QObject>
#include <QString>
#include <array>
#include <vector>

class Connection;
class Ticker;

// One mock exam being sat, without a screen: the paper in notes, the question on display, the answers,
// the clock, the answer lock, the leave rule and the end with its verdict. The exam window and its dialogs
// show it and pass on what the learner does; they learn of every change through the signals.
class ExamSession : public QObject
{
    Q_OBJECT

  public:
    // The question on display, as read from its notes row. Answers are in stored form ("A"/"B" for
    // true/false, letters A-D in order otherwise; "" unanswered).
    struct Question {
        int noteId = 0;
        int subId = 0;
        int sortId = 0; // the question's category
        int subType = 0;
        QString title; // deciphered
        bool titleUnreadable = false;
        std::array<QString, 4> options;
        QString correct;
        QString given;
        QString explanation;
    };

    struct Result {
        int examKind = 0;
        int score = 0;
        bool judged = false; // random papers get a pass verdict, fixed sets only a score
        bool passed = false;
        int right = 0;
        int wrong = 0;
        int unanswered = 0;
        int secondsUsed = 0;
        int marked = 0;        // wrong-answer marks written into the bank
        bool timedOut = false; // ended by the clock rather than a hand-in of the learner's own
    };

    // Right and wrong answers of one category of the paper.
    struct CategoryTally {
        int sortId = 0;
        int right = 0;
        int wrong = 0;
    };

    enum class Start { Full, Short, Empty };

    explicit ExamSession(Connection &connection, QObject *parent = nullptr);

    // Sets the exam up for its kind and counts the paper: a bank that could not fill it gives a shorter
    // paper (Short), an empty one cannot be sat (Empty, and the session ends at once).
    Start begin(int examKind);

    int examKind() const { return m_examKind; }
    // The exam's own id (a UUID), made when the session is: the learner's history records the exam under it.
    const QString &id() const { return m_id; }
    // The licence code the paper was drawn for ("C1", "A2", "A1"; "" when not known) and, for a fixed set,
    // its number as the learner sees it (0 for a random paper). Set by the opener; the exam only shows them.
    void setLicence(const QString &licence) { m_licence = licence; }
    const QString &licence() const { return m_licence; }
    void setSetNumber(int setNumber) { m_setNumber = setNumber; }
    int setNumber() const { return m_setNumber; }
    int questionCount() const { return m_questionCount; } // also the last valid noteId
    int expectedQuestionCount() const;
    int sheetColumns() const;
    int sheetRows() const;
    int passMark() const;
    int timeLeft() const { return m_timeLeft; } // seconds
    bool timeUp() const { return m_timeUp; }
    bool ended() const { return m_ended; }
    const Result &result() const { return m_result; }
    Ticker *clock() const { return m_clock; }

    int currentNo() const { return m_current.noteId; }
    const Question &current() const { return m_current; }
    // The notes row of the question on display, for its picture and animation.
    const Query &currentRow() const { return m_row; }
    // An answer already given when the question was displayed cannot be changed.
    bool answerLocked() const { return m_locked; }
    // On from the first answer given with an answer button; the sheet shows wrong answers from then on.
    bool sheetMarking() const { return m_sheetMarking; }
    bool leavingIsWrong() const;

    // Displays question n without a leave step. Raises DatabaseError when its row cannot be read; the
    // question on display then stays what it was.
    void show(int n);
    // The leave step for the question on display: questionLeft always, wrongAnswerLeft when its answer is
    // wrong.
    void leave();
    // The leave step, then question n.
    void moveTo(int n);

    // Stores an answer for the question on display. Raises an error when it cannot be stored; the
    // answer then stays what it was.
    void storeAnswer(const QString &stored, bool byAnswerButton);

    Scoring::HandInCounts countSoFar() const;
    // Wrong answers of the whole paper by noteId (index 0 unused), read in one statement.
    std::vector<bool> wrongAnswers() const;
    bool isWrongAnswer(int noteId) const;
    // Right and wrong answers per category of the paper, in category order.
    std::vector<CategoryTally> categoryTallies() const;

    // Scoring, the verdict and the wrong-answer marks of a random paper as one step. Raises an error when
    // it cannot be done; nothing is written then and the exam goes on (hand in again later).
    Result handIn();

    // The clock goes on (a prompt or the confirmation closed), keeping its phase; not after the end.
    void resumeClock();
    // Asks the exam window to come forward again (going back from the confirmation).
    void requestFront() { emit frontRequested(); }
    // The result has been seen: the exam window can go.
    void release() { emit released(); }

    // One second of the clock: what the exam window's timer does.
    void tick();
    // Moves the clock to secondsLeft (tests and demonstrations skip to the last seconds).
    void setTimeLeft(int secondsLeft) { m_timeLeft = secondsLeft; }

  signals:
    void questionShown(int noteId);
    void answerStored(int noteId, const QString &stored);
    void questionLeft(int noteId, const QString &given);
    void wrongAnswerLeft(int noteId);
    void ticked(int secondsLeft);
    void timedOut();
    void examEnded(const ExamSession::Result &result);
    void frontRequested();
    void released();

  private:
    Connection &m_connection;
    Ticker *m_clock;
    Query m_row;
    QString m_id;
    QString m_licence;
    int m_setNumber = 0;
    int m_examKind = 0;
    int m_questionCount = 0;
    int m_timeLeft = 0;
    bool m_timeUp = false;
    bool m_ended = false;
    bool m_locked = false;
    bool m_sheetMarking = false;
    Question m_current;
    Result m_result;
};
