#include "core/AppPaths.h"
#include "core/BankLock.h"
#include "core/F_ado.h"
#include "core/F_main.h"
#include "core/Query.h"
#include "core/SingleCopy.h"
#include "support/FixtureBank.h"
#include "support/TestSupport.h"
#include "support/TmpfsMount.h"
#include "ui/Art.h"

#include <QLabel>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace
{

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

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

    // A file SQLite opens but that lacks the bank's tables is no bank either: one message naming the file
    // and what it lacks, and the windows then say the bank is not open instead of "no such table".
    void a_file_without_the_bank_tables_is_reported_once_data()
    {
        QTest::addColumn<QStringList>("changes"); // run on a full bank; "empty" makes a zero-byte file
        QTest::addColumn<QString>("reason");
        QTest::newRow("zero_bytes") << QStringList{QStringLiteral("empty")}
                                    << QStringLiteral("文件是空的（0 字节）");
        QTest::newRow("no_paper_and_practice_tables")
            << QStringList{QStringLiteral("DROP TABLE notes"), QStringLiteral("DROP TABLE Exercise")}
            << QStringLiteral("缺少数据表 notes、数据表 Exercise");
        QTest::newRow("no_errorSign_column")
            << QStringList{QStringLiteral("DROP INDEX subject_exam_error"),
                           QStringLiteral("DROP INDEX subject_error"),
                           QStringLiteral("ALTER TABLE subject DROP COLUMN errorSign")}
            << QStringLiteral("缺少数据表 subject 的字段 errorSign");
    }
    void a_file_without_the_bank_tables_is_reported_once()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, reason);
        FixtureBank bank;
        bank.fillStandard();
        for (const QString &change : changes) {
            if (change == QStringLiteral("empty")) {
                QFile file(bank.databasePath());
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            } else {
                bank.execute(change);
            }
        }
        const QByteArray before = FileBytes(bank.databasePath());
        AppPaths::SetProgramFolderForTests(bank.folder());
        MessageRecorder messages;
        Tmain mainMenu;
        Tado ado;
        QVERIFY(!ado.UniConn.isOpen());
        QCOMPARE(messages.requests().size(), 1);
        QCOMPARE(messages.requests()[0].kind, Dialogs::Kind::Error);
        const QString text = messages.texts()[0];
        QVERIFY2(text.contains(QDir::toNativeSeparators(bank.databasePath())), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QCOMPARE(FileBytes(bank.databasePath()), before);

        messages.clear();
        QTest::mouseClick(mainMenu.imageRecord, Qt::LeftButton);
        QCOMPARE(messages.requests().size(), 1);
        QVERIFY2(messages.texts()[0].contains(QStringLiteral("题库未打开")), qPrintable(messages.texts()[0]));
        QVERIFY2(messages.texts()[0].contains(reason), qPrintable(messages.texts()[0]));
    }

    // A bank on a file system mounted read-only (root ignores file permissions, not a read-only mount).
    void a_read_only_bank_is_said_once_at_start_up()
    {
        FixtureBank bank;
        bank.fillStandard();
        TmpfsMount mount;
        if (!mount.isMounted()) QSKIP(qPrintable(mount.whyNot()));
        QVERIFY(QFile::copy(bank.databasePath(), mount.path() + QStringLiteral("/Exam.db")));
        QVERIFY2(mount.makeReadOnly(), qPrintable(mount.whyNot()));
        AppPaths::SetProgramFolderForTests(mount.path());
        MessageRecorder messages;
        {
            Tado ado;
            QVERIFY(ado.UniConn.isOpen()); // reading still works: the learner can browse and practise
            // The bank is said once, first; the learner's history beside it has its own message.
            QVERIFY(!messages.requests().isEmpty());
            QCOMPARE(messages.texts().filter(QStringLiteral("题库")).size(), 1);
            QCOMPARE(messages.requests()[0].kind, Dialogs::Kind::Error);
            QVERIFY2(messages.texts()[0].startsWith(QStringLiteral("题库文件只读：考试和练习的结果无法保存")),
                     qPrintable(messages.texts()[0]));
            QVERIFY(messages.texts()[0].contains(
                QDir::toNativeSeparators(mount.path() + QStringLiteral("/Exam.db"))));
            Query query(&ado.UniConn);
            query.setSql(QStringLiteral("SELECT count(*) AS n FROM subject"));
            query.open();
            QVERIFY(query.asInteger(QStringLiteral("n")) > 0);
        }
        AppPaths::SetProgramFolderForTests(bank.folder());
    }

    // Another program writing at start-up is no reason to call the bank read-only, nor to wait for it.
    void a_bank_busy_at_start_up_is_not_called_read_only()
    {
        FixtureBank bank;
        bank.fillStandard();
        Connection other;
        QVERIFY(other.open(bank.databasePath()));
        other.executeScript(QStringLiteral("BEGIN IMMEDIATE; UPDATE subject SET errorSign=1 WHERE subId=1"));
        AppPaths::SetProgramFolderForTests(bank.folder());
        MessageRecorder messages;
        QElapsedTimer clock;
        clock.start();
        Tado ado;
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(ado.UniConn.isOpen());
        QVERIFY2(messages.requests().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
        other.executeScript(QStringLiteral("ROLLBACK"));
    }

    // Two copies on one bank: the second says so, brings the first to the front and ends; once the first
    // has ended the bank is free again.
    void a_second_copy_is_turned_away()
    {
        FixtureBank bank;
        bank.fillStandard();
        auto first = std::make_unique<SingleCopy>(bank.databasePath());
        MessageRecorder messages;
        QVERIFY(first->start());
        QVERIFY(messages.requests().isEmpty());
        QVERIFY(QFile::exists(BankLock::LockPathFor(bank.databasePath())));
        QWidget running;
        running.setWindowTitle(QStringLiteral("running"));
        running.show();
        QVERIFY(QTest::qWaitForWindowExposed(&running));
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        running.activateWindow();
        QTRY_VERIFY(running.isActiveWindow());
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        QSignalSpy forward(first.get(), &SingleCopy::broughtToFront);

        const QByteArray bytes = FileBytes(bank.databasePath());
        {
            SingleCopy second(bank.databasePath());
            QVERIFY(!second.start());
        }
        QCOMPARE(messages.requests().size(), 1);
        QVERIFY2(messages.texts()[0].startsWith(QStringLiteral("程序已经在运行……")),
                 qPrintable(messages.texts()[0]));
        QTRY_COMPARE(forward.size(), 1);
        QCOMPARE(forward[0][0].value<QWidget *>(), &other); // the window the learner used last
        QCOMPARE(FileBytes(bank.databasePath()), bytes);

        first.reset();
        QVERIFY(!QFile::exists(BankLock::LockPathFor(bank.databasePath())));
        SingleCopy later(bank.databasePath());
        QVERIFY(later.start());
    }
};

DRIVETEST_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
