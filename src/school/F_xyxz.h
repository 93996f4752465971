#pragma once

#include "history/LearnerProfiles.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The learner chooser (选择学员), opened from the main menu: pick a learner from a short list that narrows
// as a name or ID number is typed, or add one. The keyboard does it all: type, arrows, Enter; Esc leaves.
// The first entry is the unnamed learner of this PC, whose records are those of a trainer without
// profiles. With a school server the list also holds the learners added at other stations.
class Txyxz : public QWidget
{
    Q_OBJECT

  public:
    explicit Txyxz(QWidget *parent = nullptr);

    QLabel *lblStation;
    QLineEdit *edtFind;
    QListWidget *lstLearners;
    QPushButton *btnChoose;
    QLineEdit *edtName;
    QLineEdit *edtIdNumber;
    QPushButton *btnAdd;
    QPushButton *btnStation;
    QPushButton *btnCancel;
    QLabel *lblMessage;
    QLabel *lblSchool;

    void btnChooseClick();
    void btnAddClick();
    void btnStationClick();

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void buildControls();
    void readLearners();
    void fillList();
    void say(const QString &text, bool problem);
    QList<LearnerProfile> m_learners;
};

namespace forms
{
inline QPointer<Txyxz> xyxz;
} // namespace forms
