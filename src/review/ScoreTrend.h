#pragma once

#include "ScoreChartPlugin.h"
#include "history/ProgressData.h"

#include <QWidget>
#include <memory>

// The scores of the latest exams in the order they were sat, with the pass line at 90. The chart itself
// comes from the charts plugin, loaded when the trend is first shown; without it the area says so.
class ScoreTrend : public QWidget
{
  public:
    // At most this many exams are drawn, so that the line stays readable.
    static constexpr int Shown = 30;

    explicit ScoreTrend(QWidget *parent = nullptr);
    ~ScoreTrend() override;
    // exams newest first, as the table lists them.
    void setExams(const QList<Progress::ExamRow> &newestFirst);
    const TrendFigure &figure() const { return m_figure; }
    // False until shown, and when the plugin could not be loaded.
    bool drawn() const { return m_chart != nullptr; }

    static void SetPluginPathForTests(const QString &path);

  protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    // The chart, or the words saying it is missing; made the first time the trend is shown.
    void makeChart();

    std::unique_ptr<ScoreChart> m_chart;
    class QLabel *m_missing = nullptr;
    TrendFigure m_figure;
};
