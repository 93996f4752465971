#include "QuestionSearch.h"

#include "core/Errors.h"
#include "core/Query.h"
#include "core/StrEncDec.h"

#include <QStringMatcher>
#include <algorithm>

namespace
{

// Never typed into a search box, so no match runs from one question into the next.
constexpr QChar Separator = QChar(0x1f);

} // namespace

void QuestionSearch::load(Connection &bank)
{
    Query rows(&bank);
    rows.setSql(QStringLiteral("SELECT subId, subTitle, optA, optB, optC, optD FROM subject ORDER BY rowid"));
    rows.open();
    m_text.clear();
    m_starts.clear();
    m_subIds.clear();
    m_starts.reserve(rows.RecordCount());
    m_subIds.reserve(rows.RecordCount());
    for (rows.first(); !rows.eof(); rows.next()) {
        m_starts.push_back(m_text.size());
        m_subIds.push_back(rows.asInteger(QStringLiteral("subId")));
        try {
            m_text += DecipherText(rows.asString(QStringLiteral("subTitle")));
        } catch (const ConvertError &) {
            // An unreadable title: the question is still found by its options.
        }
        for (const char *column : {"optA", "optB", "optC", "optD"}) {
            m_text += Separator;
            m_text += rows.asString(QLatin1String(column));
        }
        m_text += Separator;
    }
    m_text = m_text.toCaseFolded();
    m_loaded = true;
}

int QuestionSearch::entryAt(qsizetype position) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return int(after - m_starts.begin()) - 1;
}

QList<int> QuestionSearch::find(const QString &words, int limit) const
{
    QStringList terms = words.toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<int> found;
    if (terms.isEmpty() || m_starts.empty()) return found;
    // The longest word is the rarest as a rule: it is looked for across the text, the others only
    // inside the questions it finds.
    std::sort(terms.begin(), terms.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    const QStringMatcher first(terms.first());
    qsizetype from = 0;
    while (found.size() < limit) {
        const qsizetype hit = first.indexIn(m_text, from);
        if (hit < 0) break;
        const int entry = entryAt(hit);
        const qsizetype begin = m_starts[entry];
        const qsizetype end = entry + 1 < int(m_starts.size()) ? m_starts[entry + 1] : m_text.size();
        const QStringView question = QStringView(m_text).mid(begin, end - begin);
        bool all = true;
        for (qsizetype i = 1; i < terms.size() && all; ++i) all = question.contains(terms[i]);
        if (all) found << m_subIds[entry];
        from = end; // one hit per question
    }
    return found;
}
