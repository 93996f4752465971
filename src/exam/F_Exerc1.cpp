#include "F_Exerc1.h"

#include "core/Codes.h"

TExerc1::TExerc1(QWidget *parent)
    : FixedSetScreen({10, 1, QStringLiteral("科目一理论"), ExamKinds::Subject1Set, 10}, "Exerc1", parent)
{
    forms::Exerc1 = this;
}
