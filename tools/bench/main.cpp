// drivetest-bench: times the trainer where a learner waits and prints one table of medians against
// references and targets. Run by hand from the README; "--quick" takes fewer repetitions.
#include "Banks.h"
#include "HistoryFigures.h"
#include "InProcess.h"
#include "RawSql.h"
#include "Startup.h"
#include "Table.h"
#include "core/AppPaths.h"
#include "core/F_ado.h"
#include "core/ProgramEntry.h"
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

void progress(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
}

auto atMost(double limit)
{
    return [limit](double, double ratio) { return ratio <= limit; };
}
auto under(double limit)
{
    return [limit](double measured, double) { return measured < limit; };
}

QString machine()
{
    QString cpu;
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : info.readAll().split('\n'))
            if (line.startsWith("model name")) {
                cpu = QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed();
                break;
            }
    }
    QString memory;
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        const QByteArray first = meminfo.readLine();
        memory = QString::number(first.simplified().split(' ').value(1).toDouble() / 1024 / 1024, 'f', 1) +
                 QStringLiteral(" GiB");
    }
    return QStringLiteral("%1 processors (nproc), %2, %3 memory, %4")
        .arg(std::thread::hardware_concurrency())
        .arg(cpu, memory, QSysInfo::prettyProductName());
}

} // namespace

