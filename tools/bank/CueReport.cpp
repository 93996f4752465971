/*
 * Builds the answer-cue report. CueQuestionsOf turns either a source bank or a stored bank into a
 * flat list of CueQuestion, reading each animation's exam-page text once per animation name.
 * MakeCueReport passes that list to a ReportWriter, which writes its sections in a fixed order and
 * counts in aboveLimit each figure that exceeds its limit. ParseCueOptions fills CueOptions from
 * the command line. CueOptionsUsage describes the same options with the defaults of a fresh
 * CueLimits.
 */
#include "CueReport.h"

#include "AnimationSource.h"
#include "BankRules.h"
#include "SourceRules.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>
#include <algorithm>
#include <array>

namespace
{

using namespace BankRules;

// How many of some questions show a cue, and which.
struct Tally {
    // total counts every question added, and hits only those showing the cue. ids lists only the
    // hits, for the --ids output.
    int hits = 0;
    int total = 0;
    QList<int> ids;

    void add(int id, bool hit)
    {
        ++total;
        if (!hit) return;
        ++hits;
        ids.append(id);
    }
    // A percentage: 3 hits of 12 give 25.0. No questions at all give 0, so an empty tally never
    // exceeds a limit.
    double share() const { return total == 0 ? 0 : 100.0 * hits / total; }
};

// One decimal, right-aligned in five characters: 25 becomes " 25.0 %".
QString percent(double share) { return QStringLiteral("%1 %").arg(share, 5, 'f', 1); }

QString subjectLabel(int subject)
{
    return subject == 0 ? QStringLiteral("no subject") : QStringLiteral("Subject %1").arg(subject);
}

// Only a one-letter answer has an index, with "A" as 0. Longer or empty answers give -1. Callers
// check the upper bound themselves.
int keyIndex(const QString &answer) { return answer.size() == 1 ? answer[0].unicode() - u'A' : -1; }

// Option lengths are compared after trimming, and any tie fails. Lengths 4, 7, 7, 3 with key B
// give false, because C is as long as B.
bool keyIsUniqueLongest(const CueQuestion &q)
{
    const int key = keyIndex(q.answer);
    if (key < 0 || key >= q.options.size()) return false;
    const qsizetype keyLength = q.options[key].trimmed().size();
    for (qsizetype i = 0; i < q.options.size(); ++i)
        if (i != key && q.options[i].trimmed().size() >= keyLength) return false;
    return true;
}

// Text as compared for naming: no blanks, no closing punctuation.
QString comparable(const QString &text)
{
    // Removes every blank and any run of trailing punctuation, so "Stop now ." becomes "Stopnow".
    QString plain;
    for (const QChar c : text)
        if (!c.isSpace()) plain.append(c);
    while (!plain.isEmpty() && plain.back().isPunct()) plain.chop(1);
    return plain;
}

// True when text holds the text of one of the keyed options.
bool textNamesKey(const QString &text, const CueQuestion &q)
{
    const QString shown = comparable(text);
    // Each letter of the answer is tried, so for multiple choice one keyed option found in the
    // text is enough.
    for (const QChar letter : q.answer) {
        const int index = letter.unicode() - u'A';
        if (index < 0 || index >= q.options.size()) continue;
        const QString key = comparable(q.options[index]);
        // Empty keys are skipped, since an empty string is contained in every text.
        if (!key.isEmpty() && shown.contains(key)) return true;
    }
    return false;
}

// Holds references to the questions, category names and options. It lives only for the single
// write() call in MakeCueReport, while those arguments are alive.
class ReportWriter
{
  public:
    ReportWriter(const std::vector<CueQuestion> &questions, const QMap<int, QString> &categoryNames,
                 const CueOptions &options)
        : m_questions(questions), m_names(categoryNames), m_options(options), m_out(&m_report.text)
    {
    }

    CueReport write()
    {
        m_out << "Answer cues\n";
        writeLongestKeys();
        writeAbsoluteWords();
        writePictureStems();
        writeAnimationPages();
        writeLetterBalance();
        m_out << (m_report.aboveLimit == 0
                      ? QStringLiteral("No cue figure above its limit.\n")
                      : QStringLiteral("%1 cue figure(s) above their limits.\n").arg(m_report.aboveLimit));
        // Flushed so the report text is complete before the copy is returned.
        m_out.flush();
        return m_report;
    }

