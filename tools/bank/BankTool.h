#pragma once

#include <QStringList>
#include <QTextStream>

// The command line of drivetest-bank (arguments without the program name). Output goes to out, problems
// to err; returns the exit code: 0 success, 1 a problem in the bank or its sources, 2 a usage error.
// "build" renders pictures and so needs a QGuiApplication.
int RunBankTool(const QStringList &arguments, QTextStream &out, QTextStream &err);
