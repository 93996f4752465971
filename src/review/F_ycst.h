#pragma once

#include "SubjectListWindow.h"

#include <QPointer>

// The error-prone questions: the questions of one subject ranked by their wrong-answer mark, highest
// first, at most 500 of them.
class Tycst : public SubjectListWindow
{
    Q_OBJECT

  public:
    explicit Tycst(QWidget *parent = nullptr);

    void FormCreate();
    void LoadQuestions(int k) override;
};

namespace forms
{
inline QPointer<Tycst> ycst;
} // namespace forms
