/*
 * Wraps a QTimer with an active flag, so ticks run only between start and stop. Every live Ticker
 * is kept in a static list of guarded pointers, so tests can turn off the real timers and tick all
 * clocks by hand.
 */
#include "Ticker.h"

#include "ErrorReport.h"

#include <QList>
#include <QPointer>

namespace
{

// Read only in start, so it affects clocks started after it is set.
bool manualTicks = false;

QList<QPointer<Ticker>> &allTickers()
{
    static QList<QPointer<Ticker>> list;
    return list;
}

} // namespace

Ticker::Ticker(QObject *parent, int interval, std::function<void()> onTick)
    : QObject(parent), m_interval(interval), m_onTick(std::move(onTick))
{
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &Ticker::tick);
    allTickers().append(this);
}

Ticker::~Ticker() { allTickers().removeAll(this); }

void Ticker::start()
{
    // A running clock keeps its phase: restarting it would stretch the second under way.
    if (m_active) return;
    m_active = true;
    if (!manualTicks) m_timer.start();
}

void Ticker::stop()
{
    m_active = false;
    m_timer.stop();
}

void Ticker::tick()
{
    if (m_active) ErrorReport::Guard(m_onTick);
}

void Ticker::SetManualForTests(bool manual) { manualTicks = manual; }

void Ticker::TickAllForTests()
{
    // A snapshot is walked, because a tick may create or destroy clocks. Destroyed ones read as
    // null, and stopped ones ignore the tick.
    const QList<QPointer<Ticker>> snapshot = allTickers();
    for (const QPointer<Ticker> &ticker : snapshot)
        if (ticker) ticker->tick();
}
