/*
 * Times the main-menu windows and the steps inside the list windows on the bank the data module
 * has open, adding one row per figure. Add first installs a dialog responder that answers Yes or
 * Ok and marks half the bank wrong. It then walks through the wrong-answer review, the clearing of
 * marks, the ranked and bookmarked lists, browsing and practice, closing and deleting each window
 * before the next. Most figures time from a handler call to the first drawn question through
 * medianMs. The bookmark figure swaps in a temporary learner store and then restores the program's
 * own. At the end Exercise is emptied and the responder removed.
 */
#include "ListFigures.h"

#include "browse/F_lltk.h"
#include "browse/F_lltkst.h"
#include "core/Connection.h"
#include "core/F_main.h"
#include "core/Query.h"
#include "history/Bookmarks.h"
#include "history/LearnerStore.h"
#include "practice/F_SxlxCkct.h"
#include "practice/F_sxlx.h"
#include "practice/F_sxlxst.h"
#include "review/F_odct.h"
#include "review/F_wdsc.h"
#include "review/F_ycst.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace
{

using Bench::Row;

void run(Connection &connection, const QString &sql)
{
    Query query(&connection);
    query.setSql(sql);
    query.execute();
}

// Closed windows delete themselves once the event loop gets to them.
void closeAndDelete(QWidget *window)
{
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Times step `repetitions` times; prepare and tidy run around each timing, outside it.
double medianMs(int repetitions, const std::function<void()> &step, const std::function<void()> &tidy = {},
                const std::function<void()> &prepare = {})
{
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        if (prepare) prepare();
        const double start = Bench::NowMs();
        step();
        times.push_back(Bench::NowMs() - start);
        if (tidy) tidy();
    }
    return Bench::Median(times);
}

// Making and showing a window until its first question is drawn; the window is closed after each run.
double openingMs(int repetitions, const std::function<QWidget *()> &make)
{
    // The QPointer holds the window the latest make returned, and tidy closes that one after each
    // timing.
    QPointer<QWidget> window;
    return medianMs(
        repetitions,
        [&] {
            window = make();
            window->show();
            QApplication::processEvents();
        },
        [&] { closeAndDelete(window); });
}

// A main-menu button until its window shows; the window is closed after each run.
template <typename Window>
double fromMenu(int repetitions, Tmain &menu, void (Tmain::*click)(), const QPointer<Window> &opened)
{
    // opened is a reference to the global pointer the click fills, so tidy closes the window this
    // very click opened.
    return medianMs(
        repetitions, [&] { (menu.*click)(); }, [&] { closeAndDelete(opened); });
}

double residentMiB()
{
    // Reads VmRSS from Linux's /proc/self/status and converts kB to MiB, so 51,200 kB gives 50. It
    // returns -1 when the file can't be opened or the line is missing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression line(QStringLiteral("^VmRSS:\\s*(\\d+)\\s*kB"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : -1;
}

// About 45,000 stored practice answers, every other one wrong, as a long run leaves them.
void fillExercise(Connection &connection)
{
    // Even subIds store their right answer and odd ones X, so about half of the up to 45,000 rows
    // are wrong. Questions of sortid 1 are left out.
    run(connection, QStringLiteral("DELETE FROM Exercise"));
    run(connection,
        QStringLiteral(
            "INSERT INTO Exercise (subId,answer,da,subType,subTitle,optA,optB,optC,optD,subPic,info,dhlj)"
            " SELECT subId,answer,CASE WHEN subId%2=0 THEN answer ELSE 'X' END,subType,subTitle,"
            "OptA,OptB,OptC,OptD,subpic,info,dhlj FROM subject WHERE sortid<>1 LIMIT 45000"));
}

} // namespace

void ListFigures::Mark(Connection &connection, int every)
{
    // The first % is SQL's modulo and arg fills the %1 after it, so every=2 yields subId%2=0.
    // Questions already marked are left as they are.
    run(connection,
        QStringLiteral("UPDATE subject SET errorSign=1 WHERE subId%%1=0 AND errorSign=0").arg(every));
}