  private:
    const std::vector<CueQuestion> &m_questions;
    const QMap<int, QString> &m_names;
    const CueOptions &m_options;
    CueReport m_report;
    QTextStream m_out;

    const CueLimits &limits() const { return m_options.limits; }

    // A figure against its limit: "ok", "ABOVE n %" (counted, with the ids when asked) or why not judged.
    void verdict(const Tally &tally, double share, double limit, const QString &notJudged = {})
    {
        // A figure with a reason for not being judged prints only that reason and is not counted,
        // whatever its share.
        if (!notJudged.isEmpty()) {
            m_out << "  (" << notJudged << ")\n";
            return;
        }
        // A share equal to the limit is still ok.
        if (share <= limit) {
            m_out << "  ok\n";
            return;
        }
        ++m_report.aboveLimit;
        m_out << "  ABOVE " << limit << " %\n";
        if (!m_options.listIds) return;
        QStringList ids;
        for (const int id : tally.ids) ids.append(QString::number(id));
        m_out << "      ids: " << ids.join(QLatin1Char(' ')) << '\n';
    }

    void writeLongestKeys()
    {
        QMap<int, Tally> perSubject;
        QMap<int, Tally> perCategory;
        for (const CueQuestion &q : m_questions) {
            // Only single-choice questions (subType 2) count here. Each counts in both its subject
            // and its category.
            if (q.subType != 2) continue;
            const bool hit = keyIsUniqueLongest(q);
            perSubject[q.subject].add(q.id, hit);
            perCategory[q.sortId].add(q.id, hit);
        }
        m_out << QStringLiteral(
                     "\nSingle choice whose key is the unique longest option (limit %1 % per subject, "
                     "%2 % per category with %3+ single-choice questions):\n")
                     .arg(limits().longestPerSubject)
                     .arg(limits().longestPerCategory)
                     .arg(limits().longestCategoryMinimum);
        for (auto it = perSubject.cbegin(); it != perSubject.cend(); ++it) {
            m_out << QStringLiteral("  %1  %2 of %3  %4")
                         .arg(subjectLabel(it.key()), -12)
                         .arg(it->hits, 5)
                         .arg(it->total, 5)
                         .arg(percent(it->share()));
            verdict(*it, it->share(), limits().longestPerSubject);
        }
        for (auto it = perCategory.cbegin(); it != perCategory.cend(); ++it) {
            m_out << QStringLiteral("  category %1  %2 of %3  %4")
                         .arg(it.key(), 2)
                         .arg(it->hits, 5)
                         .arg(it->total, 5)
                         .arg(percent(it->share()));
            const QString name = m_names.value(it.key());
            if (!name.isEmpty()) m_out << "  " << name;
            // A category with fewer single-choice questions than the minimum is still printed, but
            // is neither judged nor counted.
            verdict(*it, it->share(), limits().longestPerCategory,
                    it->total < limits().longestCategoryMinimum
                        ? QStringLiteral("not judged: fewer than %1").arg(limits().longestCategoryMinimum)
                        : QString());
        }
    }

    void writeAbsoluteWords()
    {
        m_out << QStringLiteral("\nTrue/false stems holding an absolute word (limit %1 % true or false, "
                                "words in %2+ stems):\n")
                     .arg(limits().absoluteWordOneWay)
                     .arg(limits().absoluteWordMinimum);
        m_out << "  word        stems   true  false  one way\n";
        for (const QString &word : limits().absoluteWords) {
            Tally isTrue;
            Tally isFalse;
            for (const CueQuestion &q : m_questions) {
                // The word is matched as a substring of the trimmed stem, and only in true/false
                // questions.
                if (q.subType != 1 || !q.title.contains(word)) continue;
                // Only "A" counts as true. Any other answer, a malformed one included, counts as
                // false.
                isTrue.add(q.id, q.answer == QLatin1String("A"));
                isFalse.add(q.id, q.answer != QLatin1String("A"));
            }
            // Both tallies see the same stems, so major.total is the number of stems holding the
            // word. The side with more hits is judged, and a tie goes to true. For example, 7 true
            // and 3 false give 70.0 % true.
            const Tally &major = isTrue.hits >= isFalse.hits ? isTrue : isFalse;
            // The word is left-aligned in four characters, padded with the ideographic space, so
            // CJK words line up.
            m_out << QStringLiteral("  %1  %2  %3  %4")
                         .arg(word, -4, QChar(0x3000))
                         .arg(major.total, 5)
                         .arg(isTrue.hits, 5)
                         .arg(isFalse.hits, 5);
            // The percentage is left out when no stem holds the word.
            if (major.total > 0)
                m_out << "  " << percent(major.share()) << ' '
                      << (&major == &isTrue ? QStringLiteral("true ") : QStringLiteral("false"));
            verdict(major, major.share(), limits().absoluteWordOneWay,
                    major.total < limits().absoluteWordMinimum
                        ? QStringLiteral("not judged: fewer than %1").arg(limits().absoluteWordMinimum)
                        : QString());
        }
    }

