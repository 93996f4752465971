#pragma once

#include "presentation/CardListWindow.h"

// The twin windows of wrong-question review: a list of questions of one examination subject at a time,
// chosen with the radios "科目一试题" (subject.examType 1) and "科目四试题" (subject.examType 2), in a
// sunken panel below a row of subject, paging and leave controls.
class SubjectListWindow : public CardListWindow
{
    Q_OBJECT

  public:
    QRadioButton *rdbKm1;
    QRadioButton *rdbKm3;
    QFrame *Panel2; // holds the card
    QPushButton *btnMain;

    // A radio runs its handler when it becomes selected; choosing the selected one again changes nothing.
    void rdbKm1Click();
    void rdbKm3Click();
    void btnMainClick();
    // Reads the list of subject.examType k and shows its first question.
    virtual void LoadQuestions(int k) = 0;

  protected:
    SubjectListWindow(const QString &caption, const char *objectName, int panelHeight, QWidget *parent);
    // Buttons a window adds after "返回主界面".
    QHBoxLayout *m_leaveButtons;
    // The count line, and the subject radios, for what a window adds after them.
    QHBoxLayout *m_header;
    QHBoxLayout *m_choices;
};