void ListFigures::Add(Bench::Table &table, Connection &connection, const Settings &settings)
{
    const int n = settings.repetitions;
    // A figure of this bank, with its limit where the targets hold.
    const auto add = [&](const QString &figure, double value, double limit,
                         const QString &unit = QStringLiteral("ms"), double reference = -1) {
        // Without targets the row keeps an empty target and no check, so it only reports the
        // value.
        Bench::Row row{figure + QStringLiteral(", ") + settings.bank, value, reference, unit, QString(), {}};
        if (settings.withTargets) {
            row.target = QStringLiteral("<%1 %2").arg(limit).arg(unit);
            row.holds = [limit](double measured, double) { return measured < limit; };
        }
        table.add(row);
    };
    // Confirmations get Yes and every other dialog Ok, so no handler waits for a learner while it
    // is timed.
    Dialogs::SetResponderForTests([](const Dialogs::Request &request) {
        return request.kind == Dialogs::Kind::Question ? Dialogs::Answer::Yes : Dialogs::Answer::Ok;
    });
    Mark(connection, 2);
    Tmain menu;

    // 我的错题: the gate counts, then the window opens on the Subject 1 list.
    {
        auto *warm = new Todct(); // the window's first making (fonts, style) is not the gate's doing
        closeAndDelete(warm);
        // Resident memory is read around one trip through the gate and back, so the row shows what
        // stays behind after the window is gone.
        const double before = residentMiB();
        menu.imageRecordClick();
        closeAndDelete(forms::odct);
        const double after = residentMiB();
        add(QStringLiteral("memory at the main menu after 我的错题 and back, growth (VmRSS)"), after - before,
            5, QStringLiteral("MiB"));
        add(QStringLiteral("我的错题 from the main menu (gate + window + first question)"),
            fromMenu(n, menu, &Tmain::imageRecordClick, forms::odct), 30);
        menu.imageRecordClick();
        Todct *wrong = forms::odct;
        add(QStringLiteral("我的错题: switch subject (list of the other subject)"),
            medianMs(n,
                     [&] { (wrong->rdbKm1->isChecked() ? wrong->rdbKm3 : wrong->rdbKm1)->setChecked(true); }),
            30);
        add(QStringLiteral("我的错题: 下一题"), medianMs(n, [&] { wrong->btnNextClick(); }), 30);
        closeAndDelete(wrong);
    }
    {
        // 清除错题标志, and beside it the former statement that rewrote every row, run raw on the same
        // marks. The marks come back between runs, outside the timing.
        const auto clearing = [&](int every) {
            std::vector<double> measured, former;
            for (int i = 0; i < n; ++i) {
                // Each run marks the bank afresh and opens a new window, and only BitBtn1Click is
                // inside the timing. The raw update of every row then runs on the same marks
                // again, so both medians clear the same amount.
                Mark(connection, every);
                WrongCountKm1 = WrongCountKm3 = 1;
                auto *wrong = new Todct();
                wrong->show();
                QApplication::processEvents();
                double start = Bench::NowMs();
                wrong->BitBtn1Click();
                measured.push_back(Bench::NowMs() - start);
                // Posted deletions are flushed before the bank is marked again.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                Mark(connection, every);
                start = Bench::NowMs();
                run(connection, QStringLiteral("update subject set errorSign=0"));
                former.push_back(Bench::NowMs() - start);
            }
            return Bench::Pair{Bench::Median(measured), Bench::Median(former)};
        };
        const Bench::Pair half = clearing(2);
        add(QStringLiteral("清除错题标志, half the bank marked (ref.: the former update of every row, raw)"),
            half.measured, 50, QStringLiteral("ms"), half.reference);
        // What a learner usually has: a few hundred marks.
        const Bench::Pair few = clearing(200);
        // This row is informational, so it has no target even when targets are on.
        table.add(
            {QStringLiteral("  information: 清除错题标志, one question in 200 marked (ref.: the same), ") +
                 settings.bank,
             few.measured,
             few.reference,
             QStringLiteral("ms"),
             QString(),
             {}});
        // Restores half the bank marked, the state the later figures and the caller expect.
        Mark(connection, 2);
    }
    add(QStringLiteral("易错试题 from the main menu (500 ranked questions)"),
        fromMenu(n, menu, &Tmain::imageUpdateClick, forms::ycst), 30);
    {
        // 我的收藏 with 1,000 bookmarks spread over both subjects of the bank, in a store of its own.
        QTemporaryDir folder;
        LearnerStore learner;
        if (!learner.open(folder.filePath(QStringLiteral("Learner.db"))))
            throw std::runtime_error(learner.lastError().toStdString());
        {
            Connection::Transaction adding(learner.connection());
            Bookmarks marks(learner);
            // Bookmarks subIds 100,000 up to 296,803 in steps of 197, with all 1,000 written in
            // one transaction.
            for (int i = 0; i < 1000; ++i) marks.set(100000 + i * 197, true);
            adding.commit();
        }
        // The program's store is kept and restored right after this figure, so the temporary store
        // is never in use once its folder is removed.
        LearnerStore *const programStore = Learner();
        SetLearner(&learner);
        add(QStringLiteral("我的收藏 from the main menu (1,000 bookmarks, first question)"),
            fromMenu(n, menu, &Tmain::btnBookmarksClick, forms::wdsc), 30);
        SetLearner(programStore);
    }

    // Browsing: the chooser, a category of bank/40 questions, its type filters and paging.
    add(QStringLiteral("浏览题库 chooser from the main menu"),
        fromMenu(n, menu, &Tmain::imageBrow1Click, forms::lltk), 30);
    // Both globals are set before any Tlltkst is made and name the category the browse window
    // works on.
    BrowseSortId = 1;
    BrowseSortName = QStringLiteral("第1类");
    add(QStringLiteral("open a browse category (type probes + list + first question)"),
        openingMs(n, [] { return new Tlltkst(); }), 30);
    {
        auto *browse = new Tlltkst();
        browse->show();
        add(QStringLiteral("browse type filter 选择题 / 判断题"),
            medianMs(
                n,
                [&] { (browse->rbnXzt->isChecked() ? browse->rbnPdt : browse->rbnXzt)->setChecked(true); }),
            30);
        add(QStringLiteral("browse 下一题"), medianMs(n, [&] { browse->btnNextClick(); }), 30);
        // The text is set once, so every run jumps to the same question 999.
        browse->Edit2->setText(QStringLiteral("999"));
        add(QStringLiteral("browse 跳转 to question 999"), medianMs(n, [&] { browse->btnGotoClick(); }), 30);
        closeAndDelete(browse);
    }

    // Practice: the chooser, a category, and answering with a long run behind.
    add(QStringLiteral("顺序练习 chooser from the main menu"),
        fromMenu(n, menu, &Tmain::imageBrow3Click, forms::sxlx), 30);
    PracticeSortId = 1;
    PracticeSortName = QStringLiteral("第1类");
    add(QStringLiteral("open the practice window on a category (empties Exercise)"),
        openingMs(n, [] { return new Tsxlxst(); }), 30);
    {
        auto *practice = new Tsxlxst();
        practice->show();
        // Exercise is filled after the window has opened, since opening empties it. The window's
        // query is then reopened so it works on the 45,000 rows.
        fillExercise(connection);
        practice->q_Exercise.close();
        practice->q_Exercise.setSql(QStringLiteral("SELECT * FROM Exercise"));
        practice->q_Exercise.open();
        add(QStringLiteral("practice: 下一题 and answer it, 45,000 answers stored"),
            medianMs(n,
                     [&] {
                         practice->btnNextClick();
                         practice->btnOptAClick();
                     }),
            30);
        closeAndDelete(practice);
    }
    // Refilled so the review opens on the same rows, half of them (22,500) wrong.
    fillExercise(connection);
    add(QStringLiteral("practice review (查看错题) of 22,500 wrong answers"),
        openingMs(n, [] { return new TSxlxCkct(); }), 30);
    // Exercise is left empty and the responder removed, the state Add leaves for its caller.
    run(connection, QStringLiteral("DELETE FROM Exercise"));
    Dialogs::SetResponderForTests({});
}
