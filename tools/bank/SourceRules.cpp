/*
 * Checks a source bank that has already been read against the rules that go beyond its JSON shape:
 * each category's sortID, subject and file-name prefix, each question's own fields, ids and titles
 * used twice across the bank, and the ratio rows. CheckSources drives the whole check. It walks
 * the categories in order and runs checkCategory and QuestionProblems on each. Along the way it
 * fills hashes that remember the first file for each sortID and id, and the first id for each
 * title, so later repeats point back to them. It ends with checkRatio. Problems are only appended
 * to the caller's list and the bank is never changed. Pictures and animations are looked up in the
 * sources folder, so the result depends on what that folder holds when the check runs.
 */
#include "SourceRules.h"

#include "AnimationSource.h"
#include "BankRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace
{

// A name passes only when it has no slash of either kind and is not "..". Joined under pictures/
// or flash/, it then names an entry directly inside that folder; "." still passes.
bool isPlainFileName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String("..");
}

void checkCategory(const SourceCategory &category, QStringList &problems)
{
    // SubjectOfCategory gives 0 for a sortID that is not a category, and then the subject
    // comparison is skipped because there is nothing to compare against.
    const int subject = BankRules::SubjectOfCategory(category.sortId);
    if (subject == 0)
        problems.append(QStringLiteral("%1: sortID %2 is not a category (1-9 Subject 1, 11-17 Subject 4)")
                            .arg(category.fileName)
                            .arg(category.sortId));
    else if (category.subject != subject)
        problems.append(QStringLiteral("%1: category %2 belongs to Subject %3, but \"subject\" is %4")
                            .arg(category.fileName)
                            .arg(category.sortId)
                            .arg(subject)
                            .arg(category.subject));
    // The prefix is the sortID padded to two digits and followed by a hyphen: sortId 7 gives "07-"
    // and 12 gives "12-". Only the last path component of fileName is tested.
    const QString prefix = QStringLiteral("%1-").arg(category.sortId, 2, 10, QLatin1Char('0'));
    if (!QFileInfo(category.fileName).fileName().startsWith(prefix))
        problems.append(QStringLiteral("%1: the file name of category %2 must start with \"%3\"")
                            .arg(category.fileName)
                            .arg(category.sortId)
                            .arg(prefix));
}

void checkRatio(const SourceBank &bank, QStringList &problems)
{
    // When two categories share a sortID, the later one's subject wins here; CheckSources has
    // already reported the duplicate.
    QHash<int, int> subjectOfCategory;
    for (const SourceCategory &category : bank.categories)
        subjectOfCategory.insert(category.sortId, category.subject);
    // Rows are keyed by "licId/examType/sortID", so a second row with the same three values is
    // reported. The key is inserted even when the row has other problems.
    QSet<QString> seen;
    for (const RatioRow &row : bank.ratio) {
        const QString where = QStringLiteral("ratio.json:%1").arg(row.line);
        if (!BankRules::LicenceCodes.contains(row.licId))
            problems.append(
                QStringLiteral("%1: licence code \"%2\" is not C1, A2 or A1").arg(where, row.licId));
        const int subject = BankRules::SubjectOfRatioExamType(row.examType);
        // When examType is unknown, subject is 0 and the category-subject comparison below is
        // skipped, so one bad examType gives one message rather than two.
        if (subject == 0)
            problems.append(QStringLiteral("%1: examType %2 is not 1 (Subject 1) or 3 (Subject 4)")
                                .arg(where)
                                .arg(row.examType));
        const bool known = subjectOfCategory.contains(row.sortId);
        // A category whose file could not be read at all has been reported already.
        if (!known && !bank.unreadableCategories.contains(row.sortId))
            problems.append(QStringLiteral("%1: unknown category %2").arg(where).arg(row.sortId));
        else if (known && subject != 0 && subjectOfCategory.value(row.sortId) != subject)
            problems.append(QStringLiteral("%1: category %2 is in Subject %3, but the row is for Subject %4")
                                .arg(where)
                                .arg(row.sortId)
                                .arg(subjectOfCategory.value(row.sortId))
                                .arg(subject));
        // Each of pdt, xzt and dxt is only checked for being negative; zero is allowed.
        if (row.pdt < 0 || row.xzt < 0 || row.dxt < 0)
            problems.append(where + QStringLiteral(": a question count is negative"));
        const QString key = QStringLiteral("%1/%2/%3").arg(row.licId).arg(row.examType).arg(row.sortId);
        if (seen.contains(key))
            problems.append(QStringLiteral("%1: a second row for %2, examType %3, category %4")
                                .arg(where, row.licId)
                                .arg(row.examType)
                                .arg(row.sortId));
        seen.insert(key);
    }
}

} // namespace

QString PictureSourceName(const QString &picture)
{
    // completeBaseName drops any folder and only the last suffix, so "sign.a.png" maps to
    // "pictures/sign.a.svg".
    return QStringLiteral("pictures/%1.svg").arg(QFileInfo(picture).completeBaseName());
}

QString AnimationSourceName(const QString &animation)
{
    return QStringLiteral("flash/%1.html").arg(animation);
}

QString AnimationProblem(const QString &folder, const QString &animation)
{
    const QString source = AnimationSourceName(animation);
    QFile file(QDir(folder).filePath(source));
    // A path that exists but is not a regular file, or that cannot be opened, is reported as
    // missing in the same way.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 is missing").arg(source);
    AnimationSource::Pages pages;
    int line = 0;
    QString reason;
    // The pages that Split fills are not used. Only success matters, and on failure the line and
    // reason it reports, which become "flash/NAME.html:LINE: reason".
    if (!AnimationSource::Split(file.readAll(), pages, line, reason))
        return QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(reason);
    return {};
}

