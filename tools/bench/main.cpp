// drivetest-bench: times the trainer where a learner waits and prints one table of medians against
// references and targets. Run by hand from the README; "--quick" takes fewer repetitions, "--large"
// adds the figures of a 1,000,000-question bank beside those of the 200,000-question one, "--startup"
// measures start-up alone.
#include "Animation.h"
#include "Banks.h"
#include "HistoryFigures.h"
#include "InProcess.h"
#include "ListFigures.h"
#include "ProgressWindow.h"
#include "RawSql.h"
#include "SchoolFigures.h"
#include "Search.h"
#include "Startup.h"
#include "Table.h"
#include "TeacherList.h"
#include "browse/BrowseRoutes.h"
#include "core/AppPaths.h"
#include "core/F_ado.h"
#include "core/Plugins.h"
#include "core/ProgramEntry.h"
#include "exam/ExamRoutes.h"
#include "practice/PracticeRoutes.h"
#include "review/ReviewRoutes.h"
#include "ui/ErrorReport.h"
#include "ui/Style.h"
#include "ui/Ticker.h"
#include "ui/WebView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <thread>

namespace
{

using Bench::Row;

const QString MainMenuTitle = QStringLiteral("机动车驾驶人理论考试模拟系统");
const QString BareTitle = QStringLiteral("drivetest bare window");

// Progress goes to stderr and is flushed at once, so it shows while the run is going; stdout gets
// only the finished table, printed at the end.
void progress(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
}

// Builds the check for a ratio target: it ignores the first argument and holds when the second,
// named ratio, is at most limit. For example, atMost(1.5) accepts 1.5 and rejects 1.51.
auto atMost(double limit)
{
    return [limit](double, double ratio) { return ratio <= limit; };
}
// Builds the check for an absolute target: it ignores the ratio and holds when the measured value
// is strictly below limit. For example, under(20) rejects exactly 20 ms.
auto under(double limit)
{
    return [limit](double measured, double) { return measured < limit; };
}

// Builds the "Machine:" line at the foot of the table from /proc. If a file can't be opened, its
// part stays empty.
QString machine()
{
    QString cpu;
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : info.readAll().split('\n'))
            if (line.startsWith("model name")) {
                // Keeps only the text after the first colon. With no colon, indexOf gives -1, so
                // mid(0) keeps the whole line.
                cpu = QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed();
                break;
            }
    }
    QString memory;
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        const QByteArray first = meminfo.readLine();
        // The first line of /proc/meminfo is read as "MemTotal: <n> kB", and the second field is
        // divided twice by 1024. For example, 16384000 kB gives 15.625, printed as "15.6 GiB". A
        // missing field gives "0.0 GiB".
        memory = QString::number(first.simplified().split(' ').value(1).toDouble() / 1024 / 1024, 'f', 1) +
                 QStringLiteral(" GiB");
    }
    // hardware_concurrency may be 0 where the standard library can't tell the count.
    return QStringLiteral("%1 processors (nproc), %2, %3 memory, %4")
        .arg(std::thread::hardware_concurrency())
        .arg(cpu, memory, QSysInfo::prettyProductName());
}

// The offscreen platform warns about every window that asks for what only a window system does; those
// lines would bury the progress lines.
QtMessageHandler defaultHandler = nullptr;

// QtMessageHandler is a plain function pointer, so the lambda can't capture anything. The previous
// handler is kept in a global instead, and every message that isn't filtered is passed on to it.
// This runs before the application is built, so warnings from its construction are filtered too.
void quietOffscreenWarnings()
{
    defaultHandler =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
                return;
            defaultHandler(type, context, message);
        });
}

} // namespace

