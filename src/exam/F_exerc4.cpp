#include "F_exerc4.h"

#include "core/Codes.h"

TExerc4::TExerc4(QWidget *parent)
    : FixedSetScreen({16, 11, QStringLiteral("科目四理论"), ExamKinds::Subject4Set, 10}, "exerc4", parent)
{
    forms::exerc4 = this;
}
