// The question-bank tool: builds the trainer's Exam.db from the sources in bank/, checks a built bank and
// imports a school's CSV bank. See bank/FORMAT.md and "drivetest-bank --help".
#include "BankTool.h"
#include "core/BankLock.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Text in SVG pictures needs a GUI application, but the tool never shows a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The name a running trainer sees on the bank's lock while a build holds it.
    app.setApplicationName(BankLock::ToolName);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunBankTool(app.arguments().mid(1), out, err);
}
