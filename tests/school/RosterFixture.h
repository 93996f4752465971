#pragma once

#include "history/LearnerStore.h"

#include <QDateTime>
#include <QList>
#include <QString>

class ServerConnection;

// A small school for the teacher's list: four learners with profiles, the records of a PC before
// profiles were used, random papers and fixed sets of both subjects, category tallies of exams, and
// answers in practice and in exams. Written the same way into a learner store or onto a school server,
// so that both sources must give the same figures.
namespace RosterFixture
{

const QString Zhang = QStringLiteral("4a1c5e0e-7d2b-4c57-9a4e-0c3e5d1f2a01");
const QString Li = QStringLiteral("4a1c5e0e-7d2b-4c57-9a4e-0c3e5d1f2a02");
const QString Wang = QStringLiteral("4a1c5e0e-7d2b-4c57-9a4e-0c3e5d1f2a03");
const QString Formula = QStringLiteral("4a1c5e0e-7d2b-4c57-9a4e-0c3e5d1f2a04");

struct Learner {
    QString id;
    QString name;
    QString idNumber;
};
struct Records {
    QList<Learner> learners;
    QList<LearnerStore::Exam> exams;     // learnerId set on each
    QList<LearnerStore::Answer> answers; // learnerId set on each
};

// The day of the fixture's calendar at 08:00 UTC.
QDateTime Day(int day);
const Records &School();

// Into a store: profiles in its learners table, records through recordExam and recordAnswer.
void WriteTo(LearnerStore &store);
// Onto a school server as a station sends them (station "01"). The records from before profiles stay
// on their PC, as they do in the school.
void WriteTo(ServerConnection &station);

} // namespace RosterFixture
