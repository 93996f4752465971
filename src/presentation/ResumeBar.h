#pragma once

#include "history/ResumePoints.h"

#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;
class Query;

// The offer to go on where a category was left: "从第 N 题继续" or "从头开始", shown over a practice or
// browse window that opens on a category left half-way. Once a place is set, every question shown
// there is remembered.
class ResumeBar : public QFrame
{
    Q_OBJECT

  public:
    // show draws the list's current row after the bar moved it.
    ResumeBar(Query &list, std::function<void()> show, QWidget *parent);

    QLabel *lblResume;
    QPushButton *btnResume;  // "从第 N 题继续"
    QPushButton *btnRestart; // "从头开始"

    // Where this run is; shows the offer when the place was left past its first question and that
    // question still exists.
    void Offer(const ResumePoints::Place &place);
    // The question shown now (1-based); ignored until a place is set or while paused.
    void Remember(int number);
    // A narrowed list (one question type) has numbers of its own: they are not remembered.
    void SetPaused(bool paused) { m_paused = paused; }

    void btnResumeClick();
    void btnRestartClick();

  private:
    Query &m_list;
    std::function<void()> m_show;
    ResumePoints::Place m_place;
    bool m_placed = false;
    bool m_paused = false;
    int m_offered = 0;
    int m_saved = 0;
};
