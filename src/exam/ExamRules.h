#pragma once

#include <QString>

// The rules of a mock exam that need no screen: sizes and times per kind, answer encoding, the clock's
// format, scoring and the answer-sheet geometry. ExamKind: 1/2 Subject 1/4 fixed set, 3/4 Subject 1/4
// random paper.
namespace ExamRules
{

int QuestionCount(int examKind);    // 100 or 50
int SheetColumns(int examKind);     // 10 or 7
int SheetRows(int examKind);        // 10 or 8
int TimeLimitSeconds(int examKind); // 2700 or 1800
constexpr int PassMark = 90;
int PointsPerQuestion(int examKind); // 1 or 2
bool IsRandomPaper(int examKind);
bool Passed(int score);

// "m:ss": minutes without leading zeros, seconds always two digits (9:05, 0:00, 44:59).
QString FormatClock(int secondsLeft);
// Time spent, in words: "12分05秒", "45秒".
QString FormatDuration(int seconds);

// An answer-button caption as stored: "√" is A, "X" is B, a letter is itself.
QString StoredAnswer(const QString &caption);
// A stored answer as the exam shows it: true/false A and B as "√" and "X", everything else unchanged.
QString ShownAnswer(const QString &stored, int subType);
// The ticked letters in the order A, B, C, D ("" when nothing is ticked).
QString AnswerFromTicks(bool a, bool b, bool c, bool d);
// A learner's answer that is given and differs from the correct one.
bool IsWrongAnswer(const QString &given, const QString &correct);

// Answer-sheet cells, row and column from 0. A cell that belongs to no question (the six empty cells
// after question 50) gives 0.
int QuestionAtCell(int examKind, int row, int column);
int RowOfQuestion(int examKind, int questionNo);
int ColumnOfQuestion(int examKind, int questionNo);

} // namespace ExamRules
