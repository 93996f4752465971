/*
 * Tests learner profiles and how records are kept apart between learners in one store. init gives
 * each test a standard bank with its own connection, which WrongBook reads, and a fresh learner
 * store in a temporary folder. cleanup frees them store first and bank last. WrongBook and
 * ResumePoints follow the learner set with setCurrentLearner, while ProgressData is given a
 * learner id when it is built. The empty id is the unnamed learner, whose records are kept as
 * separate as any profile's.
 */
#include "core/Errors.h"
#include "core/Query.h"
#include "history/LearnerProfiles.h"
#include "history/LearnerStore.h"
#include "history/ProgressData.h"
#include "history/ResumePoints.h"
#include "history/WrongBook.h"
#include "support/FixtureBank.h"

#include <QtTest>

// Learner profiles: who can be added, and that every reader of the store sees the current learner's
// records alone, the unnamed learner's included.
class TestLearnerProfiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureBank> bank;
    std::unique_ptr<Connection> bankConnection;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<LearnerStore> store;

    // Reads the column aliased n from the first row of a query on the learner store.
    int count(const QString &sql)
    {
        Query query(&store->connection());
        query.setSql(sql);
        query.open();
        return query.asInteger(QStringLiteral("n"));
    }

  private slots:
    void init()
    {
        bank = std::make_unique<FixtureBank>();
        bank->fillStandard();
        bankConnection = std::make_unique<Connection>();
        QVERIFY(bankConnection->open(bank->databasePath()));
        folder = std::make_unique<QTemporaryDir>();
        store = std::make_unique<LearnerStore>();
        QVERIFY2(store->open(folder->filePath(QStringLiteral("Learner.db"))), qPrintable(store->lastError()));
    }
    void cleanup()
    {
        store.reset();
        bankConnection.reset();
        bank.reset();
    }

    void a_profile_needs_a_name_and_at_most_a_well_formed_id_number_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("idNumber");
        QTest::addColumn<QString>("problem"); // a word of the message; empty when accepted
        // Spaces around the name are trimmed before it is stored.
        QTest::newRow("name_alone") << QStringLiteral(" 张三 ") << QString() << QString();
        // An 18-character number ending in a lower-case x is accepted and stored upper-cased.
        QTest::newRow("resident_id") << QStringLiteral("李四") << QStringLiteral("11010519491231002x")
                                     << QString();
        // A 15-digit number is accepted as well.
        QTest::newRow("old_15_digit_id")
            << QStringLiteral("王五") << QStringLiteral("110105491231002") << QString();
        QTest::newRow("no_name") << QStringLiteral("   ") << QString() << QStringLiteral("姓名");
        // A name of 21 characters is refused as too long.
        QTest::newRow("name_too_long") << QString(21, QChar(0x5F20)) << QString() << QStringLiteral("太长");
        // Both a five-digit number and an 18-character number containing two letters get the same
        // message.
        QTest::newRow("id_too_short")
            << QStringLiteral("赵六") << QStringLiteral("12345") << QStringLiteral("18 位");
        QTest::newRow("id_with_letters")
            << QStringLiteral("赵六") << QStringLiteral("1101051949123100AB") << QStringLiteral("18 位");
    }
    void a_profile_needs_a_name_and_at_most_a_well_formed_id_number()
    {
        QFETCH(QString, name);
        QFETCH(QString, idNumber);
        QFETCH(QString, problem);
        if (problem.isEmpty()) {
            const LearnerProfile added = LearnerProfiles::Add(*store, name, idNumber);
            QCOMPARE(added.name, name.trimmed());
            QCOMPARE(added.idNumber, idNumber.toUpper());
            QCOMPARE(LearnerProfiles::Find(*store, added.id)->name, name.trimmed());
            // Adding a profile queues exactly one 'learner' row in the outbox.
            QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM outbox WHERE kind='learner'")), 1);
            // Typed in again: the same learner, nothing new to send.
            QCOMPARE(LearnerProfiles::Add(*store, name, idNumber).id, added.id);
            QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM learners")), 1);
        } else {
            // Add throws AppError for a bad name or number, and no learner row is stored.
            try {
                LearnerProfiles::Add(*store, name, idNumber);
                QFAIL("accepted");
            } catch (const AppError &error) {
                QVERIFY2(error.message().contains(problem), qPrintable(error.message()));
            }
            QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM learners")), 0);
        }
    }

    void each_learner_reads_only_their_own_records()
    {
        // The profile is added but not made current, so the records below belong to the unnamed
        // learner.
        const QString zhang = LearnerProfiles::Add(*store, QStringLiteral("张三"), {}).id;
        WrongBook book(*bankConnection, store.get());
        ResumePoints resume(store.get());
        const ResumePoints::Place place{QStringLiteral("practice"), QStringLiteral("C1"), 1, 1};

        // The unnamed learner: an exam, a redo streak and a place in practice.
        LearnerStore::Exam exam;
        exam.id = QStringLiteral("unnamed-exam");
        exam.kind = 3;
        exam.licence = QStringLiteral("C1");
        exam.subject = 1;
        exam.score = 95;
        exam.endedBy = QStringLiteral("hand-in");
        store->recordExam(exam);
        LearnerStore::Answer redo;
        redo.source = QStringLiteral("redo");
        redo.subId = 3;
        redo.sortId = 1;
        redo.subject = 1;
        redo.licence = QStringLiteral("C1");
        redo.given = QStringLiteral("A");
        redo.right = true;
        // Marking question 3 and then answering it right through a redo gives the unnamed learner
        // a right streak of 1.
        book.mark(3);
        book.answer(redo);
        resume.save(place, 7);

        store->setCurrentLearner(zhang);
        // This ProgressData is bound to the profile's id when it is built.
        const Progress::ProgressData progress(store->connection(), *bankConnection, zhang);
        // The profile sees none of the unnamed learner's exam, streak or place.
        QCOMPARE(progress.exams(QStringLiteral("C1"), 1).size(), 0);
        QCOMPARE(book.rightStreak(3), 0);
        QCOMPARE(resume.position(place), 0);
        exam.id = QStringLiteral("zhang-exam");
        exam.score = 80;
        store->recordExam(exam);
        resume.save(place, 12);
        // The profile now reads exactly its own exam and its own place.
        QCOMPARE(progress.exams(QStringLiteral("C1"), 1).value(0).score, 80);
        QCOMPARE(resume.position(place), 12);

        store->setCurrentLearner(QString());
        const Progress::ProgressData unnamed(store->connection(), *bankConnection, QString());
        QCOMPARE(unnamed.exams(QStringLiteral("C1"), 1).size(), 1);
        QCOMPARE(unnamed.exams(QStringLiteral("C1"), 1).value(0).score, 95);
        // Switching back shows the unnamed learner's score, streak and place untouched by the
        // profile's writes.
        QCOMPARE(book.rightStreak(3), 1);
        QCOMPARE(resume.position(place), 7);
        // Clearing the unnamed learner's book leaves the profile's alone.
        store->setCurrentLearner(zhang);
        // Question 4 goes into the profile's book while it is current.
        book.mark(4);
        store->setCurrentLearner(QString());
        // forgetAll clears only the current learner's rows. The unnamed learner's rows have an
        // empty learnerId, so the profile's row remains.
        book.forgetAll();
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM wrong_book WHERE learnerId=''")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM wrong_book WHERE learnerId<>''")), 1);
    }
};

QTEST_GUILESS_MAIN(TestLearnerProfiles)
#include "tst_learner_profiles.moc"
