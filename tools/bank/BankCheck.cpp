/*
 * Checks a read bank against the shared rules and reports each breach as one line of text.
 * BankBreaches first runs the table-wide ratio checks, then works out the subject each category is
 * drawn for, then checks every question in order, and lists fixed-set sizes last; every check
 * appends to one shared list. Across the question checks two caches persist: the id of the first
 * question with each deciphered title, used to find repeats, and the problem found for each
 * picture file. CheckBank reads the database and prints the breaches, the answer-cue report and
 * the summary, then folds breaches and strict cue limits into the exit code.
 */
#include "BankCheck.h"

#include "BankRules.h"
#include "BankSummary.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMap>
#include <QSet>

namespace
{

using namespace BankRules;

// Why the trainer cannot show a picture file, or empty. Each file is decoded once however many
// questions show it: known holds the files seen so far.
QString pictureProblem(const QString &file, QHash<QString, QString> &known)
{
    // A cached value may be an empty string, which means the file was already found fine; only a
    // file not yet seen is decoded.
    if (const auto found = known.constFind(file); found != known.constEnd()) return *found;
    MediaRules::PictureCheck check;
    MediaRules::ReadPicture(file, check);
    QString problem;
    switch (check.problem) {
    case MediaRules::PictureCheck::Problem::None:
        break;
    case MediaRules::PictureCheck::Problem::Unreadable:
        problem = QStringLiteral("cannot be decoded: %1").arg(check.readerError);
        break;
    case MediaRules::PictureCheck::Problem::TooManyBytes:
        problem = QStringLiteral("is too large to show: %1 bytes, at most %2")
                      .arg(check.bytes)
                      .arg(MediaRules::MaxPictureBytes);
        break;
    case MediaRules::PictureCheck::Problem::TooLarge:
        problem = QStringLiteral("is too large to show: %1 x %2 pixels, at most %3 x %3")
                      .arg(check.size.width())
                      .arg(check.size.height())
                      .arg(MediaRules::MaxPictureSide);
        break;
    }
    // Empty results are stored too, so a good picture is not decoded again for the next question
    // that shows it.
    known.insert(file, problem);
    return problem;
}

QString subjectName(int subject) { return QStringLiteral("Subject %1").arg(subject); }

void checkRatioSums(const StoredBank &bank, QStringList &breaches)
{
    // Each licence code is summed for both ratio examTypes, so a code with no rows sums to 0 and
    // is reported; e.g. C1 Subject 4 rows of 30 + 10 + 5 give 45, not 50.
    for (const QString &licId : LicenceCodes)
        for (const int examType : {1, 3}) {
            int sum = 0;
            for (const RatioRow &row : bank.ratio)
                if (row.licId == licId && row.examType == examType) sum += row.pdt + row.xzt + row.dxt;
            const int subject = SubjectOfRatioExamType(examType);
            if (sum != PaperSize(subject))
                breaches.append(QStringLiteral("ratio: %1 %2 rows add up to %3 questions, not %4")
                                    .arg(licId, subjectName(subject))
                                    .arg(sum)
                                    .arg(PaperSize(subject)));
        }
    // Rows with an unknown licence code or examType are never counted in the sums above, so they
    // are named here one by one.
    for (const RatioRow &row : bank.ratio) {
        const QString where = QStringLiteral("ratio: %1 examType %2 category %3")
                                  .arg(row.licId)
                                  .arg(row.examType)
                                  .arg(row.sortId);
        if (!LicenceCodes.contains(row.licId))
            breaches.append(where + QStringLiteral(": licence code is not C1, A2 or A1"));
        if (SubjectOfRatioExamType(row.examType) == 0)
            breaches.append(where + QStringLiteral(": examType is not 1 or 3"));
        if (!bank.categories.contains(row.sortId))
            breaches.append(where + QStringLiteral(": no such category"));
    }
}

// Each category must be able to give every licence code the questions its ratio rows ask for.
void checkCategorySizes(const StoredBank &bank, QStringList &breaches)
{
    QHash<QPair<int, int>, int> held; // (sortId, subType) -> questions
    for (const StoredQuestion &q : bank.questions) ++held[{q.sortId, q.subType}];
    // For each (category, type), the largest count any single row asks for and which licence code
    // and subject asked it; the maximum, not the sum, is what the category must hold.
    struct Demand {
        int count = 0;
        QString askedBy;
    };
    QMap<QPair<int, int>, Demand> demand;
    for (const RatioRow &row : bank.ratio) {
        const int asked[] = {row.pdt, row.xzt, row.dxt};
        // Types 1-3 are true/false, single and multiple choice, matching pdt, xzt and dxt in that
        // order.
        for (int type = 1; type <= 3; ++type) {
            Demand &d = demand[{row.sortId, type}];
            // Only a strictly larger ask replaces the record, so on ties the first row is named;
            // rows asking 5 and 8 single-choice questions of category 3 leave a count of 8.
            if (asked[type - 1] > d.count)
                d = {asked[type - 1], QStringLiteral("%1 %2").arg(
                                          row.licId, subjectName(SubjectOfRatioExamType(row.examType)))};
        }
    }
    // QMap gives the report in (sortId, subType) order; a pair that no question has counts as 0
    // held.
    for (auto it = demand.cbegin(); it != demand.cend(); ++it) {
        const int has = held.value(it.key(), 0);
        if (has < it.value().count)
            breaches.append(QStringLiteral("category %1: %2 %3 questions, but ratio %4 asks for %5")
                                .arg(it.key().first)
                                .arg(has)
                                .arg(TypeDescription(it.key().second), it.value().askedBy)
                                .arg(it.value().count));
    }
}

// The subject each category is drawn for by its ratio rows; categories with rows for both are reported.
QHash<int, int> ratioSubjects(const StoredBank &bank, QStringList &breaches)
{
    QHash<int, QSet<int>> subjects;
    for (const RatioRow &row : bank.ratio)
        if (const int subject = SubjectOfRatioExamType(row.examType)) subjects[row.sortId].insert(subject);
    QHash<int, int> single;
    for (auto it = subjects.cbegin(); it != subjects.cend(); ++it) {
        // A category with rows for both subjects is left out of the result, so its questions'
        // examType is not compared with the ratio.
        if (it.value().size() == 1)
            single.insert(it.key(), *it.value().cbegin());
        else
            breaches.append(
                QStringLiteral("category %1: ratio rows for both Subject 1 and Subject 4").arg(it.key()));
    }
    return single;
}

// The card draws a file of NaturalSizePictureBytes or less at its natural size, from its top-left corner.
QString naturalSizeProblem(const QFileInfo &picture)
{
    // Larger files are stretched to fit, so only files within the byte limit can overflow the
    // card.
    if (picture.size() > NaturalSizePictureBytes) return {};
    const QSize size = QImageReader(picture.filePath()).size();
    // An unreadable header gives an invalid size, which is left to pictureProblem. E.g. 400 x 150
    // is wider than 320 and is reported; 300 x 200 fits.
    if (!size.isValid() ||
        (size.width() <= CardPictureArea.width() && size.height() <= CardPictureArea.height()))
        return {};
    return QStringLiteral("is %1 x %2 in no more than %3 bytes: the card draws it at that natural size, "
                          "beyond its %4 x %5 picture area")
        .arg(size.width())
        .arg(size.height())
        .arg(NaturalSizePictureBytes)
        .arg(CardPictureArea.width())
        .arg(CardPictureArea.height());
}

// Appends every breach of one question, possibly several. idOfTitle and pictureProblems carry over
// from earlier calls, so of two questions with the same title the later one is reported.
void checkQuestion(const StoredQuestion &q, const StoredBank &bank, const QHash<int, int> &subjectOfCategory,
                   QHash<QString, int> &idOfTitle, QHash<QString, QString> &pictureProblems,
                   QStringList &breaches)
{
    const QString where = QStringLiteral("question %1: ").arg(q.subId);
    const QDir folder(bank.folder);
    if (!bank.categories.contains(q.sortId))
        breaches.append(where + QStringLiteral("category %1 is not in the sort table").arg(q.sortId));

    const int subject = SubjectOfQuestionExamType(q.examType);
    // Only a known subject is compared with the ratio, and only for categories the ratio draws for
    // a single subject.
    if (subject == 0)
        breaches.append(where +
                        QStringLiteral("examType %1 is not 1 (Subject 1) or 2 (Subject 4)").arg(q.examType));
    else if (subjectOfCategory.contains(q.sortId) && subjectOfCategory.value(q.sortId) != subject)
        breaches.append(where + QStringLiteral("examType %1 is %2, but the ratio draws category %3 for %4")
                                    .arg(q.examType)
                                    .arg(subjectName(subject))
                                    .arg(q.sortId)
                                    .arg(subjectName(subjectOfCategory.value(q.sortId))));

    const QString title = DecipheredTitle(q.storedTitle);
    // A null title means deciphering failed, which is told apart from a blank title; neither is
    // added to idOfTitle.
    if (title.isNull()) {
        breaches.append(where + QStringLiteral("the title does not decipher to UTF-8 text"));
    } else if (title.trimmed().isEmpty()) {
        breaches.append(where + QStringLiteral("the title is empty"));
    } else if (const auto found = idOfTitle.constFind(title); found != idOfTitle.constEnd()) {
        breaches.append(where + QStringLiteral("the same title as question %1").arg(found.value()));
    } else {
        idOfTitle.insert(title, q.subId);
    }

    if (const QString problem = AnswerProblem(q.subType, q.answer); !problem.isEmpty())
        breaches.append(where + problem);
    // Empty options are checked only for single and multiple choice; the index gives the letter, 0
    // as A, 1 as B.
    if (OptionCount(q.subType) == 4)
        for (qsizetype i = 0; i < q.options.size(); ++i)
            if (q.options[i].trimmed().isEmpty())
                breaches.append(where + QStringLiteral("option %1 is empty").arg(QChar(char16_t(u'A' + i))));

    // The picture checks stop at the first failure: missing, then unshowable, then drawn beyond
    // the card.
    if (!NamesNothing(q.subpic)) {
        const QString file = MediaRules::ExistingFileIn(folder.filePath(QStringLiteral("upload")), q.subpic);
        if (file.isEmpty())
            breaches.append(where + QStringLiteral("picture upload/%1 is missing").arg(q.subpic));
        else if (const QString unshown = pictureProblem(file, pictureProblems); !unshown.isEmpty())
            breaches.append(where + QStringLiteral("picture upload/%1 %2").arg(q.subpic, unshown));
        else if (const QString cutOff = naturalSizeProblem(QFileInfo(file)); !cutOff.isEmpty())
            breaches.append(where + QStringLiteral("picture upload/%1 %2").arg(q.subpic, cutOff));
    }
    // Both animation pages must exist in flash/, and each missing page is its own breach.
    if (!NamesNothing(q.dhlj))
        for (const QString &page : AnimationPages(q.dhlj))
            if (MediaRules::ExistingFileIn(folder.filePath(QStringLiteral("flash")), page).isEmpty())
                breaches.append(where + QStringLiteral("animation page flash/%1 is missing").arg(page));

    // Set 0 means the question is in no fixed set. The subject comparison is skipped when either
    // the set or the question's examType is unknown.
    if (q.set != 0) {
        const int setSubject = SubjectOfSet(q.set);
        if (setSubject == 0)
            breaches.append(where + QStringLiteral("set %1 does not exist (1-26)").arg(q.set));
        else if (subject != 0 && setSubject != subject)
            breaches.append(where + QStringLiteral("in set %1 (%2), but the question is %3")
                                        .arg(q.set)
                                        .arg(SetLabel(q.set), subjectName(subject)));
    }
}

// Set 0 is counted as well, but only sets 1-26 are reported; set 12 holding 48 questions gives
// "set 12 (Subject 4 set 2): partial, 48 of 50 questions".
void checkSetSizes(const StoredBank &bank, QStringList &breaches)
{
    QHash<int, int> sizes;
    for (const StoredQuestion &q : bank.questions) ++sizes[q.set];
    for (int set = FirstSet; set <= LastSet; ++set) {
        const int has = sizes.value(set, 0);
        const int full = SetSize(set);
        if (has == full) continue;
        const QString state = has == 0     ? QStringLiteral("missing")
                              : has < full ? QStringLiteral("partial")
                                           : QStringLiteral("over-full");
        breaches.append(QStringLiteral("set %1 (%2): %3, %4 of %5 questions")
                            .arg(set)
                            .arg(SetLabel(set), state)
                            .arg(has)
                            .arg(full));
    }
}

} // namespace

