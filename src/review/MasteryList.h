#pragma once

#include "history/ProgressData.h"

#include <QWidget>

class QVBoxLayout;

// Mastery per category as rows of bars with their numbers written beside them: the share of the
// category's questions answered so far, and how many of those were right the last time.
class MasteryList : public QWidget
{
  public:
    explicit MasteryList(QWidget *parent = nullptr);
    // Shown in the order given.
    void setCategories(const QList<Progress::CategoryMastery> &categories);
    // The number line of each row as shown, top to bottom.
    QStringList rowTexts() const;

  private:
    QVBoxLayout *m_rows;
};
