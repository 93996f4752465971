/*
 * Creates any trainer window from its class name, for tests that visit every window. factories()
 * holds a static map from each name to a lambda. The lambda sets what the window's opener would
 * set first, such as a licence code, sort globals or wrong counts, and then constructs the window.
 * Kinds lists the map's keys, and Open runs one lambda and shows the result. OpenTeacherGate does
 * not use the map: it reaches the password window the way a user does, by pressing F9 on a fresh
 * main menu.
 */
#include "TrainerWindows.h"

#include "browse/F_lltk.h"
#include "browse/F_lltkst.h"
#include "core/F_main.h"
#include "core/F_xccx.h"
#include "exam/F_Exam1.h"
#include "exam/F_Exam4.h"
#include "exam/F_Exerc1.h"
#include "exam/F_exerc4.h"
#include "exam/F_mnks.h"
#include "history/LearnerStore.h"
#include "practice/F_Lxzj.h"
#include "practice/F_SxlxCkct.h"
#include "practice/F_sxlx.h"
#include "practice/F_sxlxst.h"
#include "presentation/F_fdck.h"
#include "presentation/F_llfdck.h"
#include "review/F_odct.h"
#include "review/F_wdsc.h"
#include "review/F_ycst.h"
#include "review/F_zxlx.h"
#include "school/F_jsck.h"
#include "school/F_jsmm.h"
#include "school/F_kssz.h"
#include "school/F_xyxz.h"
#include "school/LocalRoster.h"
#include "support/TestSupport.h"

#include <QPushButton>
#include <functional>
#include <map>

namespace
{

template <typename Start> QWidget *startScreen()
{
    // Each start screen is given licence code "C1" before it is shown.
    auto *start = new Start();
    start->LicCode = QStringLiteral("C1");
    return start;
}

// The teacher's windows read this PC's store: the program's, or an empty one of their own.
std::unique_ptr<Teacher::RosterSource> teacherSource()
{
    // The empty store is static, so it outlives every roster built on it. It is opened in memory
    // only once, and only when the program has no learner store of its own.
    static LearnerStore empty;
    if (!Learner() && !empty.connection().isOpen()) empty.open(QStringLiteral(":memory:"));
    return std::make_unique<Teacher::LocalRoster>(Learner() ? *Learner() : empty);
}

QWidget *examWindow()
{
    auto *start = new TExam1();
    start->LicCode = QStringLiteral("C1");
    start->show();
    // Pressing OK on the first exam screen opens the exam itself. The function returns forms::mnks
    // rather than the start screen, so Open shows the window reached through OK.
    start->btnOk->click();
    return forms::mnks;
}

const std::map<QString, std::function<QWidget *()>> &factories()
{
    // The map is built once on first use, and std::map keeps the names in QString order, so Kinds
    // always lists them in that sorted order.
    static const std::map<QString, std::function<QWidget *()>> all{
        {QStringLiteral("Tmain"), [] { return new Tmain(); }},
        {QStringLiteral("Txyxz"), [] { return new Txyxz(); }},
        {QStringLiteral("Tkssz"), [] { return new Tkssz(); }},
        {QStringLiteral("Tjsmm"), [] { return new Tjsmm(teacherSource()); }},
        {QStringLiteral("Tjsck"), [] { return new Tjsck(teacherSource()); }},
        {QStringLiteral("Txccx"), [] { return new Txccx(); }},
        {QStringLiteral("TExam1"), [] { return startScreen<TExam1>(); }},
        {QStringLiteral("TExam4"), [] { return startScreen<TExam4>(); }},
        {QStringLiteral("TExerc1"), [] { return startScreen<TExerc1>(); }},
        {QStringLiteral("TExerc4"), [] { return startScreen<TExerc4>(); }},
        {QStringLiteral("Tmnks"), examWindow},
        {QStringLiteral("Tsxlx"), [] { return new Tsxlx(); }},
        {QStringLiteral("Tsxlxst"),
         [] {
             // The window reads its category from these globals, so sort 21 and its name are set
             // before construction.
             PracticeSortId = 21;
             PracticeSortName = QStringLiteral("道路交通安全法律、法规和规章");
             return new Tsxlxst();
         }},
        {QStringLiteral("TLxzj"), [] { return new TLxzj(); }},
        {QStringLiteral("TSxlxCkct"), [] { return new TSxlxCkct(); }},
        {QStringLiteral("Tlltk"), [] { return new Tlltk(); }},
        {QStringLiteral("Tlltkst"),
         [] {
             // Same category setup as for Tsxlxst, in the globals that the browse window reads.
             BrowseSortId = 21;
             BrowseSortName = QStringLiteral("道路交通安全法律、法规和规章");
             return new Tlltkst();
         }},
        {QStringLiteral("Tycst"), [] { return new Tycst(); }},
        {QStringLiteral("Twdsc"), [] { return new Twdsc(); }},
        {QStringLiteral("Tzxlx"), [] { return new Tzxlx(); }},
        {QStringLiteral("Todct"),
         [] {
             // Both wrong counts are set to 1 before Todct is constructed.
             WrongCountKm1 = WrongCountKm3 = 1;
             return new Todct();
         }},
        {QStringLiteral("Tfdck"),
         [] {
             EnlargeNoteId = 1;
             return new Tfdck();
         }},
        {QStringLiteral("Tllfdck"),
         [] {
             EnlargeSubId = 1;
             return new Tllfdck();
         }},
    };
    return all;
}

} // namespace

QStringList TrainerWindows::Kinds()
{
    QStringList kinds;
    for (const auto &[kind, factory] : factories()) kinds << kind;
    return kinds;
}

QWidget *TrainerWindows::Open(const QString &kind)
{
    // at() throws std::out_of_range for a name that is not in the map, so an unknown kind ends the
    // test with an exception rather than a null window.
    QWidget *window = factories().at(kind)();
    // Only examWindow can hand back a null pointer here (forms::mnks), so showing is skipped in
    // that case.
    if (window) window->show();
    return window;
}

Tjsmm *TrainerWindows::OpenTeacherGate()
{
    auto *menu = new Tmain();
    menu->show();
    // The F9 press is sent only once the menu is the active window; if it never becomes active
    // within the wait, the result is null.
    if (!QTest::qWaitForWindowActive(menu)) return nullptr;
    QTest::keyClick(menu, Qt::Key_F9);
    const QList<Tjsmm *> shown = VisibleWindows<Tjsmm>();
    // When several password windows are visible, the last one in VisibleWindows' list is returned.
    return shown.isEmpty() ? nullptr : shown.constLast();
}
