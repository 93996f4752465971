#include "SourceReader.h"

#include "BankRules.h"
#include "JsonLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>
#include <optional>

namespace
{

const QString QuestionsFolder = QStringLiteral("questions");

std::optional<int> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // Accepts only whole values within ±1e9, so the int cast cannot overflow; 3.0 gives 3, while
    // 2.5 and 3e10 give nothing.
    if (std::floor(number) != number || std::abs(number) > 1e9) return std::nullopt;
    return int(number);
}

// An optional text: absent, null and "NULL" give an empty text. False when the value is of another kind.
bool optionalText(const QJsonValue &value, QString &text)
{
    if (value.isUndefined() || value.isNull()) {
        text.clear();
        return true;
    }
    if (!value.isString()) return false;
    const QString trimmed = value.toString().trimmed();
    // The text is trimmed first, so surrounding spaces are neither stored nor able to hide a value
    // that NamesNothing recognises.
    text = BankRules::NamesNothing(trimmed) ? QString() : trimmed;
    return true;
}

void reportUnknownKeys(const QJsonObject &object, const QSet<QString> &known, const QString &where,
                       QStringList &problems)
{
    // Each unknown key gets its own message.
    for (const QString &key : object.keys())
        if (!known.contains(key)) problems.append(QStringLiteral("%1: unknown key \"%2\"").arg(where, key));
}

// Parses a file as a JSON object, reporting malformed text with its line.
std::optional<QJsonObject> readObject(const QString &folder, const QString &fileName, QByteArray &text,
                                      QStringList &problems)
{
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        problems.append(QStringLiteral("%1: cannot be read: %2").arg(fileName, file.errorString()));
        return std::nullopt;
    }
    // The raw bytes go back to the caller for line lookups of elements and of parse errors.
    text = file.readAll();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        // The parser's byte offset becomes a line, giving messages such as "ratio.json:7: ...".
        problems.append(QStringLiteral("%1:%2: %3")
                            .arg(fileName)
                            .arg(LineOfOffset(text, error.offset))
                            .arg(error.errorString()));
        return std::nullopt;
    }
    if (!document.isObject()) {
        problems.append(QStringLiteral("%1:1: the file must hold one JSON object").arg(fileName));
        return std::nullopt;
    }
    return document.object();
}

