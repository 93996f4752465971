#pragma once

#include "presentation/CardListWindow.h"

#include <QPointer>

// The review of a practice run's wrong answers: the Exercise rows whose answer differs from the correct
// one, each drawn by the shared question card with its correct answer and explanation. Positions count
// within the wrong answers, from 1. Left only through its two return buttons.
class TSxlxCkct : public CardListWindow
{
    Q_OBJECT

  public:
    explicit TSxlxCkct(QWidget *parent = nullptr);

    QFrame *Panel1; // the top bar with the paging and return buttons
    QPushButton *btnMain;
    QPushButton *btnReturn;
    QFrame *Panel2; // holds the card

    void FormCreate();
    void btnMainClick();
    void btnReturnClick();
};

namespace forms
{
inline QPointer<TSxlxCkct> SxlxCkct;
} // namespace forms