namespace
{

// The reference for the practice chooser list: one raw category query per call. The lambda holds
// raw by reference, so the RawSql must outlive every call that ChooserListMs makes.
auto practiceList(RawSql &raw)
{
    return [&raw] { raw.categoryList(1, "C1", ") ORDER BY sort.sortID"); };
}

// The browse reference differs from the practice one only in the extra space before ORDER BY in
// the suffix it passes.
auto browseList(RawSql &raw)
{
    return [&raw] { raw.categoryList(1, "C1", ")  ORDER BY sort.sortID"); };
}

// The figures of a generated bank of `questions` questions in 40 categories; targets only where
// withTargets (the 200,000-question bank), the larger bank is there to show how the figures grow.
void largeBank(Bench::Table &table, Connection &connection, const QString &folder, int questions, bool quick,
               bool withTargets)
{
    // Integer division picks the label: 200000 gives "200k" and 1000000 gives "1M".
    const QString label = questions >= 1000000 ? QStringLiteral("%1M").arg(questions / 1000000)
                                               : QStringLiteral("%1k").arg(questions / 1000);
    progress(QStringLiteral("large bank: %1 questions in 40 categories").arg(questions));
    const double made = Bench::NowMs();
    // The bank is generated fresh in folder on each call, and its time to build is reported as
    // progress only, not as a table row.
    const QString path = Banks::MakeLarge(folder, questions, 40);
    progress(QStringLiteral("  made in %1 s").arg((Bench::NowMs() - made) / 1000, 0, 'f', 1));
    // The error text of a failed open becomes the exception that main prints before it returns 1.
    if (!connection.open(path)) throw std::runtime_error(connection.lastError().toStdString());
    const int runs = quick ? 3 : 21;
    // Without targets, the text is empty and the function is empty, so the row is kept as
    // information only.
    const auto target = [withTargets](const QString &text, std::function<bool(double, double)> holds) {
        return withTargets ? std::pair{text, std::move(holds)}
                           : std::pair{QString(), std::function<bool(double, double)>()};
    };
    // Each figure gets the bank label appended, so the 200k and 1M rows stay apart in the one
    // table.
    const auto addPair = [&](const QString &figure, Bench::Pair pair,
                             std::pair<QString, std::function<bool(double, double)>> goal) {
        table.add({figure + QStringLiteral(", ") + label, pair.measured, pair.reference, QStringLiteral("ms"),
                   goal.first, std::move(goal.second)});
    };
    {
        // raw lives only in this block, so its use of the bank file ends before ListFigures runs,
        // the connection is closed and the file is removed.
        RawSql raw(path);
        addPair(QStringLiteral("compose a paper, C1 Subject 1 (ref.: same SQL raw)"),
                Bench::PairedMediansMs(
                    runs, [&] { InProcess::ComposePaper(connection, QStringLiteral("C1"), 1); },
                    [&] { raw.composePaper("C1", 1); }),
                target(QStringLiteral("≤1.5x"), atMost(1.5)));
        addPair(QStringLiteral("compose a paper, A2 Subject 4 (ref.: same SQL raw)"),
                Bench::PairedMediansMs(
                    runs, [&] { InProcess::ComposePaper(connection, QStringLiteral("A2"), 3); },
                    [&] { raw.composePaper("A2", 3); }),
                target(QStringLiteral("≤1.5x"), atMost(1.5)));
        // A paper is composed and answered once before hand-in is timed. Every timed HandIn then
        // works on that same answered paper.
        InProcess::ComposePaper(connection, QStringLiteral("C1"), 1);
        InProcess::AnswerPaper(connection);
        addPair(QStringLiteral("hand-in (counts, score, marking), 100 answered (ref.: raw)"),
                Bench::PairedMediansMs(
                    runs, [&] { InProcess::HandIn(connection); }, [&] { raw.handIn(); }),
                target(QStringLiteral("<20 ms"), under(20)));
        addPair(QStringLiteral("practice chooser list (Tsxlx LoadSortList) (ref.: raw)"),
                InProcess::ChooserListMs(false, runs, practiceList(raw)),
                target(QStringLiteral("<30 ms"), under(30)));
        addPair(QStringLiteral("browse chooser list (Tlltk LoadSortList) (ref.: raw)"),
                InProcess::ChooserListMs(true, runs, browseList(raw)),
                target(QStringLiteral("<30 ms"), under(30)));
    }
    ListFigures::Add(table, connection, {label, quick ? 3 : 11, withTargets});
    // Closed before SearchBench::AddBank, which is given only the path, and before the file is
    // deleted.
    connection.close();
    SearchBench::AddBank(table, label, path, runs, withTargets);
    QFile::remove(path); // a million questions take half a gigabyte
}

} // namespace

