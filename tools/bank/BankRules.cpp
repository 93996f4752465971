/*
 * Implements the codes and text rules of the bank: mappings between categories, sets, subjects and
 * the two examType codings, question types and their names, answer formats, id ranges and
 * animation page names. Each mapping returns 0, or a number-based text, for a value outside its
 * known codes, so callers test for 0.
 */
#include "BankRules.h"

namespace BankRules
{

int SubjectOfCategory(int sortId)
{
    if (sortId >= 1 && sortId <= 9) return 1;
    if (sortId >= 11 && sortId <= 17) return 4;
    return 0;
}

int SubjectOfSet(int set)
{
    if (set >= 1 && set <= 10) return 1;
    if (set >= 11 && set <= LastSet) return 4;
    return 0;
}

// A set outside 1-26 has subject 0 and so size 0.
int SetSize(int set) { return PaperSize(SubjectOfSet(set)); }

QString SetLabel(int set)
{
    const int subject = SubjectOfSet(set);
    if (subject == 0) return QStringLiteral("set %1").arg(set);
    // Subject 4 sets start at 11, so 10 is subtracted: sybz 26 gives "Subject 4 set 16".
    return QStringLiteral("Subject %1 set %2").arg(subject).arg(subject == 1 ? set : set - 10);
}

int QuestionExamType(int subject) { return subject == 1 ? 1 : subject == 4 ? 2 : 0; }

int SubjectOfQuestionExamType(int examType) { return examType == 1 ? 1 : examType == 2 ? 4 : 0; }

int SubjectOfRatioExamType(int examType) { return examType == 1 ? 1 : examType == 3 ? 4 : 0; }

int PaperSize(int subject) { return subject == 1 ? 100 : subject == 4 ? 50 : 0; }

int TypeFromName(const QString &name)
{
    if (name == QLatin1String("judge")) return 1;
    if (name == QLatin1String("single")) return 2;
    if (name == QLatin1String("multi")) return 3;
    return 0;
}

QString TypeName(int subType)
{
    switch (subType) {
    case 1:
        return QStringLiteral("judge");
    case 2:
        return QStringLiteral("single");
    case 3:
        return QStringLiteral("multi");
    }
    return QString::number(subType);
}

QString TypeDescription(int subType)
{
    switch (subType) {
    case 1:
        return QStringLiteral("true/false");
    case 2:
        return QStringLiteral("single-choice");
    case 3:
        return QStringLiteral("multiple-choice");
    }
    return QStringLiteral("type-%1").arg(subType);
}

int OptionCount(int subType) { return subType == 1 ? 0 : 4; }

QString AnswerProblem(int subType, const QString &answer)
{
    const auto problem = [&](const char *expected) {
        return QStringLiteral("answer \"%1\" does not fit a %2 question (%3)")
            .arg(answer, TypeDescription(subType), QLatin1String(expected));
    };
    switch (subType) {
    case 1:
        return answer == QLatin1String("A") || answer == QLatin1String("B") ? QString() : problem("A or B");
    case 2:
        return answer.size() == 1 && answer[0] >= QLatin1Char('A') && answer[0] <= QLatin1Char('D')
                   ? QString()
                   : problem("one letter A-D");
    case 3: {
        // Multiple choice needs 2-4 letters A-D in strictly rising order, which also rules out
        // repeats: "ACD" fits, "CA" and "AA" do not.
        bool ordered = answer.size() >= 2 && answer.size() <= 4;
        for (qsizetype i = 0; ordered && i < answer.size(); ++i)
            ordered = answer[i] >= QLatin1Char('A') && answer[i] <= QLatin1Char('D') &&
                      (i == 0 || answer[i - 1] < answer[i]);
        return ordered ? QString() : problem("two to four letters A-D in that order");
    }
    }
    return QStringLiteral("type %1 is not 1 (true/false), 2 (single choice) or 3 (multiple choice)")
        .arg(subType);
}

// Both bounds are exclusive, so the running number is 1-999: for category 3, 3001-3999 fit, while
// 3000 and 4000 do not.
bool IdFitsCategory(int id, int sortId) { return id > sortId * 1000 && id < (sortId + 1) * 1000; }

QString IdRange(int sortId)
{
    return QStringLiteral("%1-%2").arg(sortId * 1000 + 1).arg(sortId * 1000 + 999);
}

QStringList AnimationPages(const QString &baseName)
{
    // The card page comes first, then the exam page.
    return {baseName + QStringLiteral("x.html"), baseName + QStringLiteral(".html")};
}

} // namespace BankRules
