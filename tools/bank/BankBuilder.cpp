/*
 * Builds Exam.db, with its rendered pictures in upload/ and animation pages in flash/, from a
 * sources folder. BuildBank reads and checks the sources, and optionally rejects answer-cue
 * figures above their limits. It then holds the bank lock, reads the wrong-answer marks of any
 * existing bank, renders pictures and splits animations. Everything is written into a staging
 * folder, which is swapped in only when no problem has been recorded. Each failure ends in
 * reportProblems, which prints the problems and returns 1; success prints a summary and returns 0.
 */
#include "BankBuilder.h"

#include "AnimationSource.h"
#include "BankRules.h"
#include "BankStaging.h"
#include "PictureRenderer.h"
#include "SourceReader.h"
#include "SourceRules.h"

#include "core/BankLock.h"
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
#include <sqlite3.h>

namespace
{

const QString DatabaseName = QStringLiteral("Exam.db");

// Wrong-answer marks (errorSign above 0) by subId. A file with nothing to keep (none, an empty file, a file
// that is no database, a database without the marks) gives none; marks that exist but cannot be read
// (the bank locked by another program, damaged, unreadable) give false and the reason: a rebuild would
// lose them.
bool readMarks(const QString &databasePath, QHash<int, int> &marks, QString &error)
{
    const QFileInfo file(databasePath);
    // A path that is absent, and is not a dangling symlink, has no marks to keep; a dangling link
    // falls through to the not-a-file error.
    if (!file.exists() && !file.isSymLink()) return true;
    if (!file.isFile()) {
        error = QStringLiteral("is not a file");
        return false;
    }
    // An empty file counts as having nothing to keep.
    if (file.size() == 0) return true;
    Connection connection;
    if (!connection.open(databasePath)) {
        // A file that SQLite rejects as no database has nothing to keep; any other open failure
        // (for example, a locked or unreadable file) stops the rebuild.
        if (connection.lastErrorCode() == SQLITE_NOTADB) return true;
        error = connection.lastError();
        return false;
    }
    try {
        // A missing subject table (a part with no column) or a missing subId or errorSign column
        // means the bank never had marks, so there is nothing to keep.
        for (const BankSchema::MissingPart &part : BankSchema::MissingParts(connection))
            if (part.table.compare(QLatin1String("subject"), Qt::CaseInsensitive) == 0 &&
                (part.column.isEmpty() ||
                 part.column.compare(QLatin1String("subId"), Qt::CaseInsensitive) == 0 ||
                 part.column.compare(QLatin1String("errorSign"), Qt::CaseInsensitive) == 0))
                return true;
        Query query(&connection);
        query.setSql(QStringLiteral("SELECT subId, errorSign FROM subject WHERE errorSign > 0"));
        query.open();
        for (; !query.eof(); query.next())
            marks.insert(query.asInteger(QStringLiteral("subId")),
                         query.asInteger(QStringLiteral("errorSign")));
    } catch (const DatabaseError &failure) {
        // The not-a-database code can also surface only at the first query, and is treated as
        // nothing to keep.
        if (failure.code() == SQLITE_NOTADB) return true;
        error = failure.message();
        return false;
    } catch (const AppError &failure) {
        error = failure.message();
        return false;
    }
    return true;
}

// Stores an empty picture or animation name as SQL NULL.
QVariant textOrNull(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

void writeTables(Connection &connection, const SourceBank &bank, const QHash<int, int> &marks)
{
    connection.executeScript(BankSchema::createScript());
    // All rows go into one transaction; if a throw skips the COMMIT, BuildBank reports the error
    // and the staged bank is never swapped in.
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
            // Titles are trimmed and then enciphered before storage.
            query.bind(q.id).bind(category.sortId).bind(q.subType).bind(EncipherText(q.title.trimmed()));
            // Only a null info becomes NULL; an empty info stays an empty string, unlike the
            // picture and animation names.
            query.bind(q.info.isNull() ? QVariant() : QVariant(q.info));
            // Options beyond four are dropped, and missing ones are stored as NULL.
            for (qsizetype i = 0; i < 4; ++i)
                query.bind(i < q.options.size() ? QVariant(q.options[i]) : QVariant());
            query.bind(q.answer).bind(textOrNull(q.picture)).bind(textOrNull(q.animation));
            // A mark follows its question by subId, defaulting to 0, so marks survive only for ids
            // that still exist in the sources.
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
            // Each picture is rendered once, however many questions name it.
            if (question.picture.isEmpty() || pictures.contains(question.picture)) continue;
            const QString svg = PictureSourceName(question.picture);
            QString error;
            const QByteArray file =
                RenderPictureFile(QDir(sourcesFolder).filePath(svg), question.picture, error);
            // An empty render result counts as a failure, and its error is recorded against the
            // SVG source name.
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
            // A failed animation is recorded and skipped, so every problem is collected before
            // BuildBank stops.
            if (!file.open(QIODevice::ReadOnly)) {
                problems.append(QStringLiteral("%1: cannot be read: %2").arg(source, file.errorString()));
                continue;
            }
            if (!AnimationSource::Split(file.readAll(), pages, line, reason)) {
                problems.append(QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(reason));
                continue;
            }
            // A hand-drawn card page replaces the split card page; the exam page still comes from
            // the split source.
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
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no half-written file.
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
    err << QStringLiteral("drivetest-bank: %1 problem(s), Exam.db, upload/ and flash/ left as they were\n")
               .arg(problems.size());
    err.flush();
    return 1;
}

// The bank's lock, so that no trainer runs on the bank while it is rebuilt; a problem when a trainer (or
// another build) already holds it.
QString holdBank(BankLock &lock, const QString &databasePath)
{
    // Only a lock held by another process falls through, to name that holder.
    switch (lock.tryHold()) {
    case BankLock::State::Held:
        return {};
    case BankLock::State::Unavailable:
        return QStringLiteral("%1: cannot be locked for the rebuild: %2")
            .arg(BankLock::LockPathFor(databasePath), lock.problem());
    case BankLock::State::HeldElsewhere:
        break;
    }
    // The holder's name tells another build apart from a trainer.
    const QString holder = lock.holderName() == BankLock::ToolName
                               ? QStringLiteral("another drivetest-bank build")
                               : QStringLiteral("a running trainer");
    return QStringLiteral("%1: %2 (process %3) is using this bank; close it and build again")
        .arg(databasePath, holder)
        .arg(lock.holderPid());
}

// The new folder takes the permissions of the folder it replaces, as Exam.db does.
void keepPermissions(const QString &oldPath, const QString &newPath, QFileDevice::Permissions usual)
{
    const QFileInfo old(oldPath);
    // With no old file or folder, the given usual permissions are applied.
    QFile::setPermissions(newPath, old.exists() ? old.permissions() : usual);
}

} // namespace

int BuildBank(const QString &sourcesFolder, const QString &outputFolder, const CueOptions &cues,
              QTextStream &out, QTextStream &err)
{
    QStringList problems;
    const SourceBank bank = ReadSources(sourcesFolder, problems);
    CheckSources(bank, sourcesFolder, problems);
    // Problems found in reading or checking the sources stop the build before anything is written.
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

    const QDir output(outputFolder);
    // mkpath creates the output folder and its parents as needed.
    if (!output.mkpath(QStringLiteral(".")))
        return reportProblems({QStringLiteral("%1: cannot create the output folder").arg(outputFolder)}, err);
    const QString databasePath = output.filePath(DatabaseName);
    BankLock lock(databasePath);
    if (const QString problem = holdBank(lock, databasePath); !problem.isEmpty())
        return reportProblems({problem}, err);
    // Leftovers of earlier staging are removed only after the lock is held, so they cannot belong
    // to a build that is still running.
    BankStaging::RemoveLeftovers(outputFolder);
    QHash<int, int> marks;
    // Marks are read before anything is built; if they exist but cannot be read, the build stops
    // rather than losing them.
    if (QString error; !readMarks(databasePath, marks, error))
        return reportProblems({QStringLiteral("%1: the wrong-answer marks cannot be read, so the bank is not "
                                              "rebuilt: %2")
                                   .arg(databasePath, error)},
                              err);

    const QMap<QString, QByteArray> pictures = renderPictures(bank, sourcesFolder, problems);
    const QMap<QString, AnimationSource::Pages> animations = animationPages(bank, sourcesFolder, problems);
    // Picture and animation problems are checked together, so that both are reported in one run.
    if (!problems.isEmpty()) return reportProblems(problems, err);

    // Everything is written into the staging folder first; the old bank stays in place until the swap.
    BankStaging staging(outputFolder);
    if (!staging.isValid())
        return reportProblems({QStringLiteral("%1: cannot create a staging folder: %2")
                                   .arg(outputFolder, staging.errorString())},
                              err);
    const QString stagedBank = staging.path(DatabaseName);
    try {
        Connection connection;
        // CreateIfMissing makes a new database file in the staging folder.
        if (!connection.open(stagedBank, Connection::Mode::CreateIfMissing))
            throw DatabaseError(connection.lastError());
        writeTables(connection, bank, marks);
    } catch (const AppError &error) {
        return reportProblems({QStringLiteral("%1: %2").arg(databasePath, error.message())}, err);
    }
    // These permissions equal 0644 for the bank file; the folder variant below adds execute bits,
    // giving 0755.
    const auto usual =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    keepPermissions(databasePath, stagedBank, usual);
    const auto usualFolder = usual | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    keepPermissions(output.filePath(QStringLiteral("upload")), staging.path(QStringLiteral("upload")),
                    usualFolder);
    keepPermissions(output.filePath(QStringLiteral("flash")), staging.path(QStringLiteral("flash")),
                    usualFolder);

    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture)
        writeFile(staging.path(QStringLiteral("upload/") + picture.key()), picture.value(), problems);
    for (auto animation = animations.cbegin(); animation != animations.cend(); ++animation) {
        // names[1] is the exam page.
        const QStringList names = BankRules::AnimationPages(animation.key()); // card page first
        writeFile(staging.path(QStringLiteral("flash/") + names[0]), animation->cardPage, problems);
        writeFile(staging.path(QStringLiteral("flash/") + names[1]), animation->examPage, problems);
    }
    // Staging paths in messages are rewritten to their places in the output folder.
    for (QString &problem : problems) problem = staging.asInOutput(problem);
    if (!problems.isEmpty()) return reportProblems(problems, err);

    // The swap is the only step that replaces the old bank.
    if (QString error; !staging.swapIn(error)) return reportProblems({error}, err);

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
