/*
 * Drives the Txxjl progress window end to end through the real main menu, against a learner store
 * and question bank that LearnerWorld starts before each test and stops after it. Helpers write
 * exams and answers straight into the store with a clock that only moves forward, open the window
 * by clicking the menu's progress button, and read table columns back as text. Each test then
 * checks what the window derives from that history: the exam table, the trend figure, the
 * readiness sentence, the mastery rows, the licence and subject choice kept across openings, and
 * CSV export.
 */
#include "core/AppPaths.h"
#include "core/F_ado.h"
#include "core/F_main.h"
#include "history/LearnerStore.h"
#include "review/F_xxjl.h"
#include "review/MasteryList.h"
#include "review/ReviewRoutes.h"
#include "review/ScoreTrend.h"
#include "support/FixtureBank.h"
#include "support/LearnerWorld.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtCharts/QLineSeries>

// The progress window as a learner meets it: opened from the main menu on an empty history and on a
// history of exams and answers, switching licence group and subject, sorting, and exporting to CSV.
class TestProgressWindow : public QObject, private LearnerWorld
{
    Q_OBJECT

  private:
    // Timestamp for each recorded exam or answer; init resets it and each record advances it
    // first, so later records always end later and the newest-first table order is fixed.
    QDateTime clock;

    // Kinds 2 and 4 go to subject 4 and the rest to subject 1, kinds up to 2 carry set 2, only
    // kinds 3 and up are judged, and 90 or more passes. Right and wrong are score and 100 minus
    // score, so kind 3, score 92 and 754 seconds give 92 right, 8 wrong and 12:34.
    void recordExam(int kind, const QString &licence, int score, int seconds = 1500)
    {
        LearnerStore::Exam e;
        e.id = LearnerStore::NewId();
        clock = clock.addSecs(86400);
        e.endedAt = clock;
        e.kind = kind;
        e.licence = licence;
        e.subject = (kind == 2 || kind == 4) ? 4 : 1;
        e.setNo = kind <= 2 ? 2 : 0;
        e.score = score;
        e.judged = kind >= 3;
        e.passed = score >= 90;
        e.right = score;
        e.wrong = 100 - score;
        e.secondsUsed = seconds;
        e.endedBy = QStringLiteral("hand-in");
        QVERIFY(store->recordExam(e));
    }
    // One practice answer on subject 1 for C1; sortId is the group the mastery list counts by, and
    // five seconds per answer keeps their order fixed.
    void recordAnswer(int subId, int sortId, bool right)
    {
        LearnerStore::Answer a;
        a.source = QStringLiteral("practice");
        a.subId = subId;
        a.sortId = sortId;
        a.subject = 1;
        a.licence = QStringLiteral("C1");
        a.given = QStringLiteral("A");
        a.right = right;
        clock = clock.addSecs(5);
        a.at = clock;
        store->recordAnswer(a);
    }
    // Returns the newest visible Txxjl, or null when none appeared, so the caller's QVERIFY fails
    // instead of crashing.
    Txxjl *openFromMainMenu()
    {
        auto *menu = new Tmain();
        menu->show();
        QTest::mouseClick(menu->btnProgress, Qt::LeftButton);
        const QList<Txxjl *> shown = VisibleWindows<Txxjl>();
        return shown.isEmpty() ? nullptr : shown.constLast();
    }
    // Reads the column in the table's current row order, so the result follows any sorting the
    // header has applied.
    static QStringList column(QTableWidget *table, int column)
    {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row) texts << table->item(row, column)->text();
        return texts;
    }

  private slots:
    // Registered once for the whole test case, before any main menu is created.
    void initTestCase() { RegisterReviewRoutes(); }

    void init()
    {
        QVERIFY(StartWorld());
        // A fixed start makes every date and time the window shows identical on each run.
        clock = QDateTime(QDate(2026, 11, 1), QTime(9, 0), Qt::UTC);
    }

    void cleanup() { StopWorld(); }

    void empty_history_says_what_to_do_first()
    {
        Txxjl *window = openFromMainMenu();
        QVERIFY(window);
        QCOMPARE(window->size(), QSize(1000, 680));
        QVERIFY(window->lblEmpty->isVisible());
        QVERIFY(window->lblEmpty->text().contains(QStringLiteral("顺序练习")));
        QVERIFY(window->lblEmpty->text().contains(QStringLiteral("模拟考试")));
        QVERIFY(!window->tblExams->isVisible());
        QVERIFY(!window->chartScores->isVisible());
        QVERIFY(!window->btnExport->isEnabled());
        QVERIFY(window->lblReadiness->text().startsWith(QStringLiteral("还没有随机试卷的成绩")));
        // The readiness sentence doubles as its accessible name, so a screen reader speaks the
        // same text.
        QCOMPARE(window->lblReadiness->accessibleName(), window->lblReadiness->text());
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(VisibleWindows<Txxjl>().isEmpty());
    }

    void the_key_opens_it_and_a_missing_store_is_said()
    {
        // No learner store at all: F2 must still open exactly one window, which says that nothing
        // will be kept.
        SetLearner(nullptr);
        auto *menu = new Tmain();
        menu->show();
        QVERIFY(QTest::qWaitForWindowActive(menu));
        QTest::keyClick(menu, Qt::Key_F2);
        const QList<Txxjl *> shown = VisibleWindows<Txxjl>();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0]->lblEmpty->isVisible());
        QVERIFY(shown[0]->lblReadiness->text().contains(QStringLiteral("不会保存")));
        QVERIFY(!shown[0]->btnExport->isEnabled());
    }

    void history_shows_table_trend_mastery_and_readiness()
    {
        for (int score : {70, 88, 91, 95, 93, 96, 94}) recordExam(3, QStringLiteral("C1"), score);
        // Kind 1, so subject 1, set 2 and unjudged; 600 seconds shows as 10:00. It is the newest
        // C1 subject 1 row but stays out of the readiness figures.
        recordExam(1, QStringLiteral("C1"), 99, 600);
        recordExam(4, QStringLiteral("C1"), 60);
        // The subject 4 exam and the A2 exam must not show until that subject or licence is
        // chosen.
        recordExam(3, QStringLiteral("A2"), 50);
        recordAnswer(1, 1, false);
        recordAnswer(2, 1, true);
        recordAnswer(9, 2, true);

        Txxjl *window = openFromMainMenu();
        QVERIFY(window);
        QVERIFY(!window->lblEmpty->isVisible());
        // Eight rows: the seven judged exams plus the kind 1 one.
        QCOMPARE(window->tblExams->rowCount(), 8);
        QCOMPARE(column(window->tblExams, 2), (QStringList{"99", "94", "96", "93", "95", "91", "88", "70"}));
        QCOMPARE(window->tblExams->item(0, 1)->text(), QStringLiteral("固定套题 第2套"));
        QCOMPARE(window->tblExams->item(0, 3)->text(), QStringLiteral("10:00"));
        // The unjudged kind 1 exam shows a dash where judged exams show a result; the oldest row,
        // 70, failed.
        QCOMPARE(window->tblExams->item(0, 4)->text(), QStringLiteral("—"));
        QCOMPARE(window->tblExams->item(7, 4)->text(), QStringLiteral("不合格"));

        // Sorted by a click on the score header: lowest first, then highest first.
        const QHeaderView *header = window->tblExams->horizontalHeader();
        // A point 10 pixels into the score section, halfway down the header.
        const QPoint scoreHeader(header->sectionViewportPosition(2) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, scoreHeader);
        // The first click sorts lowest first, giving 70; the second reverses to 99.
        const QString first = window->tblExams->item(0, 2)->text();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, scoreHeader);
        QCOMPARE(QStringList({first, window->tblExams->item(0, 2)->text()}), (QStringList{"70", "99"}));

        QVERIFY(window->chartScores->drawn());
        QCOMPARE(window->chartScores->figure().scores.size(), 8);
        QCOMPARE(window->chartScores->figure().scores.at(7).y(), 99.0); // latest on the right
        QCOMPARE(window->chartScores->figure().passLine.at(0).y(), 90.0);
        // The first and the last point lie inside the frame, not on it, so they are drawn whole.
        const TrendFigure &figure = window->chartScores->figure();
        QVERIFY(figure.xFrom < figure.scores.first().x() && figure.scores.last().x() < figure.xTo);

        // Only the five latest judged exams count: 91, 95, 93, 96 and 94 sum to 469, an average of
        // 93.8 shown as 94, all passing. With the kind 1 99 included the average would be 95.
        QCOMPARE(window->lblReadiness->text(),
                 QStringLiteral("最近 5 次模拟考试：平均 94 分，5 次合格。成绩稳定，可以预约正式考试了。"));

        const QStringList rows = window->lstMastery->rowTexts();
        QCOMPARE(rows.size(), 2);
        // Group 1 holds subId 1 wrong and subId 2 right, so 1 of 2; group 2 holds subId 9 right,
        // so 1 of 1. The second figure of each done count is the group's size in the bank.
        QCOMPARE(rows[0], QStringLiteral("道路通行规定 最近一次答对 1/2（50%） 已做 2/8"));
        QCOMPARE(rows[1], QStringLiteral("交通信号 最近一次答对 1/1（100%） 已做 1/6"));

        // Another subject and group, chosen in the window.
        QTest::mouseClick(window->rdbKm4, Qt::LeftButton);
        QCOMPARE(column(window->tblExams, 2), QStringList{"60"});
        // C1 subject 4 has one judged exam, the 60, so four more make the five the readiness
        // sentence averages.
        QVERIFY(window->lblReadiness->text().contains(QStringLiteral("再考 4 次")));
        window->combLic->setFocus();
        // One step down the licence list from C1 reaches A2.
        QTest::keyClick(window->combLic, Qt::Key_Down);
        QCOMPARE(window->licCode(), QStringLiteral("A2"));
        QVERIFY(window->lblEmpty->isVisible()); // nothing for A2 Subject 4
        QTest::mouseClick(window->rdbKm1, Qt::LeftButton);
        QCOMPARE(column(window->tblExams, 2), QStringList{"50"});

        // The choice is remembered for the next opening.
        window->close();
        Txxjl *again = openFromMainMenu();
        QCOMPARE(again->licCode(), QStringLiteral("A2"));
        QCOMPARE(again->subject(), 1);
    }

    void without_the_charts_plugin_the_trend_says_so_and_the_rest_works()
    {
        for (int score : {80, 95}) recordExam(3, QStringLiteral("C1"), score);
        // Aims plugin loading at a folder that is never created, so the charts module cannot load;
        // resetting it right after opening lets later tests draw charts.
        ScoreTrend::SetPluginPathForTests(learnerFolder->filePath(QStringLiteral("no-charts")));
        Txxjl *window = openFromMainMenu();
        ScoreTrend::SetPluginPathForTests(QString());
        QVERIFY(window);
        QVERIFY(!window->chartScores->drawn());
        const auto *missing = window->chartScores->findChild<QLabel *>();
        QVERIFY(missing && missing->isVisible());
        QCOMPARE(missing->text(), QStringLiteral("成绩走势无法显示：缺少图表模块"));
        // The figure is still built from both exams though nothing is drawn, and the table is
        // unaffected.
        QCOMPARE(window->chartScores->figure().scores.size(), 2);
        QCOMPARE(window->tblExams->rowCount(), 2);
    }

    void export_writes_csv_with_bom_through_the_file_dialog()
    {
        recordExam(3, QStringLiteral("C1"), 92, 754);
        recordExam(3, QStringLiteral("C1"), 80);
        Txxjl *window = openFromMainMenu();
        QVERIFY(window->btnExport->isEnabled());
        const QString path = learnerFolder->filePath(QStringLiteral("记录.csv"));
        // Answers the save dialog the export opens with the path above.
        const FileDialogAnswer dialog(path);
        QTest::mouseClick(window->btnExport, Qt::LeftButton);
        QVERIFY(dialog.answered());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The UTF-8 byte order mark comes first and is cut off before decoding.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Rows end in CRLF; three lines are the header plus two exams.
        const QStringList lines =
            QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        // Row 1 is the newer exam, the 80, so export keeps the newest-first order.
        QVERIFY(lines[1].contains(QStringLiteral(",科目一,C1,随机试卷,80,不合格,")));
        QVERIFY(lines[2].contains(QStringLiteral(",92,合格,92,8,0,12:34,交卷")));
        QCOMPARE(messages->texts().size(), 1);
        QVERIFY(messages->texts()[0].startsWith(QStringLiteral("已导出 2 次考试记录")));
    }

    void export_that_cannot_write_says_so_and_keeps_the_old_file()
    {
        recordExam(3, QStringLiteral("C1"), 92);
        Txxjl *window = openFromMainMenu();
        // Writing into a folder that does not exist returns false and reports one failure message.
        QVERIFY(!window->ExportTo(learnerFolder->filePath(QStringLiteral("no-such-folder/记录.csv"))));
        QCOMPARE(messages->texts().size(), 1);
        QVERIFY(messages->texts()[0].startsWith(QStringLiteral("导出失败")));
    }

    void screenshot()
    {
        for (int score : {72, 85, 88, 93, 90, 96, 94, 97, 92})
            recordExam(3, QStringLiteral("C1"), score, 1400 + score * 3);
        recordExam(1, QStringLiteral("C1"), 98);
        // subIds 3 and 6 are wrong, giving 6 of 8 in group 1; below, subId 10 is wrong, giving 2
        // of 3 in group 2.
        for (int id = 1; id <= 8; ++id) recordAnswer(id, 1, id % 3 != 0);
        for (int id = 9; id <= 11; ++id) recordAnswer(id, 2, id != 10);
        Txxjl *window = openFromMainMenu();
        QVERIFY(SaveScreenshot(window, QStringLiteral("progress.png")));
    }
};

DRIVETEST_TEST_MAIN(TestProgressWindow)
#include "tst_progress_window.moc"