    void writePictureStems()
    {
        QMap<int, Tally> perSubject;
        QMap<int, Tally> perCategory;
        for (const CueQuestion &q : m_questions) {
            // Only questions with a picture whose type has four options per OptionCount are
            // tallied.
            if (!q.hasPicture || OptionCount(q.subType) != 4) continue;
            const bool hit = textNamesKey(q.title, q);
            perSubject[q.subject].add(q.id, hit);
            perCategory[q.sortId].add(q.id, hit);
        }
        m_out << QStringLiteral("\nChoice questions with a picture whose stem holds the key's text "
                                "(limit %1 % per subject):\n")
                     .arg(limits().pictureStemNamesKey);
        for (auto it = perSubject.cbegin(); it != perSubject.cend(); ++it) {
            m_out << QStringLiteral("  %1  %2 of %3  %4")
                         .arg(subjectLabel(it.key()), -12)
                         .arg(it->hits, 5)
                         .arg(it->total, 5)
                         .arg(percent(it->share()));
            verdict(*it, it->share(), limits().pictureStemNamesKey);
        }
        for (auto it = perCategory.cbegin(); it != perCategory.cend(); ++it) {
            // Category lines are information only. Categories without hits are left out, and none
            // is judged against a limit.
            if (it->hits == 0) continue;
            m_out << QStringLiteral("  category %1  %2 of %3  %4  (information)")
                         .arg(it.key(), 2)
                         .arg(it->hits, 5)
                         .arg(it->total, 5)
                         .arg(percent(it->share()))
                  << '\n';
        }
    }

    void writeAnimationPages()
    {
        QMap<int, Tally> perSubject;
        // An animation whose exam text came back empty, because its page was unreadable or showed
        // no text, is left out of the tally.
        for (const CueQuestion &q : m_questions)
            if (!q.examAnimationText.isEmpty() && OptionCount(q.subType) == 4)
                perSubject[q.subject].add(q.id, textNamesKey(q.examAnimationText, q));
        m_out << QStringLiteral("\nChoice questions with an animation whose exam page shows the key's text "
                                "(limit %1 % per subject):\n")
                     .arg(limits().animationShowsKey);
        for (auto it = perSubject.cbegin(); it != perSubject.cend(); ++it) {
            m_out << QStringLiteral("  %1  %2 of %3  %4")
                         .arg(subjectLabel(it.key()), -12)
                         .arg(it->hits, 5)
                         .arg(it->total, 5)
                         .arg(percent(it->share()));
            verdict(*it, it->share(), limits().animationShowsKey);
        }
    }

