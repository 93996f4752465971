#pragma once

#include "SubjectListWindow.h"

#include <QPointer>

// My wrong questions: the questions that carry a wrong-answer mark, one subject at a time, and the
// button that clears every mark. The main menu opens it only when some question is marked, with the
// counts per subject in WrongCountKm1 and WrongCountKm3.
class Todct : public SubjectListWindow
{
    Q_OBJECT

  public:
    explicit Todct(QWidget *parent = nullptr);

    QPushButton *BitBtn1;
    QPushButton *btnRedo; // "重做错题": the marked questions of the subject on display, answered again
    Query q_sql;

    void FormCreate();
    void LoadQuestions(int k) override;
    void BitBtn1Click();
    void btnRedoClick();
};

namespace forms
{
inline QPointer<Todct> odct;
} // namespace forms
