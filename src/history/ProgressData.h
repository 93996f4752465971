#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class Connection;

// What the progress window shows, read from the learner's history and the question bank. Read only:
// nothing here writes to either database.
namespace Progress
{

constexpr int PassScore = 90;
// The readiness rule looks at this many of the latest random papers.
constexpr int ReadinessPapers = 5;
constexpr int ReadyAverage = 92;

struct ExamRow {
    QString id;
    QDateTime endedAt; // UTC
    int kind = 0;      // ExamKind 1-4
    int setNo = 0;     // fixed-set number as the learner sees it; 0 for a random paper
    int score = 0;
    std::optional<bool> passed; // no verdict for a fixed set
    int right = 0;
    int wrong = 0;
    int unanswered = 0;
    int secondsUsed = 0;
    QString endedBy; // "hand-in" | "time-out"
};

// One category of the bank as the learner has met it. Questions removed from the bank are not counted.
struct CategoryMastery {
    int sortId = 0;
    QString name;
    int inBank = 0;      // questions of the category in Exam.db
    int seen = 0;        // of those, answered at least once
    int latestRight = 0; // of the seen ones, answered right the last time
    bool practised() const { return seen > 0; }
    // Percent of the seen questions whose latest answer was right; 0 when none was seen.
    int accuracy() const { return seen ? (latestRight * 100 + seen / 2) / seen : 0; }
};

struct Readiness {
    enum class Verdict { NoPapers, TooFew, NotReady, Close, Ready };
    Verdict verdict = Verdict::NoPapers;
    int papers = 0; // random papers counted, at most ReadinessPapers
    int average = 0;
    int passed = 0;
    // One line in plain words: the figures and what the rule concludes.
    QString sentence() const;
    // The rule itself, for the learner to read.
    static QString Rule();
};

// The readiness rule on exams listed newest first; only random papers count.
Readiness JudgeReadiness(const QList<ExamRow> &newestFirst);

QString KindText(int kind, int setNo);
QString PassedText(const std::optional<bool> &passed);
// "m:ss" for the time an exam took.
QString DurationText(int seconds);
QString EndedByText(const QString &endedBy);
// The local date and time of an exam as a learner reads it: "2026-12-14 09:02".
QString DateText(const QDateTime &utc);

// The exams as a CSV file a spreadsheet opens as it is: UTF-8 with a byte-order mark, a header row,
// CRLF line ends, fields quoted where they need it.
QByteArray ExamsCsv(const QList<ExamRow> &exams, const QString &licence, int subject);

class ProgressData
{
  public:
    // learnerId: whose records ('' the unnamed learner of a PC without profiles).
    ProgressData(Connection &learner, Connection &bank, QString learnerId)
        : m_learner(learner), m_bank(bank), m_learnerId(std::move(learnerId))
    {
    }

    // subject is 1 or 4; licence a LicCode. Newest first.
    QList<ExamRow> exams(const QString &licence, int subject) const;
    // The categories of the licence group's subject, weakest first: practised categories by accuracy
    // (then by share seen), then those never practised in the bank's order.
    QList<CategoryMastery> mastery(const QString &licence, int subject) const;

  private:
    Connection &m_learner;
    Connection &m_bank;
    QString m_learnerId;
};

} // namespace Progress
