/*
 * Builds the score-trend figure and hands it to a chart from the charts plugin. setExams computes
 * points and axes into m_figure whenever the exams change. The first showEvent loads the plugin,
 * makes either the chart or a label saying it is missing, and draws the figure computed so far.
 * Once a chart exists, setExams redraws directly, and resizeEvent keeps whichever widget was made
 * filling the area.
 */
#include "ScoreTrend.h"

#include "core/Plugins.h"
#include "ui/Art.h"

#include <QLabel>
#include <algorithm>

namespace
{

const QString PluginName = QStringLiteral("drivetest_charts");

// qobject_cast gives null when loading fails or the object loaded does not implement
// ScoreChartPlugin; makeChart then shows the label.
ScoreChartPlugin *plugin() { return qobject_cast<ScoreChartPlugin *>(Plugins::Load(PluginName)); }

} // namespace

void ScoreTrend::SetPluginPathForTests(const QString &path) { Plugins::SetPathForTests(PluginName, path); }

ScoreTrend::ScoreTrend(QWidget *parent) : QWidget(parent)
{
    m_figure.scoresName = QStringLiteral("得分");
    m_figure.passLineName = QStringLiteral("合格线 %1 分").arg(Progress::PassScore);
    m_figure.titleFont = Art::CjkFont(15, QFont::DemiBold);
    m_figure.legendFont = Art::CjkFont(13);
    m_figure.labelFont = Art::CjkFont(12);
}

ScoreTrend::~ScoreTrend() = default;

void ScoreTrend::makeChart()
{
    if (ScoreChartPlugin *charts = plugin()) m_chart.reset(charts->createChart(this));
    QWidget *shown = m_chart ? m_chart->widget() : nullptr;
    if (!m_chart) {
        m_missing = new QLabel(QStringLiteral("成绩走势无法显示：缺少图表模块"), this);
        m_missing->setAlignment(Qt::AlignCenter);
        m_missing->setFont(Art::CjkFont(14));
        m_missing->setAccessibleName(m_missing->text());
        shown = m_missing;
    }
    shown->setGeometry(rect());
    shown->show();
}

void ScoreTrend::setExams(const QList<Progress::ExamRow> &newestFirst)
{
    const int count = int(std::min<qsizetype>(newestFirst.size(), Shown));
    QList<QPointF> points;
    // Reverses the newest-first list so the earliest kept exam sits at x = 1. For example, scores
    // 95, 88, 92 newest first become the points (1, 92), (2, 88), (3, 95).
    for (int i = 0; i < count; ++i) points << QPointF(i + 1, newestFirst[count - 1 - i].score);
    // At least 2, so the x axis still spans a range with one exam or none.
    const int last = std::max(count, 2);
    // From 0 only when a score needs it, so that the scores near the pass line stay apart.
    int lowest = 100;
    // lowest starts at 100, so with no exams the y range is the one used for high scores.
    for (const QPointF &point : points) lowest = std::min(lowest, int(point.y()));
    m_figure.scores = points;
    // Half a step of room on either side and a little beyond the lowest and the highest score, so that
    // every point is drawn whole rather than cut by the frame.
    m_figure.xFrom = 0.5;
    m_figure.xTo = last + 0.5;
    m_figure.passLine = {QPointF(m_figure.xFrom, Progress::PassScore),
                         QPointF(m_figure.xTo, Progress::PassScore)};
    // Keeps the ticks to about six: 6 exams or fewer give an interval of 1, 7 give 2, and 30 give
    // 5.
    m_figure.xInterval = std::max(1, (last + 5) / 6);
    // The floor is 37 unless a score falls below 40. A lowest score of 72 gives 37, while 28 gives
    // 17. With yAnchor at 100, ticks then step by 20 below 40 and by 10 otherwise.
    m_figure.yFrom = std::min(40, lowest / 10 * 10) - 3;
    m_figure.yTo = 103;
    m_figure.yInterval = lowest < 40 ? 20 : 10;
    m_figure.title = QStringLiteral("成绩走势（最近 %1 次，由早到晚）").arg(count);
    setAccessibleName(m_figure.title);
    if (m_chart) m_chart->draw(m_figure);
}

void ScoreTrend::showEvent(QShowEvent *)
{
    // Only the first show builds anything. After a failed load m_missing is set, so the plugin is
    // not tried again.
    if (m_chart || m_missing) return;
    makeChart();
    // Draws whatever setExams computed before the window was first shown.
    if (m_chart) m_chart->draw(m_figure);
}

void ScoreTrend::resizeEvent(QResizeEvent *)
{
    if (QWidget *shown = m_chart ? m_chart->widget() : m_missing) shown->setGeometry(rect());
}
