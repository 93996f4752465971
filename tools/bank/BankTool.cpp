/*
 * Dispatches the drivetest-bank command line on its first argument. build, check and lint share
 * ParseCueOptions, which splits answer-cue options from path operands before each command checks
 * how many paths it got. import takes exactly two raw arguments and parses no options. Every
 * command-line mistake goes through usageError, which prints the message and the full usage text
 * to err and yields exit code 2. All other exit codes come from the command functions called here.
 */
#include "BankTool.h"

#include "BankBuilder.h"
#include "BankCheck.h"
#include "BankLint.h"
#include "CsvImport.h"

namespace
{

// %1 is filled by usage() with the answer-cue option text, so the option list and its defaults are
// written in one place only.
const char *const UsageText = R"(Usage:
  drivetest-bank build [--strict [ANSWER-CUE OPTIONS]] SOURCES_DIR OUTPUT_DIR
      Checks the question-bank sources (ratio.json, questions/*.json, pictures/*.svg, flash/*.html) and,
      when nothing is wrong, writes OUTPUT_DIR/Exam.db, renders the pictures into OUTPUT_DIR/upload/ and
      writes each animation's exam and card pages into OUTPUT_DIR/flash/. Wrong-answer marks of an
      existing Exam.db are kept. On any problem it lists them and leaves Exam.db as it was; with
      --strict an answer-cue figure above its limit is such a problem.
  drivetest-bank check EXAM_DB [ANSWER-CUE OPTIONS]
      Lists every breach of the bank's rules, one per line, then the answer-cue report and a summary of
      its content.
  drivetest-bank lint SOURCES_DIR|EXAM_DB [ANSWER-CUE OPTIONS]
      The answer-cue report alone, of the sources or of a built bank: single-choice keys that are the
      unique longest option, true/false stems with absolute words answered mostly one way, picture
      questions whose stem holds the key's text, and the keys by letter.
  drivetest-bank import CSV_FILE SOURCES_DIR
      Turns a UTF-8 CSV bank (one question per row, see bank/FORMAT.md) into questions/NN-*.json
      category files. Any bad row is reported as "line N: reason" and nothing is written.
  drivetest-bank --help
      Shows this text.

%1
Exit codes: 0 success, 1 problems found, 2 wrong command line.
)";

// The help text is built on each call, because CueOptionsUsage reads the current default limits.
QString usage() { return QString::fromUtf8(UsageText).arg(CueOptionsUsage()); }

// Returns 2 so that every caller can return its result directly as the exit code.
int usageError(const QString &message, QTextStream &err)
{
    err << "drivetest-bank: " << message << "\n\n" << usage();
    err.flush();
    return 2;
}

} // namespace

int RunBankTool(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // value(0) gives an empty string when there are no arguments, which leads to the "no command
    // given" message below.
    const QString command = arguments.value(0);
    // Counts every argument after the command, options included. Only import uses it, because
    // build, check and lint count the paths left by ParseCueOptions instead.
    const qsizetype operands = arguments.size() - 1;
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        out << usage();
        out.flush();
        return 0;
    }
    if (command == QLatin1String("build") || command == QLatin1String("check") ||
        command == QLatin1String("lint")) {
        CueOptions options;
        QStringList paths;
        QString error;
        // An unknown option or an option lacking its value is a usage error and stops the command
        // before it touches any path.
        if (!ParseCueOptions(arguments.mid(1), options, paths, error)) return usageError(error, err);
        if (command == QLatin1String("build")) {
            if (paths.size() != 2)
                return usageError(QStringLiteral("build needs SOURCES_DIR and OUTPUT_DIR"), err);
            return BuildBank(paths[0], paths[1], options, out, err);
        }
        if (command == QLatin1String("lint")) {
            if (paths.size() != 1)
                return usageError(QStringLiteral("lint needs SOURCES_DIR or EXAM_DB"), err);
            return LintBank(paths[0], options, out, err);
        }
        // Only check is left at this point in the branch.
        if (paths.size() != 1) return usageError(QStringLiteral("check needs EXAM_DB"), err);
        return CheckBank(paths[0], options, out, err);
    }
    if (command == QLatin1String("import")) {
        if (operands != 2) return usageError(QStringLiteral("import needs CSV_FILE and SOURCES_DIR"), err);
        // An argument such as --strict is not parsed here, so it counts as one of import's two
        // operands.
        return ImportCsv(arguments[1], arguments[2], out, err);
    }
    return usageError(command.isEmpty() ? QStringLiteral("no command given")
                                        : QStringLiteral("unknown command \"%1\"").arg(command),
                      err);
}
