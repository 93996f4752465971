#pragma once

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// The summary of a practice run. The practice window fills the value labels and disables "查看错题"
// when nothing was wrong before it shows the summary; the summary computes nothing itself.
class TLxzj : public QWidget
{
    Q_OBJECT

  public:
    explicit TLxzj(QWidget *parent = nullptr);

    QFrame *Panel1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLabel *lblLic, *lblSort, *lblSum, *lblOK, *lblError;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *btnCkct;

    void Button1Click();
    void Button2Click();
    void btnCkctClick();
};

namespace forms
{
inline QPointer<TLxzj> Lxzj;
} // namespace forms
