#pragma once

#include "history/ProgressData.h"

#include <QtCharts/QChartView>

class QLineSeries;

// The scores of the latest exams in the order they were sat, with the pass line at 90.
class ScoreTrend : public QChartView
{
  public:
    // At most this many exams are drawn, so that the line stays readable.
    static constexpr int Shown = 30;

    explicit ScoreTrend(QWidget *parent = nullptr);
    // exams newest first, as the table lists them.
    void setExams(const QList<Progress::ExamRow> &newestFirst);
    QLineSeries *scores() const { return m_scores; }
    QLineSeries *passLine() const { return m_passLine; }

  private:
    QLineSeries *m_scores;
    QLineSeries *m_passLine;
    class QValueAxis *m_x;
    class QValueAxis *m_y;
};
