#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QtPlugin>

class QWidget;

// The seam between the trainer and the charts plugin. The trainer never links the charts library (with
// the OpenGL widgets it brings, it made start-up a third slower); the progress window loads the plugin
// when it first draws the score trend. Only this header is shared: a plain figure and abstract classes.

// Everything the chart shows, worked out by the trainer.
struct TrendFigure {
    QString title;
    QString scoresName;
    QString passLineName;
    QList<QPointF> scores;
    QList<QPointF> passLine;
    // Ticks fall on anchor + k * interval within from..to.
    double xFrom = 1, xTo = 2, xAnchor = 1, xInterval = 1;
    double yFrom = 0, yTo = 100, yAnchor = 100, yInterval = 10;
    QFont titleFont;
    QFont legendFont;
    QFont labelFont;
};

class ScoreChart
{
  public:
    virtual ~ScoreChart() = default;
    // A child of the parent given to createChart, deleted with it.
    virtual QWidget *widget() = 0;
    virtual void draw(const TrendFigure &figure) = 0;
};

class ScoreChartPlugin
{
  public:
    virtual ~ScoreChartPlugin() = default;
    // A new chart as a child of parent.
    virtual ScoreChart *createChart(QWidget *parent) = 0;
};

#define DRIVETEST_SCORE_CHART_PLUGIN_IID "org.drivetest.ScoreChartPlugin/1.0"
Q_DECLARE_INTERFACE(ScoreChartPlugin, DRIVETEST_SCORE_CHART_PLUGIN_IID)
