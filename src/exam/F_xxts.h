#pragma once

#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;
class ExamSession;

// The result of a mock exam: the score, and for random papers the pass verdict. The session has scored
// the paper and marked its wrong answers when this opens; closing it releases the exam window.
class Txxts : public QWidget
{
    Q_OBJECT

  public:
    explicit Txxts(ExamSession *session, QWidget *parent = nullptr);

    QLabel *Label2;
    QLabel *Label3;
    QLabel *lb_tsxx;
    QLabel *lbksfs;
    QLabel *lb_ksjg;
    QPushButton *Button1;

    void FormCreate();
    void Button1Click();
    void FormKeyDown(QKeyEvent *event);

  private:
    QPointer<ExamSession> m_session; // the exam whose result this is
};

namespace forms
{
inline QPointer<Txxts> xxts;
} // namespace forms
