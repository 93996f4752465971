/*
 * Checks, against a copy of the bank the trainer ships with, that every fixed set of both subjects
 * opens an exam with a full paper, and that random papers for each listed licence code are full,
 * hold no repeated question and differ between two draws. initTestCase puts the ticker in manual
 * test mode, copies the bank into a temporary folder, points the program folder there and opens
 * one Tado that both tests share. The paper() helper reads the current paper's question ids from
 * the notes table in noteId order.
 */
#include "core/AppPaths.h"
#include "core/Codes.h"
#include "core/F_ado.h"
#include "exam/ExamSession.h"
#include "exam/F_Exerc1.h"
#include "exam/F_exerc4.h"
#include "exam/F_mnks.h"
#include "exam/Paper.h"
#include "support/TestSupport.h"
#include "ui/Ticker.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

// The bank the trainer ships with fills every paper: each fixed set opens as a full paper, and random
// papers of every group and subject are full and drawn anew. Runs on a copy of the bundled Exam.db.
class TestBundledPapers : public QObject
{
    Q_OBJECT

  private:
    // Kept as a member so the copied bank lasts for the whole test case.
    QTemporaryDir folder;
    std::unique_ptr<Tado> ado;

    // The tests expect one row more than the paper's question count.
    QList<int> paper()
    {
        Query query(&ado->UniConn);
        query.setSql(QStringLiteral("SELECT subid FROM notes ORDER BY noteId"));
        query.open();
        QList<int> ids;
        for (query.first(); !query.eof(); query.next()) ids << query.asInteger(QStringLiteral("subid"));
        return ids;
    }

  private slots:
    void initTestCase()
    {
        Ticker::SetManualForTests(true);
        QVERIFY(QFile::copy(QStringLiteral(DRIVETEST_RUN_DIR "/Exam.db"),
                            folder.filePath(QStringLiteral("Exam.db"))));
        // Sets owner read and write so the copy can be opened for writing and its paper tables
        // rebuilt.
        QFile::setPermissions(folder.filePath(QStringLiteral("Exam.db")),
                              QFile::ReadOwner | QFile::WriteOwner);
        // Must come before Tado is made, so that it opens the copy and not the bundled file.
        AppPaths::SetProgramFolderForTests(folder.path());
        ado = std::make_unique<Tado>();
        QVERIFY(ado->UniConn.isOpen());
    }

    void every_fixed_set_opens_as_a_full_paper()
    {
        MessageRecorder messages;
        // Subject one has 10 set buttons and subject four 16, giving 26 papers in all.
        for (bool subject4 : {false, true}) {
            for (int k = 0; k < (subject4 ? 16 : 10); ++k) {
                FixedSetScreen *sets =
                    subject4 ? static_cast<FixedSetScreen *>(new TExerc4()) : new TExerc1();
                sets->LicCode = QStringLiteral("C1");
                sets->show();
                QTest::mouseClick(sets->btnSt[k], Qt::LeftButton);
                // Clicking a set button leaves the new exam window in forms::mnks; QPointer goes
                // null if that window is destroyed.
                QPointer<Tmnks> exam = forms::mnks;
                QVERIFY(exam);
                const int size = subject4 ? 50 : 100;
                QVERIFY2(exam->session->questionCount() == size,
                         qPrintable(QStringLiteral("set %1").arg(k + 1)));
                QCOMPARE(paper().size(), size + 1);
                // Deleted before the next round, so each round checks a window of its own.
                delete exam;
            }
        }
        QVERIFY2(messages.requests().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
    }

    void random_papers_are_full_and_drawn_anew_data()
    {
        QTest::addColumn<QString>("lic");
        QTest::addColumn<int>("ratioExamType");
        QTest::addColumn<int>("size");
        for (const char *lic : {"C1", "A2", "A1"}) {
            QTest::addRow("%s_subject1", lic) << QString::fromLatin1(lic) << 1 << 100;
            QTest::addRow("%s_subject4", lic) << QString::fromLatin1(lic) << 3 << 50;
        }
    }
    void random_papers_are_full_and_drawn_anew()
    {
        QFETCH(QString, lic);
        QFETCH(int, ratioExamType);
        QFETCH(int, size);
        QList<QList<int>> papers;
        for (int round = 0; round < 2; ++round) {
            // The paper is emptied first, so each round draws from nothing.
            Paper::Empty(ado->UniConn);
            Paper::BuildRandom(ado->UniConn, lic, ratioExamType);
            Paper::Close(ado->UniConn);
            QCOMPARE(Paper::QuestionCount(ado->UniConn), size);
            const QList<int> ids = paper();
            // The set is as long as the list only if no subid repeats.
            QCOMPARE(QSet<int>(ids.begin(), ids.end()).size(), size + 1); // no question twice
            papers << ids;
        }
        // Two draws are expected to differ, so a paper that repeats itself fails.
        QVERIFY(papers[0] != papers[1]);
    }
};

DRIVETEST_TEST_MAIN(TestBundledPapers)
#include "tst_bundled_papers.moc"
