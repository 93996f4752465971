#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

// The fixed-set chooser (TExerc1 and TExerc4 share it): one button per numbered set; a button copies its
// set into notes and opens the exam window in study mode.
class FixedSetScreen : public QWidget
{
    Q_OBJECT

  public:
    struct Kind {
        int setCount;            // 10 or 16
        int firstSybz;           // sybz of set 1: 1 (Subject 1) or 11 (Subject 4)
        QString subject;         // "科目一理论" / "科目四理论"
        int examKind;            // 1 / 2
        int buttonsBeforeReturn; // tab order: this many set buttons, then "返回主界面", then the rest
    };

    // Written by the chooser; it only labels the exam window.
    QString LicCode;

    QWidget *Image1;
    QLabel *Label10;
    QList<QPushButton *> btnSt; // btnSt[0] is btnSt1
    QPushButton *btnReturn;

    void FormCreate();
    void btnReturnClick();
    void StartSet(int sybz);
    void CopySet(int sybz);

  protected:
    FixedSetScreen(const Kind &kind, const char *objectName, QWidget *parent);

  private:
    Kind m_kind;
};

// "第一套" ... "第十六套".
QString SetCaption(int number);
