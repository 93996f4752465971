#pragma once

#include "presentation/MediaRules.h"

#include <QSize>
#include <QString>
#include <QStringList>

// What a question of the bank must look like, shared by building, checking and importing. Subjects are
// named as learners know them: 1 (Subject 1) and 4 (Subject 4).
namespace BankRules
{

inline const QStringList LicenceCodes{QStringLiteral("C1"), QStringLiteral("A2"), QStringLiteral("A1")};

// Categories 1-9 belong to Subject 1, 11-17 to Subject 4; 0 for any other id.
int SubjectOfCategory(int sortId);
// Fixed sets (sybz) 1-10 are Subject 1 sets 1-10, 11-26 are Subject 4 sets 1-16; 0 for any other number.
int SubjectOfSet(int set);
constexpr int FirstSet = 1;
constexpr int LastSet = 26;
// Questions in a full set: 100 for Subject 1, 50 for Subject 4.
int SetSize(int set);
// "Subject 4 set 2" for sybz 12.
QString SetLabel(int set);

// The same subject is coded differently in the two tables: subject.examType 1/2, ratio.examType 1/3.
// Each conversion gives 0 for a value outside its table's codes.
int QuestionExamType(int subject);
int SubjectOfQuestionExamType(int examType);
int SubjectOfRatioExamType(int examType);
// How many questions a full paper of the subject holds, which is also what its ratio rows add up to.
int PaperSize(int subject);

// subType 1, 2, 3 and their names in the source files ("judge", "single", "multi").
int TypeFromName(const QString &name);
QString TypeName(int subType);
// For messages: "true/false", "single-choice", "multiple-choice".
QString TypeDescription(int subType);
// Four options for single and multiple choice, none for true/false.
int OptionCount(int subType);

// Empty when the answer fits the type, otherwise the reason it does not.
QString AnswerProblem(int subType, const QString &answer);

// A question id is its category id x 1000 plus a running number 1-999.
bool IdFitsCategory(int id, int sortId);
QString IdRange(int sortId);

// subpic and dhlj hold "NULL" or nothing when a question has no picture or animation: the trainer's
// own rule, so that the tool and the trainer never disagree on which files a bank needs.
using MediaRules::NamesNothing;
// The two pages of an animation: NAMEx.html (the card) and NAME.html (exam and enlarge windows).
QStringList AnimationPages(const QString &baseName);

// The largest picture file that the trainer draws at its natural size; larger ones are stretched.
constexpr qint64 NaturalSizePictureBytes = MediaRules::StretchAboveBytes;
// The picture area of the question card, and the picture box of the enlarge windows.
inline constexpr QSize CardPictureArea{320, 200};
inline constexpr QSize EnlargedPictureBox{747, 409};

} // namespace BankRules