std::optional<SourceQuestion> readQuestion(const QJsonValue &value, int line, const QString &fileName,
                                           QStringList &problems)
{
    static const QSet<QString> known{"id",   "type",    "title",     "options", "answer",
                                     "info", "picture", "animation", "set"};
    if (!value.isObject()) {
        problems.append(QStringLiteral("%1:%2: a question must be a JSON object").arg(fileName).arg(line));
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    // Without an id the question has no name for messages, so it is rejected at once with only its
    // line; later messages name it by file and id.
    const std::optional<int> id = wholeNumber(object.value(QStringLiteral("id")));
    if (!id) {
        problems.append(
            QStringLiteral("%1:%2: question without a whole-number \"id\"").arg(fileName).arg(line));
        return std::nullopt;
    }
    const QString where = QStringLiteral("%1: question %2").arg(fileName).arg(*id);
    // Every check below still runs and reports. The question is dropped at the end if the problem
    // count grew from this mark.
    const int before = int(problems.size());
    reportUnknownKeys(object, known, where, problems);

    SourceQuestion question;
    question.id = *id;
    question.line = line;
    const QJsonValue type = object.value(QStringLiteral("type"));
    question.subType = BankRules::TypeFromName(type.toString());
    // The message quotes the type when it is a text and says "missing" for any other kind of
    // value.
    if (question.subType == 0)
        problems.append(QStringLiteral("%1: type %2 is not \"judge\", \"single\" or \"multi\"")
                            .arg(where, type.isString()
                                            ? QLatin1Char('"') + type.toString() + QLatin1Char('"')
                                            : QStringLiteral("missing")));
    const QJsonValue title = object.value(QStringLiteral("title"));
    if (!title.isString()) problems.append(where + QStringLiteral(": \"title\" missing or not a text"));
    // Values are stored even when wrong, because a question with any new message is discarded
    // anyway.
    question.title = title.toString();
    const QJsonValue answer = object.value(QStringLiteral("answer"));
    if (!answer.isString()) problems.append(where + QStringLiteral(": \"answer\" missing or not a text"));
    question.answer = answer.toString();

    // An absent options key is allowed and leaves the list empty; any other non-array is a fault.
    const QJsonValue options = object.value(QStringLiteral("options"));
    if (options.isArray()) {
        for (const QJsonValue &option : options.toArray()) {
            if (!option.isString()) problems.append(where + QStringLiteral(": every option must be a text"));
            // A non-text option is still appended, which keeps the other options in position, and
            // each bad option adds a message.
            question.options.append(option.toString());
        }
    } else if (!options.isUndefined()) {
        problems.append(where + QStringLiteral(": \"options\" must be a list of texts"));
    }
    const QJsonValue info = object.value(QStringLiteral("info"));
    // An absent or null info leaves the QString null rather than empty.
    if (info.isString())
        question.info = info.toString();
    else if (!info.isUndefined() && !info.isNull())
        problems.append(where + QStringLiteral(": \"info\" must be a text"));
    if (!optionalText(object.value(QStringLiteral("picture")), question.picture))
        problems.append(where + QStringLiteral(": \"picture\" must be a file name"));
    if (!optionalText(object.value(QStringLiteral("animation")), question.animation))
        problems.append(where + QStringLiteral(": \"animation\" must be a base name"));
    const QJsonValue set = object.value(QStringLiteral("set"));
    // An absent or null set keeps 0.
    if (!set.isUndefined() && !set.isNull()) {
        if (const std::optional<int> number = wholeNumber(set))
            question.set = *number;
        else
            problems.append(where + QStringLiteral(": \"set\" must be a whole number"));
    }
    if (problems.size() > before) return std::nullopt;
    return question;
}

std::vector<RatioRow> readRatio(const QString &folder, QStringList &problems)
{
    const QString fileName = QStringLiteral("ratio.json");
    static const QSet<QString> known{"licId", "examType", "sortID", "pdt", "xzt", "dxt"};
    std::vector<RatioRow> rows;
    QByteArray text;
    const std::optional<QJsonObject> root = readObject(folder, fileName, text, problems);
    if (!root) return rows;
    // The root object may hold only "rows".
    reportUnknownKeys(*root, {QStringLiteral("rows")}, fileName, problems);
    if (!root->value(QStringLiteral("rows")).isArray()) {
        problems.append(fileName + QStringLiteral(":1: \"rows\" missing or not a list"));
        return rows;
    }
    const QJsonArray array = root->value(QStringLiteral("rows")).toArray();
    const QList<int> lines = TopLevelArrayElementLines(text).value(QStringLiteral("rows"));
    for (qsizetype i = 0; i < array.size(); ++i) {
        const int line = i < lines.size() ? lines[i] : 1;
        const QString where = QStringLiteral("%1:%2").arg(fileName).arg(line);
        // toObject on a non-object yields an empty object, which the check below skips.
        const QJsonObject object = array[i].toObject();
        if (!array[i].isObject()) {
            problems.append(where + QStringLiteral(": a row must be a JSON object"));
            continue;
        }
        reportUnknownKeys(object, known, where, problems);
        RatioRow row;
        row.line = line;
        // A bad licId is reported, but the row is still kept when all of its numbers are present.
        row.licId = object.value(QStringLiteral("licId")).toString();
        if (!object.value(QStringLiteral("licId")).isString())
            problems.append(where + QStringLiteral(": \"licId\" missing or not a text"));
        bool complete = true;
        // Every numeric key is checked even after one fails, so a single row can report several
        // missing numbers.
        for (auto [key, target] :
             {std::pair{"examType", &row.examType}, std::pair{"sortID", &row.sortId},
              std::pair{"pdt", &row.pdt}, std::pair{"xzt", &row.xzt}, std::pair{"dxt", &row.dxt}}) {
            const std::optional<int> number = wholeNumber(object.value(QLatin1String(key)));
            if (!number) {
                problems.append(QStringLiteral("%1: \"%2\" missing or not a whole number")
                                    .arg(where, QLatin1String(key)));
                complete = false;
            } else {
                *target = *number;
            }
        }
        if (complete) rows.push_back(row);
    }
    return rows;
}

} // namespace