// ratioSubjects must run before the question loop, which needs its result; checkSetSizes runs last
// so set lines end the list.
QStringList BankBreaches(const StoredBank &bank)
{
    QStringList breaches;
    checkRatioSums(bank, breaches);
    checkCategorySizes(bank, breaches);
    const QHash<int, int> subjectOfCategory = ratioSubjects(bank, breaches);
    QHash<QString, int> idOfTitle;
    QHash<QString, QString> pictureProblems;
    for (const StoredQuestion &q : bank.questions)
        checkQuestion(q, bank, subjectOfCategory, idOfTitle, pictureProblems, breaches);
    checkSetSizes(bank, breaches);
    return breaches;
}

int CheckBank(const QString &databasePath, const CueOptions &options, QTextStream &out, QTextStream &err)
{
    StoredBank bank;
    QString error;
    // A file that cannot be read as a bank gives only the error and no report.
    if (!ReadStoredBank(databasePath, bank, error)) {
        err << error << '\n';
        err.flush();
        return 1;
    }
    const QStringList breaches = BankBreaches(bank);
    for (const QString &breach : breaches) out << breach << '\n';
    out << (breaches.isEmpty() ? QStringLiteral("No breaches.\n")
                               : QStringLiteral("%1 breach(es).\n").arg(breaches.size()));
    // The cue report is printed whatever the breaches are, and counts against the exit code only
    // with strict options.
    const CueReport cues = MakeCueReport(CueQuestionsOf(bank), bank.categories, options);
    out << '\n' << cues.text;
    out << '\n' << BankSummary(bank);
    out.flush();
    // E.g. no breaches but 2 cue figures above their limits gives 1 under strict options and 0
    // otherwise.
    return breaches.isEmpty() && !(options.strict && cues.aboveLimit > 0) ? 0 : 1;
}
