#include "BankBuilder.h"

#include "AnimationSource.h"
#include "BankRules.h"
#include "PictureRenderer.h"
#include "SourceReader.h"
#include "SourceRules.h"

#include "core/BankSchema.h"
#include "core/Connection.h"
#include "core/Errors.h"
#include "core/Query.h"
#include "core/StrEncDec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSaveFile>
#include <QTemporaryFile>
#include <filesystem>

namespace
{

const QString DatabaseName = QStringLiteral("Exam.db");

// Wrong-answer marks (errorSign above 0) by subId; none when there is no readable old bank.
QHash<int, int> readMarks(const QString &databasePath)
{
    QHash<int, int> marks;
    if (!QFileInfo(databasePath).isFile()) return marks;
    Connection connection;
    if (!connection.open(databasePath)) return marks;
    try {
        Query query(&connection);
        query.setSql(QStringLiteral("SELECT subId, errorSign FROM subject WHERE errorSign > 0"));
        query.open();
        for (; !query.eof(); query.next())
            marks.insert(query.asInteger(QStringLiteral("subId")),
                         query.asInteger(QStringLiteral("errorSign")));
    } catch (const AppError &) {
        marks.clear(); // not a bank of ours: nothing to keep
    }
    return marks;
}

QVariant textOrNull(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

void writeTables(Connection &connection, const SourceBank &bank, const QHash<int, int> &marks)
{
    connection.executeScript(BankSchema::createScript());
    connection.executeScript(QStringLiteral("BEGIN"));
    Query query(&connection);
    for (const SourceCategory &category : bank.categories) {
        query.setSql(QStringLiteral("INSERT INTO sort (sortID, sortName) VALUES (?, ?)"));
        query.bind(category.sortId).bind(category.name).execute();
        for (const SourceQuestion &q : category.questions) {
            query.setSql(QStringLiteral("INSERT INTO subject (subId, sortid, subType, subTitle, info, OptA, "
                                        "OptB, OptC, OptD, answer, subpic,"
                                        " dhlj, subflash, examType, errorSign, sybz) VALUES (?, ?, ?, ?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?)"));
            query.bind(q.id).bind(category.sortId).bind(q.subType).bind(EncipherText(q.title.trimmed()));
            query.bind(q.info.isNull() ? QVariant() : QVariant(q.info));
            for (qsizetype i = 0; i < 4; ++i)
                query.bind(i < q.options.size() ? QVariant(q.options[i]) : QVariant());
            query.bind(q.answer).bind(textOrNull(q.picture)).bind(textOrNull(q.animation));
            query.bind(BankRules::QuestionExamType(category.subject)).bind(marks.value(q.id, 0)).bind(q.set);
            query.execute();
        }
    }
    for (const RatioRow &row : bank.ratio) {
        query.setSql(QStringLiteral(
            "INSERT INTO ratio (licId, examType, sortID, pdt, xzt, dxt) VALUES (?, ?, ?, ?, ?, ?)"));
        query.bind(row.licId)
            .bind(row.examType)
            .bind(row.sortId)
            .bind(row.pdt)
            .bind(row.xzt)
            .bind(row.dxt)
            .execute();
    }
    connection.executeScript(QStringLiteral("COMMIT"));
}

// Every picture the questions name, rendered: file name in upload/ -> file content.
QMap<QString, QByteArray> renderPictures(const SourceBank &bank, const QString &sourcesFolder,
                                         QStringList &problems)
{
    QMap<QString, QByteArray> pictures;
    for (const SourceCategory &category : bank.categories)
        for (const SourceQuestion &question : category.questions) {
            if (question.picture.isEmpty() || pictures.contains(question.picture)) continue;
            const QString svg = PictureSourceName(question.picture);
            QString error;
            const QByteArray file =
                RenderPictureFile(QDir(sourcesFolder).filePath(svg), question.picture, error);
            if (file.isEmpty())
                problems.append(QStringLiteral("%1: %2").arg(svg, error));
            else
                pictures.insert(question.picture, file);
        }
    return pictures;
}

// Every animation the questions name, split into its exam and card pages: base name -> pages. A card page
// drawn by hand (flash/NAMEx.html in the sources) is taken as it is.
QMap<QString, AnimationSource::Pages> animationPages(const SourceBank &bank, const QString &sourcesFolder,
                                                     QStringList &problems)
{
    QMap<QString, AnimationSource::Pages> animations;
    const QDir sources(sourcesFolder);
    for (const SourceCategory &category : bank.categories)
        for (const SourceQuestion &question : category.questions) {
            if (question.animation.isEmpty() || animations.contains(question.animation)) continue;
            const QString source = AnimationSourceName(question.animation);
            QFile file(sources.filePath(source));
            AnimationSource::Pages pages;
            int line = 0;
            QString reason;
            if (!file.open(QIODevice::ReadOnly)) {
                problems.append(QStringLiteral("%1: cannot be read: %2").arg(source, file.errorString()));
                continue;
            }
            if (!AnimationSource::Split(file.readAll(), pages, line, reason)) {
                problems.append(QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(reason));
                continue;
            }
            QFile handDrawn(sources.filePath(QStringLiteral("flash/%1x.html").arg(question.animation)));
            if (handDrawn.exists()) {
                if (!handDrawn.open(QIODevice::ReadOnly)) {
                    problems.append(QStringLiteral("%1: cannot be read: %2")
                                        .arg(handDrawn.fileName(), handDrawn.errorString()));
                    continue;
                }
                pages.cardPage = handDrawn.readAll();
            }
            animations.insert(question.animation, pages);
        }
    return animations;
}

void writeFile(const QString &path, const QByteArray &content, QStringList &problems)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        problems.append(QStringLiteral("%1: cannot be written: %2").arg(path, file.errorString()));
}

int questionCount(const SourceBank &bank)
{
    int count = 0;
    for (const SourceCategory &category : bank.categories) count += int(category.questions.size());
    return count;
}

int reportProblems(const QStringList &problems, QTextStream &err)
{
    for (const QString &problem : problems) err << problem << '\n';
    err << QStringLiteral("drivetest-bank: %1 problem(s), Exam.db left as it was\n").arg(problems.size());
    err.flush();
    return 1;
}

} // namespace

