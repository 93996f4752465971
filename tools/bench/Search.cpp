/*
 * Adds the search rows for one question bank. The first row is the median time for QuestionSearch
 * to load its index from the bank's connection. Then comes one row per fixed query, with its hit
 * count in the name. Loading runs a fifth as many times as the searches, and at least once.
 */
#include "Search.h"

#include "core/Connection.h"
#include "history/QuestionSearch.h"

#include <algorithm>
#include <stdexcept>

namespace
{

void open(Connection &connection, const QString &path)
{
    if (!connection.open(path)) throw std::runtime_error(connection.lastError().toStdString());
}

// Checks only the measured value against limit; the ratio argument is ignored.
auto under(double limit)
{
    return [limit](double measured, double) { return measured < limit; };
}

} // namespace

void SearchBench::AddBank(Bench::Table &table, const QString &name, const QString &path, int runs,
                          bool withTarget)
{
    Connection connection;
    open(connection, path);
    QuestionSearch search;
    const double loadMs = Bench::MedianMs(std::max(1, runs / 5), [&] { search.load(connection); });
    table.add({QStringLiteral("search index: read and decipher every question once, %1").arg(name),
               loadMs,
               -1,
               QStringLiteral("ms"),
               QString(),
               {}});
    // A word most questions hold (the list stops at 500), two words, and a word no question holds, which
    // reads the whole text.
    const struct {
        const char *what;
        QString words;
    } cases[] = {
        {"a common word", QStringLiteral("的")},
        {"two words", QStringLiteral("驾驶 安全")},
        {"a word found nowhere", QStringLiteral("不存在的词语")},
    };
    for (const auto &c : cases) {
        int found = 0;
        // found keeps the hit count from the last run, and that count is shown in the row's name.
        const double ms = Bench::MedianMs(runs, [&] { found = int(search.find(c.words, 501).size()); });
        // Without withTarget, the row has neither a target text nor a check, so text() gives it no
        // verdict.
        table.add(
            {QStringLiteral("search the bank, %1, %2 (%3 found)").arg(QLatin1String(c.what), name).arg(found),
             ms, -1, QStringLiteral("ms"), withTarget ? QStringLiteral("<100 ms") : QString(),
             withTarget ? under(100) : std::function<bool(double, double)>()});
    }
}