    void writeLetterBalance()
    {
        struct Balance {
            std::array<int, 4> single{};
            std::array<int, 2> judge{};
            std::array<int, 3> multiLetters{}; // keys of 2, 3 and 4 letters
        };
        QMap<int, Balance> perSubject;
        for (const CueQuestion &q : m_questions) {
            Balance &b = perSubject[q.subject];
            const int key = keyIndex(q.answer);
            // True/false answers count only as A or B, and single choice only as A to D. Multiple
            // choice counts by the number of letters, 2 to 4. Any other answer is left out.
            if (q.subType == 1 && (key == 0 || key == 1)) ++b.judge[key];
            if (q.subType == 2 && key >= 0 && key < 4) ++b.single[key];
            if (q.subType == 3 && q.answer.size() >= 2 && q.answer.size() <= 4)
                ++b.multiLetters[q.answer.size() - 2];
        }
        // Works on any of the three count arrays. All zeros give "none". Each percentage is
        // trimmed of the padding percent() adds.
        const auto shares = [](const auto &counts, const QStringList &labels) {
            int total = 0;
            for (const int n : counts) total += n;
            if (total == 0) return QStringLiteral("none");
            QStringList parts;
            for (size_t i = 0; i < counts.size(); ++i)
                parts.append(labels[qsizetype(i)] + QLatin1Char(' ') +
                             percent(100.0 * counts[i] / total).trimmed());
            return parts.join(QStringLiteral(", "));
        };
        m_out << "\nKeys by letter (information):\n";
        for (auto it = perSubject.cbegin(); it != perSubject.cend(); ++it) {
            m_out << "  " << subjectLabel(it.key()) << '\n';
            m_out << "    single choice  " << shares(it->single, {"A", "B", "C", "D"}) << '\n';
            m_out << "    true/false     " << shares(it->judge, {"正确", "错误"}) << '\n';
            m_out << "    multiple       "
                  << shares(it->multiLetters, {"2 letters", "3 letters", "4 letters"}) << '\n';
        }
    }
};

// Each option's name, whether it takes a value, and where the value goes.
struct LimitOption {
    // Exactly one of share or count is set in each table entry. Its kind decides whether the value
    // is read as a percentage or as a question count.
    const char *name;
    double CueLimits::*share = nullptr;
    int CueLimits::*count = nullptr;
};

const LimitOption LimitOptions[] = {
    {"--longest-subject", &CueLimits::longestPerSubject, nullptr},
    {"--longest-category", &CueLimits::longestPerCategory, nullptr},
    {"--longest-category-minimum", nullptr, &CueLimits::longestCategoryMinimum},
    {"--absolute-word", &CueLimits::absoluteWordOneWay, nullptr},
    {"--absolute-word-minimum", nullptr, &CueLimits::absoluteWordMinimum},
    {"--picture-key", &CueLimits::pictureStemNamesKey, nullptr},
    {"--animation-key", &CueLimits::animationShowsKey, nullptr},
};

} // namespace

// Arguments without a leading "--" become operands, in order. --strict and --ids are flags. Every
// other option takes its value after "=" or from the next argument, so "--picture-key 20" consumes
// "20". The first bad option stops parsing with an error.
bool ParseCueOptions(const QStringList &arguments, CueOptions &options, QStringList &operands, QString &error)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!argument.startsWith(QLatin1String("--"))) {
            operands.append(argument);
            continue;
        }
        if (argument == QLatin1String("--strict")) {
            options.strict = true;
            continue;
        }
        if (argument == QLatin1String("--ids")) {
            options.listIds = true;
            continue;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // With no "=", indexOf gives -1 and left(-1) returns the whole argument as the name.
        const QString name = argument.left(equals);
        QString value;
        if (equals >= 0)
            value = argument.mid(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else {
            error = QStringLiteral("%1 needs a value").arg(name);
            return false;
        }
        if (name == QLatin1String("--words")) {
            // Empty parts are dropped, so "a,,b" gives two words. A value holding only commas is
            // an error.
            options.limits.absoluteWords = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
            if (options.limits.absoluteWords.isEmpty()) {
                error = QStringLiteral("--words needs at least one word");
                return false;
            }
            continue;
        }
        const auto option = std::find_if(std::begin(LimitOptions), std::end(LimitOptions),
                                         [&](const LimitOption &o) { return name == QLatin1String(o.name); });
        if (option == std::end(LimitOptions)) {
            error = QStringLiteral("unknown option \"%1\"").arg(name);
            return false;
        }
        bool ok = false;
        if (option->share) {
            const double share = value.toDouble(&ok);
            // Percentages run from 0 to 100 inclusive. Counts below must be at least 1.
            if (!ok || share < 0 || share > 100) {
                error = QStringLiteral("%1 takes a percentage from 0 to 100, not \"%2\"").arg(name, value);
                return false;
            }
            options.limits.*(option->share) = share;
        } else {
            const int count = value.toInt(&ok);
            if (!ok || count < 1) {
                error = QStringLiteral("%1 takes a number of questions of at least 1, not \"%2\"")
                            .arg(name, value);
                return false;
            }
            options.limits.*(option->count) = count;
        }
    }
    return true;
}

