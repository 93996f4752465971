#include "core/AppPaths.h"
#include "core/F_ado.h"
#include "core/F_main.h"
#include "support/FixtureBank.h"
#include "support/TestSupport.h"
#include "ui/Art.h"

#include <QLabel>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Opening the bank at start-up, and what the learner sees when it cannot be opened.
class TestStartup : public QObject
{
    Q_OBJECT

  private slots:
    void an_existing_bank_opens_without_a_message()
    {
        FixtureBank bank;
        bank.fillStandard();
        AppPaths::SetProgramFolderForTests(bank.folder());
        MessageRecorder messages;
        Tado ado;
        QVERIFY(ado.UniConn.isOpen());
        QVERIFY(messages.requests().isEmpty());
        QCOMPARE(QDir::cleanPath(ado.UniConn.path()), QDir::cleanPath(bank.databasePath()));
    }

    void an_unopenable_bank_is_reported_once_and_nothing_is_created_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("文件不存在");
        QTest::newRow("not_a_database") << QByteArray("this is not a question bank, just text\n").repeated(40)
                                        << QStringLiteral("not a database");
    }
    void an_unopenable_bank_is_reported_once_and_nothing_is_created()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Exam.db"));
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        AppPaths::SetProgramFolderForTests(folder.path());
        MessageRecorder messages;
        Tmain mainMenu;
        Tado ado;
        QVERIFY(!ado.UniConn.isOpen());
        QCOMPARE(messages.requests().size(), 1);
        QCOMPARE(messages.requests()[0].kind, Dialogs::Kind::Error);
        QVERIFY2(messages.texts()[0].contains(QDir::toNativeSeparators(path)),
                 qPrintable(messages.texts()[0]));
        QVERIFY2(messages.texts()[0].contains(reason), qPrintable(messages.texts()[0]));
        QCOMPARE(QFile::exists(path), !content.isEmpty());
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content); // left exactly as it was
        }

        // The main menu still works; a window that needs the bank reports the error and carries on.
        messages.clear();
        QTest::mouseClick(mainMenu.imageRecord, Qt::LeftButton);
        QCOMPARE(messages.requests().size(), 1);
        QCOMPARE(messages.requests()[0].kind, Dialogs::Kind::Error);
        QVERIFY(messages.texts()[0].contains(QStringLiteral("题库未打开")));
    }
};

DRIVETEST_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
