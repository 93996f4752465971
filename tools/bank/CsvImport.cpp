/*
 * Turns a CSV bank into category source files in phases. The text is decoded and parsed, the
 * header is checked against CsvColumns, and each row is checked alone by readRow. Rows are then
 * cross-checked against each other and against the questions of category files that stay. Files
 * are written only when no phase found a problem, one file per category. Each category in the CSV
 * replaces the questions/ files that share its two-digit prefix; files with other prefixes are
 * read only to catch clashing categories, ids and titles.
 */
#include "CsvImport.h"

#include "BankRules.h"
#include "CategoryFileWriter.h"
#include "CsvReader.h"
#include "SourceReader.h"
#include "SourceRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace
{

using namespace BankRules;

// The CSV line is kept so that cross-row checks can name both lines of a clash.
struct ImportedRow {
    int line = 0;
    SourceQuestion question;
    SourceCategory category; // id, name and subject only
};

// Where each category's questions already are: ids and titles outside the categories being replaced.
struct Existing {
    QHash<int, QString> fileOfId;
    QHash<QString, QPair<int, QString>> questionOfTitle; // title -> (id, file)
    QHash<int, QString> fileOfCategory;                  // by the category's sortID, from files that stay
};

// The Chinese type names are matched first. Anything else goes to TypeFromName after trimming and
// lowercasing. 0 means unknown, and readRow reports it.
int typeFromCsv(const QString &text)
{
    const QString type = text.trimmed().toLower();
    if (type == QStringLiteral("判断")) return 1;
    if (type == QStringLiteral("单选")) return 2;
    if (type == QStringLiteral("多选")) return 3;
    return TypeFromName(type);
}

int subjectFromCsv(const QString &text)
{
    const QString subject = text.trimmed();
    // Only the digits 1 and 4 or their Chinese subject names are accepted. Everything else gives
    // 0, which readRow reports.
    if (subject == QLatin1String("1") || subject == QStringLiteral("科目一")) return 1;
    if (subject == QLatin1String("4") || subject == QStringLiteral("科目四")) return 4;
    return 0;
}

// The stored form of an answer: "A"/"B" for true/false, letters in order for multiple choice. Text that
// cannot be read is returned as it is, for the answer rule to report.
QString answerFromCsv(int subType, const QString &text)
{
    QString answer = text.trimmed();
    if (subType == 1) {
        if (QStringList{"正确", "对", "A", "a", "√"}.contains(answer)) return QStringLiteral("A");
        if (QStringList{"错误", "错", "B", "b", "×"}.contains(answer)) return QStringLiteral("B");
        return answer;
    }
    // Single and multiple choice answers are upper-cased, so "b" becomes "B".
    answer = answer.toUpper();
    if (subType == 3) {
        // Blanks and ASCII, full-width and enumeration commas are removed, then the letters are
        // sorted. For example, "c, a" becomes "AC".
        answer.remove(QRegularExpression(QStringLiteral("[\\s,，、]")));
        std::sort(answer.begin(), answer.end());
    }
    return answer;
}

// Trims the text first. An empty or non-integer field gives nullopt.
std::optional<int> number(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// One data row; every problem is appended as "line N: reason".
std::optional<ImportedRow> readRow(const CsvRecord &record, const QHash<QString, int> &column,
                                   const QString &folder, QStringList &problems)
{
    // ImportCsv calls readRow only once every column is in the header and the record has the
    // header's field count, so at() always finds its field.
    const auto at = [&](const char *name) { return record.fields.value(column.value(QLatin1String(name))); };
    const auto problem = [&](const QString &reason) {
        problems.append(QStringLiteral("line %1: %2").arg(record.line).arg(reason));
    };
    // Later checks compare against this count to tell whether this row, not an earlier one, added
    // a problem.
    const qsizetype before = problems.size();
    ImportedRow row;
    row.line = record.line;
    SourceQuestion &q = row.question;
    SourceCategory &category = row.category;

    if (const auto id = number(at("id")))
        q.id = *id;
    else
        problem(QStringLiteral("id \"%1\" is not a whole number").arg(at("id")));
    const std::optional<int> sortId = number(at("category_id"));
    if (!sortId || SubjectOfCategory(*sortId) == 0)
        problem(QStringLiteral("category_id \"%1\" is not a category (1-9 Subject 1, 11-17 Subject 4)")
                    .arg(at("category_id")));
    category.name = at("category_name").trimmed();
    if (category.name.isEmpty()) problem(QStringLiteral("category_name is empty"));
    category.subject = subjectFromCsv(at("subject"));
    if (category.subject == 0) problem(QStringLiteral("subject \"%1\" is not 1 or 4").arg(at("subject")));
    q.subType = typeFromCsv(at("type"));
    if (q.subType == 0)
        problem(
            QStringLiteral("type \"%1\" is not 判断, 单选, 多选, judge, single or multi").arg(at("type")));
    if (problems.size() > before) return std::nullopt; // the remaining rules depend on these
    // Safe to dereference: a missing sortId already added a problem and returned above.
    category.sortId = *sortId;
    // For example, category 12 given with subject 1 is rejected, since the category_id message
    // places 11-17 in Subject 4.
    if (SubjectOfCategory(category.sortId) != category.subject) {
        problem(QStringLiteral("subject %1 does not fit category %2, which is in Subject %3")
                    .arg(category.subject)
                    .arg(category.sortId)
                    .arg(SubjectOfCategory(category.sortId)));
        return std::nullopt;
    }

    q.title = at("title").trimmed();
    const QStringList options{at("option_a").trimmed(), at("option_b").trimmed(), at("option_c").trimmed(),
                              at("option_d").trimmed()};
    // The joined text is empty only when all four option fields are empty. Other types keep all
    // four fields, empty ones included.
    if (q.subType == 1) {
        if (!options.join(QString()).isEmpty())
            problem(
                QStringLiteral("a true/false question takes no options; leave option_a to option_d empty"));
    } else {
        q.options = options;
    }
    q.answer = answerFromCsv(q.subType, at("answer"));
    q.info = at("explanation").trimmed();
    // A picture or animation value that NamesNothing accepts is stored empty, so the category file
    // leaves the key out.
    q.picture = NamesNothing(at("picture").trimmed()) ? QString() : at("picture").trimmed();
    q.animation = NamesNothing(at("animation").trimmed()) ? QString() : at("animation").trimmed();
    // An empty set field leaves the question's default set in place. Only a non-empty field must
    // be a whole number.
    if (!at("set").trimmed().isEmpty()) {
        if (const auto set = number(at("set")))
            q.set = *set;
        else
            problem(QStringLiteral("set \"%1\" is not a whole number").arg(at("set")));
    }
    for (const QString &reason : QuestionProblems(q, category, folder))
        // The options rule already spoke for a true/false row with options.
        if (!(q.subType == 1 && reason.startsWith(QStringLiteral("a true/false question")))) problem(reason);
    // A row is returned only when none of its checks added a problem.
    if (problems.size() > before) return std::nullopt;
    return row;
}

// Two digits, zero-padded: 2 gives "02-" and 14 gives "14-".
QString categoryPrefix(int sortId) { return QStringLiteral("%1-").arg(sortId, 2, 10, QLatin1Char('0')); }

// The files of questions/ by category prefix ("02-"), as "questions/02-name.json".
QMap<QString, QStringList> filesByPrefix(const QString &folder)
{
    // left(3) takes the "NN-" part of each file name. Several files with one prefix are kept
    // together so the import can report them later.
    QMap<QString, QStringList> files;
    for (const QString &name : CategoryFileNames(folder))
        files[QFileInfo(name).fileName().left(3)].append(name);
    return files;
}

// Prefixes being replaced are skipped, so their old questions never clash with the rows meant to
// replace them. A file that cannot be read adds nothing. When two kept files share an id, title or
// sortID, the later file read overwrites the hash entry.
Existing readExisting(const QString &folder, const QMap<QString, QStringList> &files,
                      const QSet<QString> &replaced)
{
    Existing existing;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (replaced.contains(it.key())) continue;
        for (const QString &name : it.value()) {
            SourceCategory category;
            QStringList ignored; // a broken file of another category is the build's business
            if (!ReadCategoryFile(folder, name, category, ignored)) continue;
            existing.fileOfCategory.insert(category.sortId, name);
            for (const SourceQuestion &q : category.questions) {
                existing.fileOfId.insert(q.id, name);
                existing.questionOfTitle.insert(q.title.trimmed(), {q.id, name});
            }
        }
    }
    return existing;
}

// Always returns exit code 1, after listing every problem and the count.
int fail(const QStringList &problems, QTextStream &err)
{
    for (const QString &problem : problems) err << problem << '\n';
    err << QStringLiteral("drivetest-bank: %1 problem(s), nothing written\n").arg(problems.size());
    err.flush();
    return 1;
}

} // namespace

