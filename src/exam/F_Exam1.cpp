/*
 * Builds the Subject 1 random-paper start screen from the shared start screen and registers it as
 * forms::Exam1.
 */
#include "F_Exam1.h"

#include "core/Codes.h"

TExam1::TExam1(QWidget *parent)
    : ExamStartScreen({.ratioExamType = RatioExamTypes::Subject1,
                       .examInfo = QStringLiteral("科目一理论"),
                       .examKind = ExamKinds::Subject1Random},
                      "Exam1", parent)
{
    forms::Exam1 = this;
}
