#pragma once

#include "history/WeakSpots.h"
#include "presentation/CardListWindow.h"

#include <QHash>
#include <QPointer>

class AnswerPad;
class QComboBox;

// Weak-spot practice (专项练习): a run of WeakSpots::DrawSize questions of one licence group and subject
// drawn from the learner's own history by the rule shown on the window, answered as in practice and
// judged at once with the correct option and the explanation shown. Each answer goes into the history
// (source 'weak'); "再抽一组" draws again from what the history says now.
class Tzxlx : public CardListWindow
{
    Q_OBJECT

  public:
    explicit Tzxlx(QWidget *parent = nullptr);

    QLabel *Label3; // "车型："
    QComboBox *combLic;
    QRadioButton *rdbKm1, *rdbKm3;
    QPushButton *btnDraw; // "再抽一组"
    QPushButton *btnMain;
    QLabel *lblRule;
    QLabel *lblReason; // why the question shown was drawn
    QFrame *Panel2;
    AnswerPad *pad;

    void FormCreate();
    // Draws a run for the chosen licence group and subject and shows its first question.
    void btnDrawClick();
    void btnMainClick();
    void ShowSubject() override;
    QString licence() const;
    int subject() const; // 1 or 4

  private:
    void judge(const QString &given);

    QHash<int, WeakSpots::Pick> m_picks; // by subId
    QHash<int, QString> m_given;         // this run's answers by subId
};

namespace forms
{
inline QPointer<Tzxlx> zxlx;
} // namespace forms
