#pragma once

#include <QString>

class Tmnks;

// A mock exam sat through its windows, as a learner sits it. The bank and the data module must exist.

// Opens the random-paper start screen of Subject 1 or 4 for a licence group and presses 确定: the exam
// window, or null when none opened.
Tmnks *StartRandomExam(bool subject4, const QString &licence = QStringLiteral("C1"));
// Opens the fixed sets of Subject 1 or 4 for a licence group and presses the set at index.
Tmnks *StartFixedSet(bool subject4, int index, const QString &licence = QStringLiteral("A1"));
// Answers the question on display rightly or wrongly with the answer buttons.
void AnswerShownQuestion(Tmnks *exam, bool right);
