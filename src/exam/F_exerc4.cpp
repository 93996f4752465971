#include "F_exerc4.h"

#include "core/Codes.h"

TExerc4::TExerc4(QWidget *parent)
    : FixedSetScreen({.setCount = 16,
                      .firstSybz = 11,
                      .subject = QStringLiteral("科目四理论"),
                      .examKind = ExamKinds::Subject4Set,
                      .buttonsBeforeReturn = 10},
                     "exerc4", parent)
{
    forms::exerc4 = this;
}
