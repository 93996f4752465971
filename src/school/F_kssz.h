#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The station's settings (考台设置): its number in the exam room, shown as "第NN号考台" on the exam
// window and the candidate card, and where it finds the school server (read only here: the school sets
// the server in School.ini, see README).
class Tkssz : public QWidget
{
    Q_OBJECT

  public:
    explicit Tkssz(QWidget *parent = nullptr);

    QLineEdit *edtNumber;
    QLabel *lblServer;
    QLabel *lblMessage;
    QPushButton *btnSave;
    QPushButton *btnCancel;

    void btnSaveClick();

  protected:
    void keyPressEvent(QKeyEvent *event) override;
};
