#pragma once

#include "ExamStartScreen.h"

#include <QPointer>

// Start screen of a Subject 1 random paper.
class TExam1 : public ExamStartScreen
{
    Q_OBJECT

  public:
    explicit TExam1(QWidget *parent = nullptr);
};

namespace forms
{
inline QPointer<TExam1> Exam1;
} // namespace forms
