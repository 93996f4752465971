#include "F_Exam4.h"

#include "core/Codes.h"

TExam4::TExam4(QWidget *parent)
    : ExamStartScreen({3, QStringLiteral("科目四理论"), ExamKinds::Subject4Random}, "Exam4", parent)
{
    forms::Exam4 = this;
}
