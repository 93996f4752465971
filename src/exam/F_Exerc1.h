#pragma once

#include "FixedSetScreen.h"

#include <QPointer>

// The fixed sets of 科目一理论.
class TExerc1 : public FixedSetScreen
{
    Q_OBJECT

  public:
    explicit TExerc1(QWidget *parent = nullptr);
};

namespace forms
{
inline QPointer<TExerc1> Exerc1;
} // namespace forms
