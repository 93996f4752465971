/*
 * Pure rules of a mock exam, chosen by exam kind: the two Subject 1 kinds get 100 questions on a
 * 10 by 10 sheet, 2700 seconds and one point each, while every other kind gets 50 questions on 7
 * by 8, 1800 seconds and two points each. Answers convert between button captions and stored
 * letters, and sheet cells map to question numbers and back.
 */
#include "ExamRules.h"

#include "core/Codes.h"

namespace
{

// Any kind other than the two Subject 1 kinds, an unknown one included, falls under the Subject 4
// rules.
bool isSubject1(int examKind)
{
    return examKind == ExamKinds::Subject1Set || examKind == ExamKinds::Subject1Random;
}

} // namespace

int ExamRules::QuestionCount(int examKind) { return isSubject1(examKind) ? 100 : 50; }

int ExamRules::SheetColumns(int examKind) { return isSubject1(examKind) ? 10 : 7; }

int ExamRules::SheetRows(int examKind) { return isSubject1(examKind) ? 10 : 8; }

int ExamRules::TimeLimitSeconds(int examKind) { return isSubject1(examKind) ? 2700 : 1800; }

int ExamRules::PointsPerQuestion(int examKind) { return isSubject1(examKind) ? 1 : 2; }

bool ExamRules::IsRandomPaper(int examKind)
{
    return examKind == ExamKinds::Subject1Random || examKind == ExamKinds::Subject4Random;
}

bool ExamRules::Passed(int score) { return score >= PassMark; }

QString ExamRules::FormatClock(int secondsLeft)
{
    // Example: 545 seconds gives 545 / 60 = 9 and 545 % 60 = 5, padded to 9:05.
    return QStringLiteral("%1:%2").arg(secondsLeft / 60).arg(secondsLeft % 60, 2, 10, QLatin1Char('0'));
}

QString ExamRules::StoredAnswer(const QString &caption)
{
    if (caption == QStringLiteral("√")) return QStringLiteral("A");
    if (caption == QStringLiteral("X")) return QStringLiteral("B");
    return caption;
}

QString ExamRules::ShownAnswer(const QString &stored, int subType)
{
    if (subType != SubTypes::Judge) return stored;
    if (stored == QStringLiteral("A")) return QStringLiteral("√");
    if (stored == QStringLiteral("B")) return QStringLiteral("X");
    return stored;
}

QString ExamRules::AnswerFromTicks(bool a, bool b, bool c, bool d)
{
    QString answer;
    if (a) answer += QLatin1Char('A');
    if (b) answer += QLatin1Char('B');
    if (c) answer += QLatin1Char('C');
    if (d) answer += QLatin1Char('D');
    return answer;
}

bool ExamRules::IsWrongAnswer(const QString &given, const QString &correct)
{
    // A blank or whitespace-only answer is unanswered and never wrong; the comparison is exact
    // text, so "BA" against "AB" counts as wrong.
    return !given.trimmed().isEmpty() && given != correct;
}

int ExamRules::QuestionAtCell(int examKind, int row, int column)
{
    const int columns = SheetColumns(examKind);
    if (row < 0 || column < 0 || column >= columns || row >= SheetRows(examKind)) return 0;
    // Example, Subject 4 with 7 columns: row 7, column 1 gives 7*7 + 1 + 1 = 51, past 50, so 0
    // (one of the six empty cells).
    const int n = row * columns + column + 1;
    return n <= QuestionCount(examKind) ? n : 0;
}

int ExamRules::RowOfQuestion(int examKind, int questionNo)
{
    // The inverse of QuestionAtCell: question 23 on a 10-column sheet gives (23 - 1) / 10 = row 2
    // and 22 % 10 = column 2.
    return (questionNo - 1) / SheetColumns(examKind);
}

int ExamRules::ColumnOfQuestion(int examKind, int questionNo)
{
    return (questionNo - 1) % SheetColumns(examKind);
}

QString ExamRules::FormatDuration(int seconds)
{
    // Negative input shows as 0秒; 725 seconds gives 12分05秒, with the seconds padded to two digits.
    seconds = qMax(0, seconds);
    if (seconds < 60) return QStringLiteral("%1秒").arg(seconds);
    return QStringLiteral("%1分%2秒").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
