#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

class Connection;
class LearnerStore;

// What the current learner's own history says about single questions, and the weak-spot practice drawn
// from it. Read only: nothing here writes to either database. Every function raises DatabaseError.
namespace WeakSpots
{

// One question as the learner has met it.
struct QuestionHistory {
    int subId = 0;
    int answers = 0;
    int misses = 0;   // answered wrongly, however often it was answered right in between
    QDateTime lastAt; // UTC
    bool lastRight = false;
};

// Every question of the subject (1 or 4) the learner has answered, by subId.
QHash<int, QuestionHistory> ReadHistory(LearnerStore &learner, int subject);

// The questions of the subject the learner has answered wrongly at least once, the most misses first,
// then the latest answered first; at most limit of them. Questions no longer in the bank are kept:
// the caller's list of the bank drops them.
QList<QuestionHistory> MostMissed(LearnerStore &learner, int subject, int limit);

constexpr int DrawSize = 20;

enum class Reason {
    LastWrong, // the latest answer was wrong
    Never,     // never answered
    Oldest,    // answered right the last time, longest ago first
};

struct Pick {
    int subId = 0;
    int sortId = 0;
    Reason reason = Reason::Never;
    QuestionHistory history; // empty for Reason::Never
};

// A weak-spot run of the licence group's subject, by the rule Rule() states: first the questions whose
// latest answer was wrong (most misses first, then the most recent), then the questions never answered
// (weakest category first, in the bank's order within it), then those answered right the last time,
// longest ago first. At most count questions; only questions of the categories a paper of the licence
// group and subject draws from.
QList<Pick> Draw(LearnerStore &learner, Connection &bank, const QString &licence, int subject,
                 int count = DrawSize);

// The rule in the learner's words, shown on the window.
QString Rule(int count = DrawSize);
// Why a question was picked, in a few words ("做错过 3 次，上次答错").
QString ReasonText(const Pick &pick);

} // namespace WeakSpots
