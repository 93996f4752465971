#pragma once

class Connection;

// Counting a paper in notes. A question is right when answer=da, wrong when answer<>da and da<>'',
// unanswered when da=''; the closing row is always among the unanswered rows and never right or wrong.
namespace Scoring
{

struct HandInCounts {
    int points = 0; // right answers times the points per question
    int wrong = 0;
    int unanswered = 0; // the closing row not counted
};

HandInCounts CountHandIn(Connection &connection, int examKind);
int FinalScore(Connection &connection, int examKind);
// Sets errorSign to 1 for the bank row of every wrongly answered question; returns how many.
int MarkWrongAnswers(Connection &connection);

} // namespace Scoring