QStringList CategoryFileNames(const QString &folder)
{
    // Only files directly in questions/ are listed, sorted by name and prefixed with "questions/",
    // so they open relative to folder just like ratio.json.
    const QDir questions(QDir(folder).filePath(QuestionsFolder));
    QStringList names;
    for (const QString &name : questions.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        names.append(QuestionsFolder + QLatin1Char('/') + name);
    return names;
}

bool ReadCategoryFile(const QString &folder, const QString &fileName, SourceCategory &category,
                      QStringList &problems)
{
    static const QSet<QString> known{"sortID", "sortName", "subject", "questions"};
    QByteArray text;
    const std::optional<QJsonObject> root = readObject(folder, fileName, text, problems);
    if (!root) return false;
    reportUnknownKeys(*root, known, fileName, problems);
    category.fileName = fileName;
    const std::optional<int> sortId = wholeNumber(root->value(QStringLiteral("sortID")));
    const std::optional<int> subject = wholeNumber(root->value(QStringLiteral("subject")));
    if (!sortId) problems.append(fileName + QStringLiteral(": \"sortID\" missing or not a whole number"));
    if (!subject) problems.append(fileName + QStringLiteral(": \"subject\" missing or not a whole number"));
    const QJsonValue name = root->value(QStringLiteral("sortName"));
    // A missing or blank sortName is reported but does not make the file unreadable; the category
    // is then kept with an empty name.
    if (!name.isString() || name.toString().trimmed().isEmpty())
        problems.append(fileName + QStringLiteral(": \"sortName\" missing or empty"));
    const QJsonValue questions = root->value(QStringLiteral("questions"));
    if (!questions.isArray())
        problems.append(fileName + QStringLiteral(": \"questions\" missing or not a list"));
    // All three checks run before returning, so one pass reports every missing required value.
    if (!sortId || !subject || !questions.isArray()) return false;
    category.sortId = *sortId;
    category.subject = *subject;
    category.name = name.toString().trimmed();

    const QJsonArray array = questions.toArray();
    const QList<int> lines = TopLevelArrayElementLines(text).value(QStringLiteral("questions"));
    for (qsizetype i = 0; i < array.size(); ++i) {
        // Rejected questions are left out, so the category may hold fewer questions than its file.
        if (auto question = readQuestion(array[i], i < lines.size() ? lines[i] : 1, fileName, problems))
            category.questions.push_back(std::move(*question));
    }
    return true;
}

SourceBank ReadSources(const QString &folder, QStringList &problems)
{
    SourceBank bank;
    if (!QDir(folder).exists()) {
        problems.append(QStringLiteral("%1: no such folder").arg(folder));
        return bank;
    }
    bank.ratio = readRatio(folder, problems);
    const QStringList files = CategoryFileNames(folder);
    // An empty questions folder is reported, but the ratio rows already read are still returned.
    if (files.isEmpty()) problems.append(QStringLiteral("%1: no category files").arg(QuestionsFolder));
    for (const QString &fileName : files) {
        SourceCategory category;
        if (ReadCategoryFile(folder, fileName, category, problems))
            bank.categories.push_back(std::move(category));
        else
            bank.unreadableCategories.insert(QFileInfo(fileName).fileName().left(2).toInt());
    }
    return bank;
}