int ImportCsv(const QString &csvPath, const QString &sourcesFolder, QTextStream &out, QTextStream &err)
{
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly))
        return fail({QStringLiteral("%1: cannot be read: %2").arg(csvPath, file.errorString())}, err);
    if (!QFileInfo(sourcesFolder).isDir())
        return fail({QStringLiteral("%1: no such folder").arg(sourcesFolder)}, err);
    QStringDecoder decoder(QStringDecoder::Utf8); // drops a byte-order mark
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError()) return fail({QStringLiteral("%1: not UTF-8 text").arg(csvPath)}, err);

    QStringList problems;
    const QList<CsvRecord> records = ParseCsv(text, problems);
    if (records.isEmpty() || records.first().line != 1) {
        problems.prepend(
            QStringLiteral("line 1: the header row is missing (%1)").arg(CsvColumns.join(QLatin1Char(','))));
        return fail(problems, err);
    }
    QHash<QString, int> column;
    const QStringList header = records.first().fields;
    // Header names are trimmed and lowercased before matching. A repeated name is reported, and
    // its last position wins. All header problems are collected before failing.
    for (int i = 0; i < header.size(); ++i) {
        const QString name = header[i].trimmed().toLower();
        if (!CsvColumns.contains(name))
            problems.append(QStringLiteral("line 1: unknown column \"%1\"").arg(header[i]));
        else if (column.contains(name))
            problems.append(QStringLiteral("line 1: column \"%1\" appears twice").arg(name));
        column.insert(name, i);
    }
    for (const QString &name : CsvColumns)
        if (!column.contains(name))
            problems.append(QStringLiteral("line 1: column \"%1\" is missing").arg(name));
    if (!problems.isEmpty()) return fail(problems, err);
    // A header alone is a failure, not an import of zero questions.
    if (records.size() == 1)
        return fail({QStringLiteral("%1: no question rows below the header").arg(csvPath)}, err);

    std::vector<ImportedRow> rows;
    for (qsizetype r = 1; r < records.size(); ++r) {
        // A row with the wrong field count is reported and skipped. readRow never sees it, so at()
        // stays in range.
        if (records[r].fields.size() != header.size()) {
            problems.append(QStringLiteral("line %1: %2 fields, the header has %3")
                                .arg(records[r].line)
                                .arg(records[r].fields.size())
                                .arg(header.size()));
            continue;
        }
        if (auto row = readRow(records[r], column, sourcesFolder, problems)) rows.push_back(std::move(*row));
    }

    const QMap<QString, QStringList> files = filesByPrefix(sourcesFolder);
    QSet<QString> replaced;
    // Only rows that passed readRow decide which prefixes are replaced.
    for (const ImportedRow &row : rows) replaced.insert(categoryPrefix(row.category.sortId));
    const Existing existing = readExisting(sourcesFolder, files, replaced);

    QMap<int, SourceCategory> categories;
    QHash<int, int> lineOfCategory, lineOfId;
    QHash<QString, int> lineOfTitle;
    for (const ImportedRow &row : rows) {
        const auto problem = [&](const QString &reason) {
            problems.append(QStringLiteral("line %1: %2").arg(row.line).arg(reason));
        };
        const SourceQuestion &q = row.question;
        const int sortId = row.category.sortId;
        // The first row of a category fixes its name. Later rows of the same category must give
        // the same name.
        if (!categories.contains(sortId)) {
            categories.insert(sortId, row.category);
            lineOfCategory.insert(sortId, row.line);
            // With several files under one prefix, it is unclear which one the category replaces.
            if (files.value(categoryPrefix(sortId)).size() > 1)
                problem(QStringLiteral("questions/ holds several files for category %1: %2")
                            .arg(sortId)
                            .arg(files.value(categoryPrefix(sortId)).join(QStringLiteral(", "))));
            // fileOfCategory holds only files that stay, so this catches a file under another
            // prefix that declares the same sortID.
            if (existing.fileOfCategory.contains(sortId))
                problem(QStringLiteral("category %1 is already defined in %2")
                            .arg(sortId)
                            .arg(existing.fileOfCategory.value(sortId)));
        } else if (categories.value(sortId).name != row.category.name) {
            problem(QStringLiteral("category %1 is named \"%2\" here but \"%3\" on line %4")
                        .arg(QString::number(sortId), row.category.name, categories.value(sortId).name,
                             QString::number(lineOfCategory.value(sortId))));
        }
        // Ids are checked against earlier rows first, then against files that stay. Each clash is
        // reported once, naming the first place found.
        if (lineOfId.contains(q.id))
            problem(QStringLiteral("id %1 is already on line %2").arg(q.id).arg(lineOfId.value(q.id)));
        else if (existing.fileOfId.contains(q.id))
            problem(
                QStringLiteral("id %1 is already used in %2").arg(q.id).arg(existing.fileOfId.value(q.id)));
        lineOfId.insert(q.id, row.line);
        // Titles match exactly. Both the rows and readExisting trim titles, so surrounding blanks
        // do not hide a duplicate.
        if (lineOfTitle.contains(q.title))
            problem(QStringLiteral("the same title as line %1").arg(lineOfTitle.value(q.title)));
        else if (existing.questionOfTitle.contains(q.title))
            problem(QStringLiteral("the same title as question %1 in %2")
                        .arg(existing.questionOfTitle.value(q.title).first)
                        .arg(existing.questionOfTitle.value(q.title).second));
        lineOfTitle.insert(q.title, row.line);
        // Rows are collected even when problems exist. Nothing is written in that case anyway.
        categories[sortId].questions.push_back(q);
    }
    if (!problems.isEmpty()) {
        std::stable_sort(problems.begin(), problems.end(), [](const QString &a, const QString &b) {
            const auto lineOf = [](const QString &text) {
                return text.section(QLatin1Char(' '), 1, 1).section(QLatin1Char(':'), 0, 0).toInt();
            };
            return lineOf(a) < lineOf(b);
        });
        return fail(problems, err);
    }

    // Creates questions/ when the sources folder has none yet.
    QDir(sourcesFolder).mkpath(QStringLiteral("questions"));
    for (SourceCategory &category : categories) {
        std::sort(category.questions.begin(), category.questions.end(),
                  [](const SourceQuestion &a, const SourceQuestion &b) { return a.id < b.id; });
        const QStringList current = files.value(categoryPrefix(category.sortId));
        // A category reuses its single existing file name, or gets questions/NN-imported.json when
        // it has none.
        category.fileName =
            current.isEmpty()
                ? QStringLiteral("questions/%1imported.json").arg(categoryPrefix(category.sortId))
                : current.first();
        // QSaveFile writes to a temporary file and commit() puts it in place, so a failed write
        // leaves that target file unchanged. Categories already written before a failure stay
        // written.
        QSaveFile target(QDir(sourcesFolder).filePath(category.fileName));
        if (!target.open(QIODevice::WriteOnly) || target.write(CategoryFileText(category)) < 0 ||
            !target.commit())
            return fail(
                {QStringLiteral("%1: cannot be written: %2").arg(category.fileName, target.errorString())},
                err);
        out << QStringLiteral("%1: %2 questions of category %3 (%4)\n")
                   .arg(category.fileName)
                   .arg(category.questions.size())
                   .arg(category.sortId)
                   .arg(current.isEmpty() ? QStringLiteral("new") : QStringLiteral("replaced"));
    }
    out.flush();
    return 0;
}
