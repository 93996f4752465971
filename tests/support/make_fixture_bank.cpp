// Writes a fixture bank as FOLDER/Exam.db, for the tests that run the real program:
//   make_fixture_bank FOLDER [--full] [--mark SUBID ...]
// The standard content by default; with --full the content whose papers and first sets are full.
#include "FixtureBank.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: make_fixture_bank FOLDER [--full] [--mark SUBID ...]\n");
        return 2;
    }
    FixtureBank bank;
    if (args.contains(QStringLiteral("--full")))
        bank.fillFullPapers();
    else
        bank.fillStandard();
    for (int i = 2; i < args.size(); ++i)
        if (!args[i].startsWith(QStringLiteral("--"))) bank.setErrorSign(args[i].toInt(), 1);
    const QString target = args[1] + QStringLiteral("/Exam.db");
    QFile::remove(target);
    if (!QFile::copy(bank.databasePath(), target)) {
        std::fprintf(stderr, "make_fixture_bank: cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
