#include "ScoreTrend.h"

#include "ui/Art.h"

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

ScoreTrend::ScoreTrend(QWidget *parent) : QChartView(parent)
{
    auto *chart = new QChart;
    chart->setBackgroundRoundness(8);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setTitleFont(Art::CjkFont(15, QFont::DemiBold));
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(Art::CjkFont(13));

    m_scores = new QLineSeries;
    m_scores->setName(QStringLiteral("得分"));
    m_scores->setPointsVisible(true);
    m_scores->setPen(QPen(QColor(0x1e, 0x88, 0xe5), 2.5));
    m_passLine = new QLineSeries;
    m_passLine->setName(QStringLiteral("合格线 %1 分").arg(Progress::PassScore));
    m_passLine->setPen(QPen(QColor(0xe5, 0x39, 0x35), 1.5, Qt::DashLine));
    chart->addSeries(m_passLine);
    chart->addSeries(m_scores);

    m_x = new QValueAxis;
    m_x->setLabelFormat(QStringLiteral("%d"));
    m_x->setLabelsFont(Art::CjkFont(12));
    m_y = new QValueAxis;
    m_y->setRange(0, 100);
    m_y->setTickCount(6);
    m_y->setLabelFormat(QStringLiteral("%d"));
    m_y->setLabelsFont(Art::CjkFont(12));
    chart->addAxis(m_x, Qt::AlignBottom);
    chart->addAxis(m_y, Qt::AlignLeft);
    for (QLineSeries *series : {m_scores, m_passLine}) {
        series->attachAxis(m_x);
        series->attachAxis(m_y);
    }
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
}

void ScoreTrend::setExams(const QList<Progress::ExamRow> &newestFirst)
{
    const int count = int(std::min<qsizetype>(newestFirst.size(), Shown));
    QList<QPointF> points;
    for (int i = 0; i < count; ++i) points << QPointF(i + 1, newestFirst[count - 1 - i].score);
    m_scores->replace(points);
    const int last = std::max(count, 2);
    m_passLine->replace({QPointF(1, Progress::PassScore), QPointF(last, Progress::PassScore)});
    m_x->setRange(1, last);
    // From 0 only when a score needs it, so that the scores near the pass line stay apart.
    int lowest = 100;
    for (const QPointF &point : points) lowest = std::min(lowest, int(point.y()));
    m_y->setRange(std::min(40, lowest / 10 * 10), 100);
    m_y->setTickType(QValueAxis::TicksDynamic);
    m_y->setTickAnchor(100);
    m_y->setTickInterval(lowest < 40 ? 20 : 10);
    m_x->setTickType(QValueAxis::TicksDynamic);
    m_x->setTickAnchor(1);
    m_x->setTickInterval(std::max(1, (last + 5) / 6));
    chart()->setTitle(QStringLiteral("成绩走势（最近 %1 次，由早到晚）").arg(count));
    setAccessibleName(chart()->title());
}