int BuildBank(const QString &sourcesFolder, const QString &outputFolder, const CueOptions &cues,
              QTextStream &out, QTextStream &err)
{
    QStringList problems;
    const SourceBank bank = ReadSources(sourcesFolder, problems);
    CheckSources(bank, sourcesFolder, problems);
    if (!problems.isEmpty()) return reportProblems(problems, err);
    if (cues.strict) {
        QMap<int, QString> names;
        for (const SourceCategory &category : bank.categories) names.insert(category.sortId, category.name);
        const CueReport report = MakeCueReport(CueQuestionsOf(bank, sourcesFolder), names, cues);
        if (report.aboveLimit > 0) {
            err << report.text << '\n';
            return reportProblems(
                {QStringLiteral("%1: %2 answer-cue figure(s) above their limits (the report above)")
                     .arg(sourcesFolder)
                     .arg(report.aboveLimit)},
                err);
        }
    }
    const QMap<QString, QByteArray> pictures = renderPictures(bank, sourcesFolder, problems);
    const QMap<QString, AnimationSource::Pages> animations = animationPages(bank, sourcesFolder, problems);
    if (!problems.isEmpty()) return reportProblems(problems, err);

    const QDir output(outputFolder);
    if (!output.mkpath(QStringLiteral("upload")) || !output.mkpath(QStringLiteral("flash")))
        return reportProblems({QStringLiteral("%1: cannot create the output folders").arg(outputFolder)},
                              err);
    const QString databasePath = output.filePath(DatabaseName);
    const QHash<int, int> marks = readMarks(databasePath);

    // The new bank is complete before it replaces the old one, so a failure leaves the old one in place.
    QTemporaryFile temporary(output.filePath(QStringLiteral(".Exam.db.XXXXXX")));
    if (!temporary.open())
        return reportProblems({QStringLiteral("%1: cannot create a temporary file: %2")
                                   .arg(outputFolder, temporary.errorString())},
                              err);
    temporary.close();
    // A temporary file is private to its owner; the bank keeps the old file's permissions, or the usual ones.
    const QFileInfo oldBank(databasePath);
    temporary.setPermissions(oldBank.isFile() ? oldBank.permissions()
                                              : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    try {
        Connection connection;
        if (!connection.open(temporary.fileName())) throw DatabaseError(connection.lastError());
        writeTables(connection, bank, marks);
    } catch (const AppError &error) {
        return reportProblems({QStringLiteral("%1: %2").arg(databasePath, error.message())}, err);
    }

    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture)
        writeFile(output.filePath(QStringLiteral("upload/") + picture.key()), picture.value(), problems);
    for (auto animation = animations.cbegin(); animation != animations.cend(); ++animation) {
        const QStringList names = BankRules::AnimationPages(animation.key()); // card page first
        writeFile(output.filePath(QStringLiteral("flash/") + names[0]), animation->cardPage, problems);
        writeFile(output.filePath(QStringLiteral("flash/") + names[1]), animation->examPage, problems);
    }
    if (!problems.isEmpty()) return reportProblems(problems, err);

    std::error_code renameError;
    std::filesystem::rename(temporary.fileName().toStdString(), databasePath.toStdString(), renameError);
    if (renameError)
        return reportProblems({QStringLiteral("%1: cannot be replaced: %2")
                                   .arg(databasePath, QString::fromStdString(renameError.message()))},
                              err);
    temporary.setAutoRemove(false);

    int carried = 0;
    for (const SourceCategory &category : bank.categories)
        for (const SourceQuestion &question : category.questions) carried += marks.value(question.id, 0) > 0;
    out << QStringLiteral(
               "%1: %2 questions in %3 categories, %4 pictures, %5 animations, %6 wrong-answer marks kept\n")
               .arg(databasePath)
               .arg(questionCount(bank))
               .arg(bank.categories.size())
               .arg(pictures.size())
               .arg(animations.size())
               .arg(carried);
    out.flush();
    return 0;
}