namespace
{

// Runs every stage in a fixed order and adds its rows to one table. An exception from any stage
// ends the run in main.
int run(int argc, char *argv[])
{
    QStringList arguments;
    // argv[0] is skipped, so arguments.value(0) is the first real option.
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const bool quick = arguments.contains(QStringLiteral("--quick"));
    const bool large = arguments.contains(QStringLiteral("--large"));
    const bool startupOnly = arguments.contains(QStringLiteral("--startup"));
    // Only the start-up loop uses runs. The later stages take their own counts, each also reduced
    // by --quick.
    const int runs = quick ? 3 : 15;
    // The in-process figures run offscreen; the start-up figures get a private X server of their own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    quietOffscreenWarnings();
    PrepareApplicationAttributes();
    TrainerApplication app(argc, argv);
    // Without this, the application would quit when the last measured window closed.
    app.setQuitOnLastWindowClosed(false);
    Style::Apply(app);
    // The probe mode is checked only as the first argument, with the second handed on, and before
    // any routes are registered. Animation::Measure is later given this program's own path.
    if (arguments.value(0) == QStringLiteral("--animation")) return Animation::RunProbe(arguments.value(1));
    RegisterExamRoutes();
    RegisterBrowseRoutes();
    RegisterReviewRoutes();
    RegisterPracticeRoutes();
    Ticker::SetManualForTests(true); // the exam clock must not run out during the run
    // DRIVETEST_TRAINER is a path fixed at build time. Plugins come from the folder of that
    // trainer.
    Plugins::SetFolderForTests(QFileInfo(QStringLiteral(DRIVETEST_TRAINER)).absolutePath());
    WebView::SetPluginPathForTests(
        QStringLiteral("/nonexistent/no-animation")); // questions without animation

    // Everything the bench writes goes under temp, which QTemporaryDir deletes when run returns or
    // unwinds.
    QTemporaryDir temp;
    const QString trainerFolder = QDir(temp.path()).filePath(QStringLiteral("trainer"));
    const QString trainer =
        QDir(trainerFolder).filePath(QFileInfo(QStringLiteral(DRIVETEST_TRAINER)).fileName());
    // The trainer is started from this copy, and later AppPaths points at it, so writes such as
    // the commit figure change only the copy.
    Banks::CopyTrainerFolder(QFileInfo(QStringLiteral(DRIVETEST_TRAINER)).absolutePath(), trainerFolder);
    Bench::Table table;

    // (a) and (g) start-up and memory at the first window, against the bare window; the runs alternate
    // so that both see the same machine load, after one unmeasured run of each.
    {
        progress(QStringLiteral("start-up: %1 runs of each program under Xvfb").arg(runs));
        Startup::XServer server;
        const QString bare = QStringLiteral(DRIVETEST_BARE_WINDOW);
        // An unmeasured run of the bare window, before the trainer's warm-up run below.
        Startup::Measure(server, bare, BareTitle, 50);
        // The trainer's start picture is kept in a cache of the bench's own: the unmeasured run, open long
        // enough for the trainer to take it (half a second), leaves it, and the measured runs find it. The
        // live runs start with an empty cache each, as at a first start.
        const QString keptCache = QDir(temp.path()).filePath(QStringLiteral("cache"));
        Startup::Measure(server, trainer, MainMenuTitle, 1500, QString(), keptCache);
        // One vector per program and figure. Each is reduced to its median in addRows.
        std::vector<double> bareMs, bareMiB, mainMs, mainMiB, textMs, textMiB, liveMs, liveMiB;
        for (int i = 0; i < runs; ++i) {
            const Startup::Sample b = Startup::Measure(server, bare, BareTitle, 300);
            const Startup::Sample m =
                Startup::Measure(server, trainer, MainMenuTitle, 300, QString(), keptCache);
            const Startup::Sample t =
                Startup::Measure(server, bare, BareTitle, 300, QStringLiteral("--text"));
            // A new empty cache is made for each live run and deleted at the end of the iteration,
            // so no live run finds a start picture.
            const QTemporaryDir emptyCache;
            const Startup::Sample l =
                Startup::Measure(server, trainer, MainMenuTitle, 300, QString(), emptyCache.path());
            // A negative shownMs marks a window that never appeared. One failure in any of the
            // four programs aborts the whole bench.
            if (b.shownMs < 0 || m.shownMs < 0 || t.shownMs < 0 || l.shownMs < 0)
                throw std::runtime_error("a window never appeared");
            bareMs.push_back(b.shownMs);
            bareMiB.push_back(b.peakMiB);
            mainMs.push_back(m.shownMs);
            mainMiB.push_back(m.peakMiB);
            textMs.push_back(t.shownMs);
            textMiB.push_back(t.peakMiB);
            liveMs.push_back(l.shownMs);
            liveMiB.push_back(l.peakMiB);
        }
        // The floor for a Chinese window is the bare window that draws two lines of CJK text.
        const QString floor = QStringLiteral("bare window with two lines of CJK text");
        // Adds three rows per unit. The trainer with its kept cache is compared against the CJK
        // text window with a 1.1x target. The live first start is compared against that same
        // window. The CJK window is compared against the plain bare window. The last two rows
        // carry no target.
        const auto addRows = [&](const QString &figure, const QString &unit, const std::vector<double> &main,
                                 const std::vector<double> &live, const std::vector<double> &text,
                                 const std::vector<double> &plain) {
            table.add({QStringLiteral("%1 (ref.: %2)").arg(figure, floor), Bench::Median(main),
                       Bench::Median(text), unit, QStringLiteral("≤1.1x"), atMost(1.1)});
            table.add({QStringLiteral("  information: first start, menu drawn live without a kept start "
                                      "picture (ref.: %1)")
                           .arg(floor),
                       Bench::Median(live),
                       Bench::Median(text),
                       unit,
                       QString(),
                       {}});
            table.add({QStringLiteral("  information: %1 (ref.: bare Qt window)").arg(floor),
                       Bench::Median(text),
                       Bench::Median(plain),
                       unit,
                       QString(),
                       {}});
        };
        addRows(QStringLiteral("start-up: process start to main menu drawn"), QStringLiteral("ms"), mainMs,
                liveMs, textMs, bareMs);
        addRows(QStringLiteral("peak memory at the main menu, VmHWM"), QStringLiteral("MiB"), mainMiB,
                liveMiB, textMiB, bareMiB);
    }

    // The start-up-only output has no machine line and no footer.
    if (startupOnly) {
        std::printf("%s\n", qPrintable(table.text()));
        return 0;
    }

    // This must come before Tado is built and DatabasePath is read, so that both use the copied
    // trainer folder rather than the built one.
    AppPaths::SetProgramFolderForTests(trainerFolder);
    Tado ado;
    Connection &connection = ado.UniConn;
    const QString bundledPath = AppPaths::DatabasePath();
    const int paperRuns = quick ? 5 : 41;

    progress(QStringLiteral("bundled bank: paper, exam window, hand-in, choosers"));
    const auto addPair = [&](const QString &figure, Bench::Pair pair, const QString &target,
                             std::function<bool(double, double)> holds) {
        table.add({figure, pair.measured, pair.reference, QStringLiteral("ms"), target, std::move(holds)});
    };
    {
        RawSql raw(bundledPath);
        addPair(QStringLiteral("compose a paper, bundled bank, C1 Subject 1 (ref.: same SQL raw)"),
                Bench::PairedMediansMs(
                    paperRuns, [&] { InProcess::ComposePaper(connection, QStringLiteral("C1"), 1); },
                    [&] { raw.composePaper("C1", 1); }),
                QStringLiteral("≤1.5x"), atMost(1.5));
    }
    // Two or ten whole exams. The returned struct carries every figure of the rows below.
    const InProcess::Exam exam = InProcess::WholeExam(quick ? 2 : 10);
    // A reference of -1 marks a row that has no reference figure.
    table.add({QStringLiteral("show a question: Tmnks::ShowSubject, no animation (per question)"),
               exam.questionMs, -1, QStringLiteral("ms"), QStringLiteral("<1 ms"), under(1)});
    table.add({QStringLiteral("  the same with the exam window repainted (information)"),
               exam.questionPaintedMs,
               -1,
               QStringLiteral("ms"),
               QString(),
               {}});
    table.add({QStringLiteral("full repaint of the 100-question answer sheet, marking on"), exam.sheetMs, -1,
               QStringLiteral("ms"), QStringLiteral("<2 ms"), under(2)});
    table.add({QStringLiteral("hand-in (counts, score, marking), bundled bank"),
               exam.handInMs,
               -1,
               QStringLiteral("ms"),
               QString(),
               {}});
    {
        // What one commit costs on this disk: every step that writes pays it at least once. The answer
        // changes each time: SQLite skips writing a row that stays the same.
        RawSql raw(bundledPath);
        table.add({QStringLiteral("  information: one small write commit on this disk (raw SQLite)"),
                   Bench::MedianMs(paperRuns,
                                   [&] {
                                       // Each call flips da between 'A' and 'B', so every run
                                       // really writes and commits.
                                       raw.run("UPDATE notes SET da=CASE da WHEN 'A' THEN 'B' ELSE 'A' END"
                                               " WHERE noteId=1");
                                   }),
                   -1,
                   QStringLiteral("ms"),
                   QString(),
                   {}});
    }
    table.add({QStringLiteral("peak memory after a whole exam (this process, offscreen)"),
               exam.peakMiB,
               -1,
               QStringLiteral("MiB"),
               QString(),
               {}});
    {
        RawSql raw(bundledPath);
        const int listRuns = quick ? 5 : 31;
        addPair(QStringLiteral("practice chooser list (Tsxlx LoadSortList), bundled bank (ref.: raw)"),
                InProcess::ChooserListMs(false, listRuns, practiceList(raw)), QString(), {});
        addPair(QStringLiteral("browse chooser list (Tlltk LoadSortList), bundled bank (ref.: raw)"),
                InProcess::ChooserListMs(true, listRuns, browseList(raw)), QString(), {});
    }

    progress(QStringLiteral("bundled bank: progress window"));
    // The progress-window and teacher-list figures each get their own subfolder under temp.
    ProgressWindow::AddFigures(table, QDir(temp.path()).filePath(QStringLiteral("learner")), quick ? 3 : 11);
    TeacherList::AddFigures(table, QDir(temp.path()).filePath(QStringLiteral("teacher")), quick ? 3 : 11);

    {
        // With animations on: a child process with the web engine, its helpers counted apart.
        progress(QStringLiteral("animation: the exam window with the web engine, 3 runs"));
        std::vector<double> shown, peak, helpers;
        int helperCount = 0;
        // Always three runs, --quick or not. helperCount keeps the count from the last sample.
        for (int i = 0; i < 3; ++i) {
            const Animation::Sample sample =
                Animation::Measure(QCoreApplication::applicationFilePath(), trainerFolder);
            if (sample.shownMs < 0) throw std::runtime_error("the animation probe failed");
            shown.push_back(sample.shownMs);
            peak.push_back(sample.peakMiB);
            helpers.push_back(sample.helpersMiB);
            helperCount = sample.helpers;
        }
        const auto information = [&](const QString &figure, double value, const QString &unit) {
            table.add({figure, value, -1, unit, QString(), {}});
        };
        information(QStringLiteral("exam window, first question with an animation until its page has loaded"),
                    Bench::Median(shown), QStringLiteral("ms"));
        information(QStringLiteral("  peak memory of the trainer process with the web engine (VmHWM)"),
                    Bench::Median(peak), QStringLiteral("MiB"));
        information(QStringLiteral("  the engine's %1 helper processes together (VmRSS)").arg(helperCount),
                    Bench::Median(helpers), QStringLiteral("MiB"));
    }
    // The bundled bank's search figures keep their targets.
    SearchBench::AddBank(table, QStringLiteral("bundled bank"), bundledPath, quick ? 5 : 21, true);

    // The 200k bank always runs, with targets. The 1M bank runs only with --large, in its own
    // folder and without targets.
    largeBank(table, connection, QDir(temp.path()).filePath(QStringLiteral("large")), 200000, quick, true);
    if (large)
        largeBank(table, connection, QDir(temp.path()).filePath(QStringLiteral("million")), 1000000, quick,
                  false);

    progress(QStringLiteral("learner history: 100,000 answers and 1,000 exams kept"));
    HistoryFigures::Add(table, quick ? 5 : 41);
    SchoolFigures::Add(table, quick ? 5 : 41);

    // The footer names the start-up run count. The other stages' counts are not printed.
    std::printf("%s\nMachine: %s\nMedians; start-up %d runs of each program, Qt %s.\n",
                qPrintable(table.text()), qPrintable(machine()), runs, qVersion());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Caught here so that the X server and the temporary folder are cleaned up on the way out.
    try {
        // Exceptions end here with exit status 1 after the message, so the objects in run are
        // destroyed on the way out.
        return run(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "drivetest-bench: %s\n", error.what());
        return 1;
    }
}