namespace
{

int run(int argc, char *argv[])
{
    const bool quick = argc > 1 && QByteArray(argv[1]) == "--quick";
    const int runs = quick ? 3 : 15;
    // The in-process figures run offscreen; the start-up figures get a private X server of their own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareApplicationAttributes();
    TrainerApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    Style::Apply(app);
    Ticker::SetManualForTests(true); // the exam clock must not run out during the run
    WebView::SetPluginPathForTests(
        QStringLiteral("/nonexistent/no-animation")); // questions without animation

    QTemporaryDir temp;
    const QString trainerFolder = QDir(temp.path()).filePath(QStringLiteral("trainer"));
    const QString trainer =
        QDir(trainerFolder).filePath(QFileInfo(QStringLiteral(DRIVETEST_TRAINER)).fileName());
    Banks::CopyTrainerFolder(QFileInfo(QStringLiteral(DRIVETEST_TRAINER)).absolutePath(), trainerFolder);
    Bench::Table table;

    // (a) and (g) start-up and memory at the first window, against the bare window; the runs alternate
    // so that both see the same machine load, after one unmeasured run of each.
    {
        progress(QStringLiteral("start-up: %1 runs of each program under Xvfb").arg(runs));
        Startup::XServer server;
        const QString bare = QStringLiteral(DRIVETEST_BARE_WINDOW);
        Startup::Measure(server, bare, BareTitle, 50);
        Startup::Measure(server, trainer, MainMenuTitle, 50);
        std::vector<double> bareMs, bareMiB, mainMs, mainMiB, textMs, textMiB;
        for (int i = 0; i < runs; ++i) {
            const Startup::Sample b = Startup::Measure(server, bare, BareTitle, 300);
            const Startup::Sample m = Startup::Measure(server, trainer, MainMenuTitle, 300);
            const Startup::Sample t =
                Startup::Measure(server, bare, BareTitle, 300, QStringLiteral("--text"));
            if (b.shownMs < 0 || m.shownMs < 0 || t.shownMs < 0)
                throw std::runtime_error("a window never appeared");
            bareMs.push_back(b.shownMs);
            bareMiB.push_back(b.peakMiB);
            mainMs.push_back(m.shownMs);
            mainMiB.push_back(m.peakMiB);
            textMs.push_back(t.shownMs);
            textMiB.push_back(t.peakMiB);
        }
        table.add({QStringLiteral("start-up: process start to main menu drawn (ref.: bare Qt window)"),
                   Bench::Median(mainMs), Bench::Median(bareMs), QStringLiteral("ms"),
                   QStringLiteral("≤1.3x"), atMost(1.3)});
        table.add(
            {QStringLiteral("  information: bare window with two lines of CJK text (ref.: bare Qt window)"),
             Bench::Median(textMs),
             Bench::Median(bareMs),
             QStringLiteral("ms"),
             QString(),
             {}});
        table.add({QStringLiteral("peak memory at the main menu, VmHWM (ref.: bare Qt window)"),
                   Bench::Median(mainMiB), Bench::Median(bareMiB), QStringLiteral("MiB"),
                   QStringLiteral("≤1.3x"), atMost(1.3)});
        table.add(
            {QStringLiteral("  information: bare window with two lines of CJK text (ref.: bare Qt window)"),
             Bench::Median(textMiB),
             Bench::Median(bareMiB),
             QStringLiteral("MiB"),
             QString(),
             {}});
    }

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
    const InProcess::Exam exam = InProcess::WholeExam(quick ? 2 : 10);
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
        // What one commit costs on this disk: every step that writes pays it at least once.
        RawSql raw(bundledPath);
        table.add({QStringLiteral("  information: one small write commit on this disk (raw SQLite)"),
                   Bench::MedianMs(paperRuns, [&] { raw.run("UPDATE notes SET da=da WHERE noteId=1"); }),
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
    const auto practiceList = [](RawSql &raw) {
        return [&raw] { raw.categoryList(1, "C1", false, ") ORDER BY sort.sortID"); };
    };
    const auto browseList = [](RawSql &raw) {
        return [&raw] { raw.categoryList(1, "C1", true, ")  ORDER BY sort.sortID"); };
    };
    {
        RawSql raw(bundledPath);
        const int listRuns = quick ? 5 : 31;
        addPair(QStringLiteral("practice chooser list (Tsxlx LoadSortList), bundled bank (ref.: raw)"),
                InProcess::ChooserListMs(false, listRuns, practiceList(raw)), QString(), {});
        addPair(QStringLiteral("browse chooser list (Tlltk LoadSortList), bundled bank (ref.: raw)"),
                InProcess::ChooserListMs(true, listRuns, browseList(raw)), QString(), {});
    }

    progress(QStringLiteral("large bank: 200,000 questions in 40 categories"));
    const QString largeFolder = QDir(temp.path()).filePath(QStringLiteral("large"));
    const double made = Bench::NowMs();
    const QString largePath = Banks::MakeLarge(largeFolder, 200000, 40);
    progress(QStringLiteral("  made in %1 s").arg((Bench::NowMs() - made) / 1000, 0, 'f', 1));
    if (!connection.open(largePath)) throw std::runtime_error(connection.lastError().toStdString());
    {
        const int largeRuns = quick ? 3 : 21;
        RawSql raw(largePath);
        addPair(QStringLiteral("compose a paper, large bank, C1 Subject 1 (ref.: same SQL raw)"),
                Bench::PairedMediansMs(
                    largeRuns, [&] { InProcess::ComposePaper(connection, QStringLiteral("C1"), 1); },
                    [&] { raw.composePaper("C1", 1); }),
                QStringLiteral("≤1.5x"), atMost(1.5));
        addPair(QStringLiteral("compose a paper, large bank, A2 Subject 4 (ref.: same SQL raw)"),
                Bench::PairedMediansMs(
                    largeRuns, [&] { InProcess::ComposePaper(connection, QStringLiteral("A2"), 3); },
                    [&] { raw.composePaper("A2", 3); }),
                QStringLiteral("≤1.5x"), atMost(1.5));

        InProcess::ComposePaper(connection, QStringLiteral("C1"), 1);
        InProcess::AnswerPaper(connection);
        addPair(QStringLiteral("hand-in (counts, score, marking), large bank, 100 answered (ref.: raw)"),
                Bench::PairedMediansMs(
                    largeRuns, [&] { InProcess::HandIn(connection); }, [&] { raw.handIn(); }),
                QStringLiteral("<20 ms"), under(20));
        addPair(QStringLiteral("practice chooser list (Tsxlx LoadSortList), large bank (ref.: raw)"),
                InProcess::ChooserListMs(false, largeRuns, practiceList(raw)), QStringLiteral("<20 ms"),
                under(20));
        addPair(QStringLiteral("browse chooser list (Tlltk LoadSortList), large bank (ref.: raw)"),
                InProcess::ChooserListMs(true, largeRuns, browseList(raw)), QStringLiteral("<20 ms"),
                under(20));
        addPair(
            QStringLiteral("open a browse category, 5,000 rows through Query (ref.: raw)"),
            Bench::PairedMediansMs(
                largeRuns, [&] { InProcess::BrowseCategory(connection, 1); }, [&] { raw.browseCategory(1); }),
            QString(), {});
    }
    connection.close();

    progress(QStringLiteral("learner history: 100,000 answers and 1,000 exams kept"));
    HistoryFigures::Add(table, quick ? 5 : 41);

    std::printf("%s\nMachine: %s\nMedians; start-up %d runs of each program, Qt %s.\n",
                qPrintable(table.text()), qPrintable(machine()), runs, qVersion());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Caught here so that the X server and the temporary folder are cleaned up on the way out.
    try {
        return run(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "drivetest-bench: %s\n", error.what());
        return 1;
    }
}
