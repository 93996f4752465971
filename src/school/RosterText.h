#pragma once

#include "TeacherRoster.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The teacher's list in words, the same in the window and in the exported file.
namespace Teacher
{

// "张三（110101199001011234）", the name alone without an ID number, and a fixed text for the records
// made before profiles were used.
QString LearnerText(const LearnerSummary &learner);
// "95  88  91", newest first; "—" before the first random paper.
QString ScoresText(const LearnerSummary &learner);
// "3 / 7": random papers passed / sat.
QString PapersText(const LearnerSummary &learner);
// The readiness rule of the progress window on the last five random papers, in two or three words.
QString ReadinessText(const LearnerSummary &learner);
// 0 (no random paper) to 4 (ready), for sorting.
int ReadinessRank(const LearnerSummary &learner);
// "道路交通信号 45%；安全行车常识 30%", named from the bank (sortId -> sortName); "—" when none.
QString WeakestText(const LearnerSummary &learner, const QHash<int, QString> &categoryNames);
// Local date and time, "—" when the learner has done nothing yet.
QString ActivityText(const LearnerSummary &learner);

// The list as a CSV file; subject is 1 or 4.
QByteArray RosterCsv(const QList<LearnerSummary> &learners, int subject,
                     const QHash<int, QString> &categoryNames);

} // namespace Teacher