QString CueOptionsUsage()
{
    // The defaults come from a default-constructed CueLimits, so the help text follows any change
    // to them.
    const CueLimits defaults;
    return QStringLiteral(
               "  Answer-cue options (build, check and lint):\n"
               "    --strict                        fail (exit code 1) when a cue figure is above its limit\n"
               "    --ids                           list the question ids behind each figure above its "
               "limit\n"
               "    --longest-subject=PERCENT       single choice keyed on the unique longest option, per\n"
               "                                    subject (default %1)\n"
               "    --longest-category=PERCENT      the same per category (default %2) ...\n"
               "    --longest-category-minimum=N    ... with at least N single-choice questions (default "
               "%3)\n"
               "    --absolute-word=PERCENT         true/false stems with an absolute word answered one way\n"
               "                                    (default %4) ...\n"
               "    --absolute-word-minimum=N       ... for words in at least N stems (default %5)\n"
               "    --words=W1,W2,...               the absolute words (default %6)\n"
               "    --picture-key=PERCENT           choice questions with a picture whose stem holds the\n"
               "                                    key's text, per subject (default %7)\n"
               "    --animation-key=PERCENT         choice questions with an animation whose exam page\n"
               "                                    shows the key's text, per subject (default %8)\n")
        .arg(defaults.longestPerSubject)
        .arg(defaults.longestPerCategory)
        .arg(defaults.longestCategoryMinimum)
        .arg(defaults.absoluteWordOneWay)
        .arg(defaults.absoluteWordMinimum)
        .arg(defaults.absoluteWords.join(QLatin1Char(',')))
        .arg(defaults.pictureStemNamesKey)
        .arg(defaults.animationShowsKey);
}

std::vector<CueQuestion> CueQuestionsOf(const SourceBank &bank, const QString &sourcesFolder)
{
    // Caches each animation's exam text by name, so a page shared by several questions is read
    // once.
    QHash<QString, QString> examText; // by animation
    std::vector<CueQuestion> questions;
    for (const SourceCategory &category : bank.categories)
        for (const SourceQuestion &source : category.questions) {
            // The last member, the exam-page text, starts empty and is filled below only for
            // questions with an animation.
            questions.push_back({source.id,
                                 category.sortId,
                                 category.subject,
                                 source.subType,
                                 source.title.trimmed(),
                                 source.options,
                                 source.answer,
                                 !source.picture.isEmpty(),
                                 {}});
            if (source.animation.isEmpty()) continue;
            if (!examText.contains(source.animation)) {
                QFile file(QDir(sourcesFolder).filePath(AnimationSourceName(source.animation)));
                AnimationSource::Pages pages;
                int line = 0;
                QString reason;
                if (file.open(QIODevice::ReadOnly) &&
                    AnimationSource::Split(file.readAll(), pages, line, reason))
                    examText.insert(source.animation, AnimationSource::ShownText(pages.examPage));
                else
                    examText.insert(source.animation, QString()); // reported by the build's own checks
            }
            questions.back().examAnimationText = examText.value(source.animation);
        }
    return questions;
}

std::vector<CueQuestion> CueQuestionsOf(const StoredBank &bank)
{
    QHash<QString, QString> examText; // by animation
    std::vector<CueQuestion> questions;
    for (const StoredQuestion &stored : bank.questions) {
        const QString title = DecipheredTitle(stored.storedTitle);
        // A title that DecipheredTitle cannot read leaves the question out of every figure.
        if (title.isNull()) continue;
        int subject = SubjectOfQuestionExamType(stored.examType);
        // When the exam type gives no subject, the category's subject is used.
        if (subject == 0) subject = SubjectOfCategory(stored.sortId);
        QStringList options;
        // Options are kept only for types where OptionCount gives 4.
        if (OptionCount(stored.subType) == 4) options = stored.options;
        questions.push_back({stored.subId,
                             stored.sortId,
                             subject,
                             stored.subType,
                             title.trimmed(),
                             options,
                             stored.answer.trimmed(),
                             !NamesNothing(stored.subpic),
                             {}});
        if (NamesNothing(stored.dhlj)) continue;
        if (!examText.contains(stored.dhlj)) {
            // A built bank's page is read from flash/NAME.html, and the whole file goes to
            // ShownText without splitting.
            QFile page(QDir(bank.folder).filePath(QStringLiteral("flash/%1.html").arg(stored.dhlj)));
            examText.insert(stored.dhlj, page.open(QIODevice::ReadOnly)
                                             ? AnimationSource::ShownText(page.readAll())
                                             : QString());
        }
        questions.back().examAnimationText = examText.value(stored.dhlj);
    }
    return questions;
}

CueReport MakeCueReport(const std::vector<CueQuestion> &questions, const QMap<int, QString> &categoryNames,
                        const CueOptions &options)
{
    return ReportWriter(questions, categoryNames, options).write();
}
