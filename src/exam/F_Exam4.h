#pragma once

#include "ExamStartScreen.h"

#include <QPointer>

// Start screen of a Subject 4 random paper.
class TExam4 : public ExamStartScreen
{
    Q_OBJECT

  public:
    explicit TExam4(QWidget *parent = nullptr);
};

namespace forms
{
inline QPointer<TExam4> Exam4;
} // namespace forms
