#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class LearnerStore;

// The learners of a school's station: a name and, if the learner likes, an ID number. A profile keeps its
// own history, wrong-question marks and bookmarks; a PC without profiles has only the unnamed learner ('').
struct LearnerProfile {
    QString id; // a UUID
    QString name;
    QString idNumber; // may be empty
    QDateTime createdAt;
};

namespace LearnerProfiles
{

constexpr int MaxNameLength = 20;

// By name, then by ID number.
QList<LearnerProfile> All(LearnerStore &store);
std::optional<LearnerProfile> Find(LearnerStore &store, const QString &id);

// Why name and idNumber cannot make a profile, in words for the learner; empty when they can. The name
// is needed; the ID number is optional, and when given it is a resident ID (18 characters, the last a
// digit or X) or an older 15-digit one.
QString Problem(const QString &name, const QString &idNumber);

// The learner's profile: a new one, or the one that already has this name and ID number (a learner who
// types themselves in twice stays one learner). Raises AppError with Problem()'s words for bad input and
// DatabaseError when the store cannot be written. A new profile waits in the outbox for the school server.
LearnerProfile Add(LearnerStore &store, const QString &name, const QString &idNumber);

// A profile that came from the school server: kept as it is, not sent back. Raises DatabaseError.
void Keep(LearnerStore &store, const LearnerProfile &profile);

} // namespace LearnerProfiles
