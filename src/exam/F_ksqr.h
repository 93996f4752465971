#pragma once

#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;
class ExamSession;

// The hand-in confirmation: the score so far, the wrong and the unanswered counts, counted once when it
// opens. Keypad 0 hands in, the keypad decimal point goes back to the exam.
class Tksqr : public QWidget
{
    Q_OBJECT

  public:
    explicit Tksqr(ExamSession *session, QWidget *parent = nullptr);

    QLabel *Label2, *Label1, *Label3, *lbl1, *Label7, *lbl2, *Label8, *Label9, *lbl3, *Label11, *Label4,
        *Label5;
    QPushButton *Button1;
    QPushButton *Button2;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void FormKeyDown(QKeyEvent *event);

  private:
    QPointer<ExamSession> m_session; // the exam being handed in
};

namespace forms
{
inline QPointer<Tksqr> ksqr;
} // namespace forms
