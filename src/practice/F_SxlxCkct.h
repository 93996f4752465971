#pragma once

#include "core/Query.h"

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QuestionCard;

// The review of a practice run's wrong answers: the Exercise rows whose answer differs from the correct
// one, each drawn by the shared question card with its correct answer and explanation. Positions count
// within the wrong answers, from 1. Left only through its two return buttons.
class TSxlxCkct : public QWidget
{
    Q_OBJECT

  public:
    explicit TSxlxCkct(QWidget *parent = nullptr);

    QFrame *Panel1;
    QPushButton *btnFirst, *btnPrior, *btnNext, *btnEnd;
    QPushButton *btnGoto;
    QLineEdit *Edit2;
    QLabel *Label7;
    QPushButton *btnMain;
    QPushButton *btnReturn;
    QLabel *lbl1;
    QLabel *lbl2;
    QFrame *Panel2;
    QuestionCard *card; // lbl3, lblTitle, the option lines, lblInfo, pic and group
    Query q_subject;

    void FormCreate();
    void ShowSubject();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnEndClick();
    void btnGotoClick();
    void btnMainClick();
    void btnReturnClick();
};

namespace forms
{
inline QPointer<TSxlxCkct> SxlxCkct;
} // namespace forms
