#pragma once

#include "history/QuestionSearch.h"
#include "presentation/CardListWindow.h"

#include <QPointer>

// Searching the bank: the questions whose title or options hold the words typed, in the bank's order,
// paged with their answers shown like every list of questions.
class Tcxst : public CardListWindow
{
    Q_OBJECT

  public:
    static constexpr int MostShown = 500;

    explicit Tcxst(QWidget *parent = nullptr);

    QLabel *Label1; // "搜索试题："
    QLineEdit *txtWords;
    QPushButton *btnSearch;
    QLabel *lblNote; // nothing found, or only the first MostShown shown
    QFrame *Panel2;
    QPushButton *btnMain;

    // Runs the search for the words in txtWords.
    void btnSearchClick();
    void btnMainClick();

    // The index of the bank the program has open, read the first time it is needed.
    static const QuestionSearch &BankIndex();
};

namespace forms
{
inline QPointer<Tcxst> cxst;
} // namespace forms
