/*
 * Measures the exam window while it shows an animated question. The probe side runs in a child
 * process and prints its figures; the parent side starts that child and parses them. RunProbe
 * points the trainer's paths at the given folder and composes papers until one holds an animated
 * question. It shows that question in Tmnks, waits for the web page to finish loading and lets it
 * play for a moment. It then sums the resident memory of every descendant process found under
 * /proc. Measure reads back one line of four numbers, and a timeout, a non-zero exit or a
 * malformed line leaves the default Sample.
 */
#include "Animation.h"

#include "InProcess.h"
#include "Table.h"
#include "core/AppPaths.h"
#include "core/Codes.h"
#include "core/F_ado.h"
#include "core/Query.h"
#include "exam/F_mnks.h"
#include "ui/Ticker.h"
#include "ui/WebView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <unistd.h>

namespace
{

// The parent of a process, from /proc/PID/stat (the field after the command in brackets).
long parentOf(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // The command name may hold spaces or brackets, so the last ')' is searched for. The +4 steps
    // over the space, the one-letter state and the next space: "123 (a b) S 45 ..." gives 45. An
    // unreadable file gives -1.
    return text.mid(text.lastIndexOf(')') + 4).split(' ').value(0).toLong();
}

double residentMiB(const QString &pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    static const QRegularExpression line(QStringLiteral("^VmRSS:\\s*(\\d+)\\s*kB"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    // VmRSS is given in kB, so 2048 kB gives 2.0 MiB. A process without that line, or one that has
    // gone in the meantime, counts as 0.
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0;
}

// Every descendant of this process (the engine's zygote starts the renderers).
std::pair<double, int> helperMemory()
{
    // Maps each parent pid to its child pids, built in one pass over the numeric /proc entries. A
    // process whose stat cannot be read is filed under -1 and is never reached by the walk.
    std::map<long, std::vector<QString>> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        entry.toLong(&isPid);
        if (isPid) children[parentOf(entry)].push_back(entry);
    }
    double total = 0;
    int count = 0;
    // Depth-first walk starting from this process; only its descendants are summed and counted,
    // never the process itself.
    std::vector<long> pending{long(getpid())};
    while (!pending.empty()) {
        const long parent = pending.back();
        pending.pop_back();
        for (const QString &child : children[parent]) {
            total += residentMiB(child);
            ++count;
            pending.push_back(child.toLong());
        }
    }
    return {total, count};
}

} // namespace

int Animation::RunProbe(const QString &trainerFolder)
{
    // The test hooks are set first, before any trainer object is made.
    AppPaths::SetProgramFolderForTests(trainerFolder);
    WebView::SetPluginPathForTests(QDir(trainerFolder).filePath(QStringLiteral("drivetest_webview")));
    Ticker::SetManualForTests(true);
    Tado ado;
    // The bundled animations are Subject 4 questions: papers are drawn until one holds an animation.
    Query animated(&ado.UniConn);
    // Up to 100 papers are tried. The query is run again after each composition, and the loop ends
    // as soon as it returns a row. A dhlj that is blank, or that holds the text NULL in any case,
    // does not count.
    for (int paper = 0; paper < 100 && animated.RecordCount() == 0; ++paper) {
        InProcess::ComposePaper(ado.UniConn, QStringLiteral("C1"), 3);
        animated.setSql(QStringLiteral("SELECT noteId FROM notes WHERE trim(ifnull(dhlj,''))<>'' AND "
                                       "upper(dhlj)<>'NULL' ORDER BY noteId LIMIT 1"));
        animated.open();
    }
    if (animated.RecordCount() == 0) {
        std::fprintf(stderr, "no paper with an animation\n");
        return 1;
    }
    const int noteId = animated.asInteger(QStringLiteral("noteId"));

    auto *exam = new Tmnks();
    exam->ExamKind = ExamKinds::Subject4Random;
    exam->show();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    exam->ShowSubject(noteId);
    bool loaded = false;
    if (exam->WebBrowser1) // made by ShowSubject; the page loads once events run
        QObject::connect(exam->WebBrowser1, &WebView::loadFinished, [&loaded](bool) { loaded = true; });
    // Events are pumped in 20 ms slices until loadFinished fires, for at most 20 s. If ShowSubject
    // made no web view, the wait is skipped and shownMs is -1.
    while (exam->WebBrowser1 && !loaded && clock.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    const double shownMs = loaded ? double(clock.nsecsElapsed()) / 1e6 : -1;
    // Let the page play for a moment, as a learner watches it.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1500) QApplication::processEvents(QEventLoop::AllEvents, 20);
    const auto [helpersMiB, helpers] = helperMemory();
    // The field order must match the four fields that Measure parses. The figures are printed even
    // when the page never loaded.
    std::printf("%.3f %.3f %.3f %d\n", shownMs, Bench::PeakMiB(), helpersMiB, helpers);
    std::fflush(stdout);
    delete exam;
    return loaded ? 0 : 1;
}

Animation::Sample Animation::Measure(const QString &benchProgram, const QString &trainerFolder)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child is made offscreen whatever the parent's own environment says.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(environment);
    probe.start(benchProgram, {QStringLiteral("--animation"), trainerFolder});
    Sample sample;
    // After 60 s the child is killed and waited for, and the sample keeps its defaults, with
    // shownMs at -1.
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        probe.waitForFinished();
        return sample;
    }
    const QList<QByteArray> fields = probe.readAllStandardOutput().trimmed().split(' ');
    // A non-zero exit, or any count of fields other than four, also gives the default sample, even
    // though the child may have printed figures.
    if (probe.exitCode() != 0 || fields.size() != 4) return sample;
    sample = {fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble(), fields[3].toInt()};
    return sample;
}
