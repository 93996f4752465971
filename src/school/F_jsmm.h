#pragma once

#include "TeacherRoster.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

// "教师密码": asked before the teacher's view opens. At first use, when no password is stored yet, the
// teacher sets one by typing it twice. The password is kept only as a salted, slow hash where the list
// comes from (the school server, or this PC's learner store).
class Tjsmm : public QWidget
{
    Q_OBJECT

  public:
    // Takes over the source; hands it to the teacher's view once the password is right.
    explicit Tjsmm(std::unique_ptr<Teacher::RosterSource> source, QWidget *parent = nullptr);
    ~Tjsmm() override;

    QLabel *lblPrompt;
    QLineEdit *edtPassword;
    QLabel *lblAgain;
    QLineEdit *edtAgain;
    QPushButton *btnOk;
    QPushButton *btnCancel;

    // True while the password is being set for the first time.
    bool settingFirst() const { return m_storedHash.isEmpty(); }

    void btnOkClick();
    void btnCancelClick();

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void FormCreate();
    void setFirst();
    void check();
    void openView();
    void startOver(const QString &message);

    std::unique_ptr<Teacher::RosterSource> m_source;
    QString m_storedHash;
};

namespace forms
{
inline QPointer<Tjsmm> jsmm;
} // namespace forms
