#pragma once

#include <QString>
#include <functional>
#include <vector>

// Timing helpers and the one result table.
namespace Bench
{

// Milliseconds since an arbitrary start, from the monotonic clock.
double NowMs();
// Runs work `repetitions` times and returns the median duration in milliseconds.
double MedianMs(int repetitions, const std::function<void()> &work);
double Median(std::vector<double> values);
// Runs measured and reference alternately `repetitions` times each, so that both see the same machine
// state, and returns both medians in milliseconds.
struct Pair {
    double measured, reference;
};
Pair PairedMediansMs(int repetitions, const std::function<void()> &measured,
                     const std::function<void()> &reference);
// Peak resident size of a process in MiB (VmHWM); pid 0 is this process.
double PeakMiB(long pid = 0);

struct Row {
    QString figure;
    double measured = 0;
    double reference = -1; // negative: no reference
    QString unit;          // "ms" or "MiB"
    QString target;        // e.g. "≤1.3x" or "<1 ms"
    // Whether the target holds; empty target: no verdict.
    std::function<bool(double measured, double ratio)> holds;
};

class Table
{
  public:
    void add(Row row) { m_rows.push_back(std::move(row)); }
    // The table in Markdown, one line per figure.
    QString text() const;

  private:
    std::vector<Row> m_rows;
};

} // namespace Bench