QStringList QuestionProblems(const SourceQuestion &question, const SourceCategory &category,
                             const QString &folder)
{
    // Every reason is collected rather than stopping at the first, so one question can give
    // several problem lines.
    QStringList reasons;
    const QDir sources(folder);
    if (!BankRules::IdFitsCategory(question.id, category.sortId))
        reasons.append(
            QStringLiteral("id outside its category's range %1").arg(BankRules::IdRange(category.sortId)));
    if (question.title.trimmed().isEmpty()) reasons.append(QStringLiteral("the title is empty"));

    const int wanted = BankRules::OptionCount(question.subType);
    if (question.options.size() != wanted) {
        // When OptionCount gives 0, the message speaks of a true/false question, and any option at
        // all is counted as wrong.
        reasons.append(wanted == 0 ? QStringLiteral("a true/false question takes no options, found %1")
                                         .arg(question.options.size())
                                   : QStringLiteral("%1 options, a %2 question needs %3")
                                         .arg(question.options.size())
                                         .arg(BankRules::TypeDescription(question.subType))
                                         .arg(wanted));
    }
    // Each option is named by a letter from its index (0 as A, 1 as B). Empty options are reported
    // even when the option count is already wrong.
    for (qsizetype i = 0; i < question.options.size(); ++i)
        if (question.options[i].trimmed().isEmpty())
            reasons.append(QStringLiteral("option %1 is empty").arg(QChar(char16_t(u'A' + i))));
    if (const QString problem = BankRules::AnswerProblem(question.subType, question.answer);
        !problem.isEmpty())
        reasons.append(problem);

    // A set of 0 means the question is in no set and is not checked. Any other set must exist
    // (SubjectOfSet gives non-zero) and must belong to the category's subject.
    if (question.set != 0) {
        const int setSubject = BankRules::SubjectOfSet(question.set);
        if (setSubject == 0)
            reasons.append(QStringLiteral("set %1 is out of range (1-10 for Subject 1, 11-26 for Subject 4)")
                               .arg(question.set));
        else if (setSubject != category.subject)
            reasons.append(QStringLiteral("set %1 is %2, but the question is in Subject %3")
                               .arg(question.set)
                               .arg(BankRules::SetLabel(question.set))
                               .arg(category.subject));
    }

    if (!question.picture.isEmpty()) {
        // The suffix test ignores case, so "Sign.PNG" passes. What is looked for in the folder is
        // the picture's SVG source, not the PNG or JPG itself.
        const QString suffix = QFileInfo(question.picture).suffix().toLower();
        if (!isPlainFileName(question.picture) || !QStringList{"png", "jpg", "jpeg"}.contains(suffix))
            reasons.append(QStringLiteral("picture \"%1\" must be a file name ending in .png or .jpg")
                               .arg(question.picture));
        else if (!QFileInfo(sources.filePath(PictureSourceName(question.picture))).isFile())
            reasons.append(QStringLiteral("picture %1: %2 is missing")
                               .arg(question.picture, PictureSourceName(question.picture)));
    }
    // The animation is a base name; its page must exist and split cleanly, and AnimationProblem's
    // reason is prefixed with the animation's name.
    if (!question.animation.isEmpty()) {
        if (!isPlainFileName(question.animation))
            reasons.append(QStringLiteral("animation \"%1\" must be a base name").arg(question.animation));
        else if (const QString problem = AnimationProblem(folder, question.animation); !problem.isEmpty())
            reasons.append(QStringLiteral("animation %1: %2").arg(question.animation, problem));
    }
    return reasons;
}

void CheckSources(const SourceBank &bank, const QString &folder, QStringList &problems)
{
    QHash<int, QString> fileOfCategory;
    QHash<int, QString> fileOfId;
    QHash<QString, int> idOfTitle;
    // fileOfId and idOfTitle keep only the first occurrence, so if three questions share an id,
    // the second and third both name the first file.
    for (const SourceCategory &category : bank.categories) {
        checkCategory(category, problems);
        if (fileOfCategory.contains(category.sortId))
            problems.append(QStringLiteral("%1: category %2 is already defined in %3")
                                .arg(category.fileName)
                                .arg(category.sortId)
                                .arg(fileOfCategory.value(category.sortId)));
        // insert overwrites the earlier entry, so a third file with the same sortID is reported as
        // repeating the second file, not the first.
        fileOfCategory.insert(category.sortId, category.fileName);

        for (const SourceQuestion &question : category.questions) {
            const QString where = QStringLiteral("%1: question %2: ").arg(category.fileName).arg(question.id);
            for (const QString &reason : QuestionProblems(question, category, folder))
                problems.append(where + reason);
            if (fileOfId.contains(question.id))
                problems.append(
                    where +
                    QStringLiteral("duplicate id, already used in %1").arg(fileOfId.value(question.id)));
            else
                fileOfId.insert(question.id, category.fileName);
            // Titles are compared after trimming, so two titles that differ only in surrounding
            // spaces count as the same. Empty titles are skipped here because QuestionProblems has
            // already reported them.
            const QString title = question.title.trimmed();
            if (title.isEmpty()) continue;
            if (const auto found = idOfTitle.constFind(title); found != idOfTitle.constEnd())
                problems.append(where + QStringLiteral("duplicate title, the same as question %1 in %2")
                                            .arg(found.value())
                                            .arg(fileOfId.value(found.value())));
            else
                idOfTitle.insert(title, question.id);
        }
    }
    // checkRatio reads bank.categories itself and does not use the hashes built above.
    checkRatio(bank, problems);
}
