/*
 * Prints the answer-cue report for either a sources folder or a built bank file, choosing by what
 * the path is on disk. Both branches fill the same question list and category-name map, which
 * MakeCueReport then turns into text.
 */
#include "BankLint.h"

#include "SourceReader.h"

#include <QFileInfo>

namespace
{

// Writes the message to err and returns exit code 1, so callers can return its result directly.
int fail(const QString &message, QTextStream &err)
{
    err << message << '\n';
    err.flush();
    return 1;
}

} // namespace

int LintBank(const QString &path, const CueOptions &options, QTextStream &out, QTextStream &err)
{
    const QFileInfo input(path);
    std::vector<CueQuestion> questions;
    QMap<int, QString> names;
    if (input.isDir()) {
        QStringList problems;
        const SourceBank bank = ReadSources(path, problems);
        // Any problem reading the sources stops the run before the report, so no figures come from
        // a partly read folder.
        if (!problems.isEmpty())
            return fail(problems.join(QLatin1Char('\n')) +
                            QStringLiteral("\ndrivetest-bank: %1 problem(s) reading the sources, no report")
                                .arg(problems.size()),
                        err);
        questions = CueQuestionsOf(bank, path);
        for (const SourceCategory &category : bank.categories) names.insert(category.sortId, category.name);
    } else if (input.isFile()) {
        StoredBank bank;
        QString error;
        if (!ReadStoredBank(path, bank, error)) return fail(error, err);
        questions = CueQuestionsOf(bank);
        names = bank.categories;
        // Questions left out of the cue questions are counted by the difference in sizes and noted
        // on out, without changing the exit code.
        if (const qsizetype unread = qsizetype(bank.questions.size()) - qsizetype(questions.size());
            unread > 0)
            out << QStringLiteral("%1 question(s) left out: their titles do not decipher (see check).\n")
                       .arg(unread);
    } else {
        return fail(QStringLiteral("%1: no such sources folder or bank file").arg(path), err);
    }
    const CueReport report = MakeCueReport(questions, names, options);
    out << report.text;
    out.flush();
    return options.strict && report.aboveLimit > 0 ? 1 : 0;
}
