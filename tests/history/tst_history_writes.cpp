/*
 * Tests the history layer outside the exam windows: where the data module opens the learner store,
 * how it treats a file that is not a store, and how History::Record copes with a locked file.
 * Record is handed a callable that does the write. Writes that fail are kept and written before
 * the next one, with a single message. A test that builds its own LearnerStore installs it with
 * SetLearner and clears it before the store is destroyed.
 */
#include "core/AppPaths.h"
#include "core/F_ado.h"
#include "core/Query.h"
#include "history/History.h"
#include "history/LearnerStore.h"
#include "support/FixtureBank.h"
#include "support/TestSupport.h"
#include "support/WriteLock.h"

#include <QDir>
#include <QFile>

namespace
{

// Builds a complete practice answer in which only subId changes between calls.
LearnerStore::Answer practiceAnswer(int subId)
{
    LearnerStore::Answer answer;
    answer.source = QStringLiteral("practice");
    answer.subId = subId;
    answer.sortId = 1;
    answer.subject = 1;
    answer.licence = QStringLiteral("C1");
    answer.given = QStringLiteral("A");
    answer.right = true;
    return answer;
}

int answerCount(LearnerStore &store)
{
    // Counts the rows of answers directly on the given store, bypassing History.
    Query query(&store.connection());
    query.setSql(QStringLiteral("SELECT count(*) AS n FROM answers"));
    query.open();
    return query.asInteger(QStringLiteral("n"));
}

} // namespace

// The history at start-up and when it cannot be written.
class TestHistoryWrites : public QObject
{
    Q_OBJECT

  private slots:
    // History is reset before each test, so the kept writes and the message count start from
    // nothing.
    void init() { History::ResetForTests(); }

    void the_store_opens_beside_the_bank_at_start_up()
    {
        FixtureBank bank;
        bank.fillStandard();
        AppPaths::SetProgramFolderForTests(bank.folder());
        MessageRecorder messages;
        {
            Tado ado;
            // Opening the store beside a standard bank raises no message.
            QVERIFY(messages.requests().isEmpty());
            QVERIFY(Learner());
            QCOMPARE(QDir::cleanPath(Learner()->connection().path()),
                     QDir::cleanPath(QDir(bank.folder()).filePath(QStringLiteral("Learner.db"))));
        }
        QVERIFY(!Learner()); // gone with the data module
    }

    void an_unopenable_store_is_said_once_and_the_trainer_goes_on()
    {
        FixtureBank bank;
        bank.fillStandard();
        AppPaths::SetProgramFolderForTests(bank.folder());
        const QString path = QDir(bank.folder()).filePath(QStringLiteral("Learner.db"));
        // Fifty repeated text lines make a file that is plainly not a database.
        const QByteArray content = QByteArray("not a history file\n").repeated(50);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        MessageRecorder messages;
        Tado ado;
        // The bank still opens; only the history is missing.
        QVERIFY(ado.UniConn.isOpen());
        QVERIFY(!Learner());
        QCOMPARE(messages.requests().size(), 1);
        QCOMPARE(messages.requests()[0].kind, Dialogs::Kind::Error);
        // The message names the learner file with native separators.
        QVERIFY2(messages.texts()[0].contains(QDir::toNativeSeparators(path)),
                 qPrintable(messages.texts()[0]));
        // Without a store, Record must not run its callable at all.
        History::Record([] { QFAIL("nothing is written without a store"); });
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content); // left exactly as it was
    }

    void a_failing_write_is_said_once_per_run_and_written_with_the_next_one()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Learner.db"));
        LearnerStore store;
        QVERIFY(store.open(path));
        // SetLearner makes this local store the global Learner(). It is set back to null at the
        // end because the store is destroyed with the test.
        SetLearner(&store);
        MessageRecorder messages;
        {
            WriteLock lock(path, store.connection());
            // Each of the three writes fails while the lock is held.
            for (int subId : {1, 2, 3})
                History::Record([subId] { Learner()->recordAnswer(practiceAnswer(subId)); });
        }
        QCOMPARE(messages.requests().size(), 1);
        QCOMPARE(messages.requests()[0].kind, Dialogs::Kind::Error);
        QVERIFY2(messages.texts()[0].contains(QStringLiteral("学习记录文件正被其他程序占用")),
                 qPrintable(messages.texts()[0]));
        // All three failed writes are kept back, not dropped.
        QCOMPARE(History::UnsavedCount(), 3);
        History::Record([&] { Learner()->recordAnswer(practiceAnswer(4)); });
        // The three writes kept back go in first, then the new answer, for a total of 4 rows.
        QCOMPARE(answerCount(store), 4); // the three kept back are written first
        QCOMPARE(History::UnsavedCount(), 0);
        // Writing after the failures adds no message.
        QCOMPARE(messages.requests().size(), 1);
        SetLearner(nullptr);
    }
};

DRIVETEST_TEST_MAIN(TestHistoryWrites)
#include "tst_history_writes.moc"
