/*
 * Builds the Subject 4 random-paper start screen from the shared start screen and registers it as
 * forms::Exam4.
 */
#include "F_Exam4.h"

#include "core/Codes.h"

TExam4::TExam4(QWidget *parent)
    : ExamStartScreen({.ratioExamType = RatioExamTypes::Subject4,
                       .examInfo = QStringLiteral("科目四理论"),
                       .examKind = ExamKinds::Subject4Random},
                      "Exam4", parent)
{
    forms::Exam4 = this;
}
