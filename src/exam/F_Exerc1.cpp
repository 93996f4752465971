/*
 * Sets up the shared fixed-set screen for 科目一理论 with ten sets, the first with sybz 1, and
 * registers it as forms::Exerc1.
 */
#include "F_Exerc1.h"

#include "core/Codes.h"

TExerc1::TExerc1(QWidget *parent)
    : FixedSetScreen({.setCount = 10,
                      .firstSybz = 1,
                      .subject = QStringLiteral("科目一理论"),
                      .examKind = ExamKinds::Subject1Set,
                      .buttonsBeforeReturn = 10},
                     "Exerc1", parent)
{
    forms::Exerc1 = this;
}
