#pragma once

#include "presentation/CardListWindow.h"

#include <QPointer>

class ResumeBar;
class Ticker;

// The category the next browse window shows, written by the browse chooser before it creates one.
inline int BrowseSortId = 0;
inline QString BrowseSortName;
// Seconds counted by auto-browse since "自动" or since its last automatic step.
inline int AutoTicks = 0;

// The browse window: every question of one category with its answer, paged by hand, narrowed to one
// question type, or stepped through by itself every few seconds.
class Tlltkst : public CardListWindow
{
    Q_OBJECT

  public:
    explicit Tlltkst(QWidget *parent = nullptr);

    QLabel *Label3;
    QLabel *lblLic; // the licence group, written by the chooser
    QLabel *lblSort;
    QLabel *Label1;
    QRadioButton *rbnXzt; // subType 2
    QRadioButton *rbnPdt; // subType 1
    QRadioButton *rbnDxt; // subType 3
    QPushButton *btnMain;
    QPushButton *BitBtn6;
    QLabel *Label5;
    QLineEdit *txtS; // the auto-browse period in seconds
    QLabel *Label6;
    QPushButton *btnAuto;
    QPushButton *btnStop;
    ResumeBar *resumeBar = nullptr; // "从第 N 题继续" / "从头开始" for a category left half-way
    Ticker *Timer1;

    void FormCreate();
    void rbnPdtClick();
    void rbnXztClick();
    void rbnDxtClick();
    void btnAutoClick();
    void btnStopClick();
    void Timer1Timer();
    void btnMainClick();
    void BitBtn6Click();
    void picClick();
    // The card, then the place remembered for "从第 N 题继续".
    void ShowSubject() override;

  private:
    void showType(int subType);
};

namespace forms
{
inline QPointer<Tlltkst> lltkst;
} // namespace forms
