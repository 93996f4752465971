/*
 * Implements the charts plugin with Qt Charts. Charts is the object the plugin loader finds by the
 * interface id, and each createChart makes a TrendChart. A TrendChart is a chart view holding a
 * score series and a pass-line series that share two value axes. draw copies every field of a
 * TrendFigure onto the chart, so each redraw fully replaces the last one.
 */
#include "review/ScoreChartPlugin.h"

#include <QObject>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

namespace
{

// The scores of the latest exams in the order they were sat, with the pass line.
class TrendChart : public ScoreChart
{
  public:
    // The view is a child of parent and is deleted with it; TrendChart keeps only pointers into
    // it.
    explicit TrendChart(QWidget *parent) : m_view(new QChartView(parent))
    {
        auto *chart = new QChart;
        chart->setBackgroundRoundness(8);
        chart->setMargins(QMargins(4, 4, 4, 4));
        chart->legend()->setAlignment(Qt::AlignTop);

        m_scores = new QLineSeries;
        m_scores->setPointsVisible(true);
        m_scores->setPen(QPen(QColor(0x1e, 0x88, 0xe5), 2.5));
        m_passLine = new QLineSeries;
        m_passLine->setPen(QPen(QColor(0xe5, 0x39, 0x35), 1.5, Qt::DashLine));
        chart->addSeries(m_passLine);
        chart->addSeries(m_scores);

        m_x = new QValueAxis;
        m_y = new QValueAxis;
        for (QValueAxis *axis : {m_x, m_y}) {
            axis->setLabelFormat(QStringLiteral("%d"));
            // Dynamic ticks make the axes follow the anchor and interval set in draw, not a fixed
            // tick count.
            axis->setTickType(QValueAxis::TicksDynamic);
        }
        chart->addAxis(m_x, Qt::AlignBottom);
        chart->addAxis(m_y, Qt::AlignLeft);
        // Both series are in the chart and both axes added before attaching, as Qt Charts
        // requires.
        for (QLineSeries *series : {m_scores, m_passLine}) {
            series->attachAxis(m_x);
            series->attachAxis(m_y);
        }
        // setChart gives the view ownership of the chart, and through it of the series and axes.
        m_view->setChart(chart);
        m_view->setRenderHint(QPainter::Antialiasing);
    }

    QWidget *widget() override { return m_view; }

    void draw(const TrendFigure &figure) override
    {
        QChart *chart = m_view->chart();
        chart->setTitleFont(figure.titleFont);
        chart->setTitle(figure.title);
        chart->legend()->setFont(figure.legendFont);
        m_scores->setName(figure.scoresName);
        // replace swaps all points at once, so scores from an earlier draw do not linger.
        m_scores->replace(figure.scores);
        m_passLine->setName(figure.passLineName);
        m_passLine->replace(figure.passLine);
        m_x->setLabelsFont(figure.labelFont);
        m_x->setRange(figure.xFrom, figure.xTo);
        m_x->setTickAnchor(figure.xAnchor);
        m_x->setTickInterval(figure.xInterval);
        m_y->setLabelsFont(figure.labelFont);
        m_y->setRange(figure.yFrom, figure.yTo);
        m_y->setTickAnchor(figure.yAnchor);
        m_y->setTickInterval(figure.yInterval);
    }

  private:
    QChartView *m_view;
    QLineSeries *m_scores;
    QLineSeries *m_passLine;
    QValueAxis *m_x;
    QValueAxis *m_y;
};

class Charts : public QObject, public ScoreChartPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DRIVETEST_SCORE_CHART_PLUGIN_IID)
    Q_INTERFACES(ScoreChartPlugin)

  public:
    ScoreChart *createChart(QWidget *parent) override { return new TrendChart(parent); }
};

} // namespace

#include "ScoreChartPluginImpl.moc"
