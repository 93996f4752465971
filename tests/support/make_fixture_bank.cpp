// Writes the tests' standard fixture bank as FOLDER/Exam.db, for the tests that run the real program:
//   make_fixture_bank FOLDER [--mark SUBID ...]
#include "FixtureBank.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: make_fixture_bank FOLDER [--mark SUBID ...]\n");
        return 2;
    }
    FixtureBank bank;
    bank.fillStandard();
    for (int i = 2; i < args.size(); ++i)
        if (args[i] != QStringLiteral("--mark")) bank.setErrorSign(args[i].toInt(), 1);
    const QString target = args[1] + QStringLiteral("/Exam.db");
    QFile::remove(target);
    if (!QFile::copy(bank.databasePath(), target)) {
        std::fprintf(stderr, "make_fixture_bank: cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
