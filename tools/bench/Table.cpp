/*
 * Implements the timing helpers and the Markdown result table. MedianMs and PairedMediansMs time
 * callbacks with the monotonic clock and reduce the times with Median. Table::text works out each
 * row's ratio and verdict and prints each value with a precision that depends on its size.
 */
#include "Table.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <sys/types.h>
#include <unistd.h>

double Bench::NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double Bench::Median(std::vector<double> values)
{
    // An empty list gives 0, so zero repetitions report 0 ms.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // With an even count, the two middle values are averaged: {3, 1, 4, 2} sorts to 1, 2, 3, 4 and
    // gives (2 + 3) / 2 = 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Bench::MedianMs(int repetitions, const std::function<void()> &work)
{
    std::vector<double> times;
    times.reserve(size_t(repetitions));
    for (int i = 0; i < repetitions; ++i) {
        const double start = NowMs();
        work();
        times.push_back(NowMs() - start);
    }
    return Median(times);
}

Bench::Pair Bench::PairedMediansMs(int repetitions, const std::function<void()> &measured,
                                   const std::function<void()> &reference)
{
    std::vector<double> a, b;
    for (int i = 0; i < repetitions; ++i) {
        double start = NowMs();
        measured();
        a.push_back(NowMs() - start);
        start = NowMs();
        reference();
        b.push_back(NowMs() - start);
    }
    return {Median(a), Median(b)};
}

double Bench::PeakMiB(long pid)
{
    // Reads the status file under /proc; failing to open it, or to find the VmHWM line, gives -1.
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression line(QStringLiteral("^VmHWM:\\s*(\\d+)\\s*kB"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    // The kB figure is divided by 1024: 204800 kB gives 200 MiB.
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : -1;
}

namespace
{

QString number(double value, const QString &unit)
{
    // Larger values get fewer decimals: 123.4 shows as "123", 12.34 as "12.3", 1.234 as "1.23" and
    // 0.1234 as "0.123".
    const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : value >= 1 ? 2 : 3;
    return QString::number(value, 'f', decimals) + QLatin1Char(' ') + unit;
}

} // namespace

QString Bench::Table::text() const
{
    QString out = QStringLiteral("| figure | measured | reference | ratio | target | verdict |\n"
                                 "|---|---:|---:|---:|---|---|\n");
    for (const Row &row : m_rows) {
        // Only a positive reference counts. Then ratio is measured / reference, so 13 against 10
        // shows "1.30x"; otherwise the check receives a ratio of 0.
        const bool hasReference = row.reference > 0;
        const double ratio = hasReference ? row.measured / row.reference : 0;
        QString verdict;
        // A row without a check gets a dash as its verdict, whatever its target text.
        if (row.holds)
            verdict = row.holds(row.measured, ratio) ? QStringLiteral("met") : QStringLiteral("MISSED");
        out +=
            QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |\n")
                .arg(row.figure, number(row.measured, row.unit),
                     hasReference ? number(row.reference, row.unit) : QStringLiteral("—"),
                     hasReference ? QString::number(ratio, 'f', 2) + QLatin1Char('x') : QStringLiteral("—"),
                     row.target.isEmpty() ? QStringLiteral("—") : row.target,
                     verdict.isEmpty() ? QStringLiteral("—") : verdict);
    }
    return out;
}
