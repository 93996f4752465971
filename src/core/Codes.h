#pragma once

#include <QString>
#include <QStringList>

// Code values shared by the windows.

// The licence-class groups as the choosers list them, and the licence code (ratio.licId) of each.
inline const QStringList LicenceGroupItems{QStringLiteral("C1、C2、C3、C4"), QStringLiteral("A2、B2"),
                                           QStringLiteral("A1、A3、B1")};
// Position 0 gives "C1", 1 "A2", 2 "A1"; no selection (or any other position) gives "".
QString LicCodeAt(int itemIndex);

// ChooserPurpose: what the licence-class chooser leads to. Only FixedSets is tested; any other value
// leads to a random paper.
namespace ChooserPurposes
{
constexpr int FixedSets = 1;
constexpr int RandomPaper = 3;
} // namespace ChooserPurposes

// ExamKind: the kind of mock exam the exam window runs.
namespace ExamKinds
{
constexpr int Subject1Set = 1;
constexpr int Subject4Set = 2;
constexpr int Subject1Random = 3;
constexpr int Subject4Random = 4;
} // namespace ExamKinds

// The two subjects as the learner sees them.
namespace Subjects
{
constexpr int One = 1;
constexpr int Four = 4;
} // namespace Subjects

// subject.examType: the subject a bank question belongs to.
namespace BankExamTypes
{
constexpr int Subject1 = 1;
constexpr int Subject4 = 2;
} // namespace BankExamTypes

// ratio.examType: the subject of a paper-composition row; the choosers keep their subject in this code.
namespace RatioExamTypes
{
constexpr int Subject1 = 1;
constexpr int Subject4 = 3;
} // namespace RatioExamTypes

// Question types (subType).
namespace SubTypes
{
constexpr int Judge = 1;
constexpr int Single = 2;
constexpr int Multi = 3;
} // namespace SubTypes
