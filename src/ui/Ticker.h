#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// A once-a-second clock of a window (the exam clock, the prompt countdown, auto-browse). Tests switch
// every clock to manual ticks and advance them by hand instead of waiting.
class Ticker : public QObject
{
    Q_OBJECT

  public:
    // interval in milliseconds; onTick runs guarded by the general error report.
    Ticker(QObject *parent, int interval, std::function<void()> onTick);
    ~Ticker() override;

    void start();
    void stop();
    bool isActive() const { return m_active; }
    int interval() const { return m_interval; }
    // Milliseconds to the next tick of a running clock; -1 when stopped or ticked by hand.
    int remainingTime() const { return m_timer.remainingTime(); }

    // Tests: clocks started from now on do not run by themselves.
    static void SetManualForTests(bool manual);
    // Tests: one tick of every running clock, in the order they were created.
    static void TickAllForTests();

  private:
    void tick();

    QTimer m_timer;
    int m_interval;
    bool m_active = false;
    std::function<void()> m_onTick;
};
