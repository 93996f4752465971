#pragma once

// The question card in the window that carries it in the trainer: the shared list window with a count
// line, the card and the paging row, opened on whatever statement a test gives it.

#include "presentation/CardListWindow.h"
#include "ui/ErrorReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

class CardHost : public CardListWindow
{
  public:
    explicit CardHost(const QuestionCard::Options &options = {})
        : CardListWindow(QStringLiteral("浏览题库"), "CardHost", shapeWith(options), nullptr)
    {
        auto *counts = new QHBoxLayout;
        counts->addWidget(lbl1);
        counts->addSpacing(18);
        counts->addWidget(lbl2);
        counts->addStretch(1);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 82, 14, 10);
        column->addWidget(Strip(counts));
        column->addWidget(card, 1);
        column->addLayout(PagingRow());
    }

    // Opens a result on its first row and shows it, as a list window does; errors go to the general
    // report as they do from a window's handler.
    void open(const QString &sql, const QVariantList &values = {})
    {
        ErrorReport::Guard([&] { OpenList({sql}, values); });
    }

  private:
    static Shape shapeWith(const QuestionCard::Options &options)
    {
        Shape shape;
        shape.card = options;
        return shape;
    }
};
