#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;

// The licence-class and subject chooser of the two exam activities.
class Txccx : public QWidget
{
    Q_OBJECT

  public:
    explicit Txccx(QWidget *parent = nullptr);

    // The dialog's Tag, set by the main menu: 1 fixed sets, anything else a random paper.
    int ChooserPurpose = 0;

    QLabel *Label1;
    QLabel *Label2;
    QComboBox *combobox1;
    QPushButton *btnKm1;
    QPushButton *btnKm3;
    QPushButton *btnCancel;
    QLabel *lblKeys; // the keys that work the dialog

    void btnKm1Click();
    void btnKm3Click();
    void btnCancelClick();
    void FormKeyDown(QKeyEvent *event);

  private:
    void OpenSubject(int subject);
};

namespace forms
{
inline QPointer<Txccx> xccx;
} // namespace forms
