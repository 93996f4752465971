#pragma once

#include <QString>

class Connection;

// Writing a mock-exam paper into the notes table: questions numbered 1..N by noteId in the order they
// are inserted, then the closing row (subid 5000, answer 1) as N+1, and every answer cleared.
namespace Paper
{

// The subid of the closing row that ends every paper.
constexpr int ClosingSubId = 5000;

// Empties notes: the previous paper is gone as soon as a window that starts a paper opens.
void Empty(Connection &connection);

// A random paper by the ratio rows of licCode and ratioExamType (1 Subject 1, 3 Subject 4): all
// true/false questions category by category in ratio order, then the single-choice ones, then the
// multiple-choice ones; within one category and type the questions and their order are random.
void BuildRandom(Connection &connection, const QString &licCode, int ratioExamType);
// Appends up to count random questions of one category and type.
void AddRandomQuestions(Connection &connection, int sortId, int count, int subType);

// A fixed set: every question whose sybz is the set's value, in stored order.
void CopySet(Connection &connection, int sybz);

// Appends the closing row and clears every answer.
void Close(Connection &connection);

// Questions on a closed paper (the closing row not counted).
int QuestionCount(Connection &connection);

} // namespace Paper
