#pragma once

#include "FixedSetScreen.h"

#include <QPointer>

// The fixed sets of 科目四理论.
class TExerc4 : public FixedSetScreen
{
    Q_OBJECT

  public:
    explicit TExerc4(QWidget *parent = nullptr);
};

namespace forms
{
inline QPointer<TExerc4> exerc4;
} // namespace forms
