#pragma once

#include <QList>
#include <QString>
#include <vector>

class Connection;

// Finding questions by the words of their title or options across the whole bank. The titles are
// deciphered once, when the index is loaded; a search then scans one text held in memory.
class QuestionSearch
{
  public:
    // Reads every question of the bank (raises DatabaseError). A title that cannot be deciphered is
    // searched by its options only.
    void load(Connection &bank);
    bool isLoaded() const { return m_loaded; }
    int size() const { return int(m_subIds.size()); }

    // The subIds of the questions whose title or options hold every blank-separated word of words
    // (letters compared without case), in the bank's order, at most limit of them. No word: none.
    QList<int> find(const QString &words, int limit = 500) const;

  private:
    // Which question a position of m_text belongs to.
    int entryAt(qsizetype position) const;

    QString m_text; // each question's title and options, case-folded, one after another
    std::vector<qsizetype> m_starts;
    std::vector<int> m_subIds;
    bool m_loaded = false;
};
