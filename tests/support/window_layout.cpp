// Prints where the named controls of a window lie, so that the real-window test can click a control by
// its name instead of by a guessed position:
//   window_layout FOLDER KIND
// FOLDER holds the bank the windows read; KIND is a window class (Tlltkst, Todct, ...). Output: one line
// per visible named control, "objectName x y width height" in the window's own coordinates.
#include "FixtureBank.h"
#include "TestSupport.h"
#include "browse/F_lltk.h"
#include "browse/F_lltkst.h"
#include "core/AppPaths.h"
#include "core/F_ado.h"
#include "core/F_main.h"
#include "history/LearnerStore.h"
#include "practice/F_Lxzj.h"
#include "practice/F_SxlxCkct.h"
#include "practice/F_sxlx.h"
#include "practice/F_sxlxst.h"
#include "review/F_cxst.h"
#include "review/F_czct.h"
#include "review/F_odct.h"
#include "review/F_wdsc.h"
#include "review/F_ycst.h"
#include "review/F_zxlx.h"
#include "ui/Dialogs.h"
#include "ui/Style.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    UseTestScreen();
    QApplication app(argc, argv);
    Style::Apply(app);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: window_layout FOLDER KIND\n");
        return 2;
    }
    AppPaths::SetProgramFolderForTests(args[1]);
    Dialogs::SetResponderForTests([](const Dialogs::Request &) { return Dialogs::Answer::Ok; });
    Tado ado;
    // An empty learner store of its own, so that the controls that need one (the bookmark star) are laid
    // out as the trainer lays them out.
    QTemporaryDir learnerFolder;
    LearnerStore learner;
    if (learner.open(learnerFolder.filePath(QStringLiteral("Learner.db")))) SetLearner(&learner);
    PracticeSortId = BrowseSortId = 1;
    WrongCountKm1 = WrongCountKm3 = 1;
    const std::map<QString, std::function<QWidget *()>> kinds{
        {QStringLiteral("Tsxlx"), [] { return new Tsxlx(); }},
        {QStringLiteral("Tsxlxst"), [] { return new Tsxlxst(); }},
        {QStringLiteral("TLxzj"), [] { return new TLxzj(); }},
        {QStringLiteral("TSxlxCkct"), [] { return new TSxlxCkct(); }},
        {QStringLiteral("Tlltk"), [] { return new Tlltk(); }},
        {QStringLiteral("Tlltkst"), [] { return new Tlltkst(); }},
        {QStringLiteral("Tycst"), [] { return new Tycst(); }},
        {QStringLiteral("Todct"), [] { return new Todct(); }},
        {QStringLiteral("Tczct"), [] { return new Tczct(1); }},
        {QStringLiteral("Tcxst"), [] { return new Tcxst(); }},
        {QStringLiteral("Twdsc"), [] { return new Twdsc(); }},
        {QStringLiteral("Tzxlx"), [] { return new Tzxlx(); }},
    };
    const auto kind = kinds.find(args[2]);
    if (kind == kinds.end()) {
        std::fprintf(stderr, "window_layout: unknown window %s\n", qPrintable(args[2]));
        return 2;
    }
    QWidget *window = kind->second();
    window->show();
    QApplication::processEvents();
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (child->objectName().isEmpty() || !child->isVisibleTo(window)) continue;
        const QRect r(child->mapTo(window, QPoint(0, 0)), child->size());
        std::printf("%s %d %d %d %d\n", qPrintable(child->objectName()), r.x(), r.y(), r.width(), r.height());
    }
    return 0;
}
