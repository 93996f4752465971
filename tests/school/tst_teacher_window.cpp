/*
 * Drives the teacher's windows as a teacher meets them on a PC with several profiles: the gate
 * Tjsmm sets a password typed twice on first use and asks for it once afterwards, and the list
 * Tjsck shows and sorts each learner's figures, opens a learner's own progress window and exports
 * a CSV. openList stores a hash in the learner store before opening the gate, so most tests skip
 * the first-use step. init and cleanup start and stop the learner world around each test, and
 * RosterFixture writes the same records for the tests that need learners.
 */
#include "review/F_xxjl.h"
#include "review/ReviewRoutes.h"
#include "school/F_jsck.h"
#include "school/F_jsmm.h"
#include "school/LocalRoster.h"
#include "school/RosterFixture.h"
#include "school/TeacherPassword.h"
#include "school/TeacherRoutes.h"
#include "support/LearnerWorld.h"
#include "support/TestSupport.h"
#include "support/TrainerWindows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

// The teacher's view on one PC with several profiles, as a teacher meets it: the password set at first
// use and asked afterwards, the list of learners with their figures, sorting, the drill-down into a
// learner's own progress window, and the CSV export.
class TestTeacherWindow : public QObject, private LearnerWorld
{
    Q_OBJECT

  private:
    // The teacher password used wherever a test needs a correct one.
    const QString password = QStringLiteral("jiaolian8");

    // Types into the password box(es) and presses OK.
    static void enter(Tjsmm *gate, const QString &first, const QString &again = {})
    {
        QTest::keyClicks(gate->edtPassword, first);
        if (gate->edtAgain->isVisible()) QTest::keyClicks(gate->edtAgain, again);
        QTest::mouseClick(gate->btnOk, Qt::LeftButton);
    }
    // Stores a 1000-round hash first so the gate asks for the password once; returns nullptr if a
    // hash was already stored, if no gate opens, or if no list appears.
    Tjsck *openList()
    {
        if (!Teacher::LocalRoster(*store).setFirstPasswordHash(TeacherPassword::Hash(password, 1000)))
            return nullptr;
        Tjsmm *gate = TrainerWindows::OpenTeacherGate();
        if (!gate) return nullptr;
        enter(gate, password);
        const QList<Tjsck *> shown = VisibleWindows<Tjsck>();
        return shown.isEmpty() ? nullptr : shown.constLast();
    }
    // Returns -1 when no row holds the learner; rows without a learner behind them are passed
    // over.
    static int rowOf(Tjsck *window, const QString &learnerId)
    {
        for (int row = 0; row < window->tblLearners->rowCount(); ++row)
            if (window->learnerAt(row) && window->learnerAt(row)->id == learnerId) return row;
        return -1;
    }
    // Collects the texts of all cells in one row, in column order.
    static QStringList rowTexts(Tjsck *window, int row)
    {
        QStringList texts;
        for (int column = 0; column < window->tblLearners->columnCount(); ++column)
            texts << window->tblLearners->item(row, column)->text();
        return texts;
    }
    // Clicks 10 pixels into the column's header section at half its height, which sorts by that
    // column.
    static void clickHeader(Tjsck *window, int column)
    {
        const QHeaderView *header = window->tblLearners->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    }

  private slots:
    void initTestCase()
    {
        RegisterReviewRoutes();
        RegisterTeacherRoutes();
    }
    void init() { QVERIFY(StartWorld()); }
    void cleanup() { StopWorld(); }

    void first_use_sets_the_password_typed_twice()
    {
        Tjsmm *gate = TrainerWindows::OpenTeacherGate();
        QVERIFY(gate);
        QVERIFY(gate->settingFirst());
        QVERIFY(gate->edtAgain->isVisible());
        QCOMPARE(gate->edtPassword->echoMode(), QLineEdit::Password);

        // Five characters is too short and stops before the second check; the next try has two
        // different entries.
        enter(gate, QStringLiteral("abc12"), QStringLiteral("abc12"));
        enter(gate, password, QStringLiteral("jiaolian9"));
        QCOMPARE(messages->texts(), (QStringList{QStringLiteral("密码太短：至少需要 6 个字符。"),
                                                 QStringLiteral("两次输入的密码不一致，请重新输入。")}));
        QVERIFY(VisibleWindows<Tjsck>().isEmpty());
        // After both refusals nothing is stored and no list is open.
        QCOMPARE(Teacher::LocalRoster(*store).passwordHash(), QString());
        // The password box is emptied after a refusal.
        QVERIFY(gate->edtPassword->text().isEmpty());

        // Only two matching entries of six or more characters store the password and replace the
        // gate with the list.
        enter(gate, password, password);
        QCOMPARE(messages->texts().size(), 3);
        QVERIFY(messages->texts()[2].startsWith(QStringLiteral("教师密码已设置")));
        QCOMPARE(VisibleWindows<Tjsck>().size(), 1);
        QVERIFY(VisibleWindows<Tjsmm>().isEmpty());
        const QString stored = Teacher::LocalRoster(*store).passwordHash();
        // The stored text holds a hash and not the password itself.
        QVERIFY(!stored.contains(password));
        QCOMPARE(TeacherPassword::Verify(password, stored), TeacherPassword::Check::Match);

        // The next time it is asked for once.
        VisibleWindows<Tjsck>()[0]->close();
        Tjsmm *next = TrainerWindows::OpenTeacherGate();
        // With a password stored, a new gate asks for it once and hides the second box.
        QVERIFY(!next->settingFirst());
        QVERIFY(!next->edtAgain->isVisible());
    }

    void wrong_password_says_so_and_opens_nothing()
    {
        // A hash is stored first so that the gate asks for the password once.
        QVERIFY(Teacher::LocalRoster(*store).setFirstPasswordHash(TeacherPassword::Hash(password, 1000)));
        Tjsmm *gate = TrainerWindows::OpenTeacherGate();
        QVERIFY(gate);
        // A prefix of the right password is still wrong: one message, no list, the gate stays open
        // with its box emptied.
        enter(gate, QStringLiteral("jiaolian"));
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("教师密码不正确。")});
        QVERIFY(VisibleWindows<Tjsck>().isEmpty());
        QVERIFY(gate->isVisible());
        QVERIFY(gate->edtPassword->text().isEmpty());

        // Enter in the box is OK, Escape leaves without opening anything.
        QTest::keyClicks(gate->edtPassword, password);
        // Return in the password box acts like the OK button.
        QTest::keyClick(gate->edtPassword, Qt::Key_Return);
        QCOMPARE(VisibleWindows<Tjsck>().size(), 1);
        VisibleWindows<Tjsck>()[0]->close();
        Tjsmm *again = TrainerWindows::OpenTeacherGate();
        // Escape closes the gate without opening the list.
        QTest::keyClick(again, Qt::Key_Escape);
        QVERIFY(VisibleWindows<Tjsmm>().isEmpty());
        QVERIFY(VisibleWindows<Tjsck>().isEmpty());
    }

    void list_shows_each_learners_figures_and_sorts()
    {
        RosterFixture::WriteTo(*store);
        Tjsck *window = openList();
        QVERIFY(window);
        // The list window opens at a fixed 1000 by 680 size.
        QCOMPARE(window->size(), QSize(1000, 680));
        // Five rows: four profiles and the records from before profiles, as the label's count also
        // says.
        QCOMPARE(window->tblLearners->rowCount(), 5);
        QVERIFY(window->lblSource->text().contains(QStringLiteral("本机的学习记录")));
        QVERIFY(window->lblSource->text().contains(QStringLiteral("共 5 名学员")));

        const QStringList zhang = rowTexts(window, rowOf(window, RosterFixture::Zhang));
        QCOMPARE(zhang.mid(0, 4), (QStringList{QStringLiteral("张三（110101199001011234）"),
                                               QStringLiteral("94  96  91  95  92"), QStringLiteral("5 / 6"),
                                               QStringLiteral("可以预约")}));
        // Category names come from the bank the trainer has open.
        QCOMPARE(zhang[4].count(QStringLiteral("%")), 3);
        QVERIFY(zhang[4].endsWith(QStringLiteral(" 47%")));
        QCOMPARE(zhang[5], Progress::DateText(RosterFixture::Day(8)));
        // A profile without records shows dashes, 0 / 0 and the text for no random paper sat.
        QCOMPARE(rowTexts(window, rowOf(window, RosterFixture::Wang)).mid(1),
                 (QStringList{QStringLiteral("—"), QStringLiteral("0 / 0"), QStringLiteral("未考随机试卷"),
                              QStringLiteral("—"), QStringLiteral("—")}));

        // Sorted by the mean of the last scores, lowest first, then highest first.
        clickHeader(window, Tjsck::ScoresColumn);
        QCOMPARE(window->learnerAt(window->tblLearners->rowCount() - 1)->id, RosterFixture::Zhang);
        // The second click reverses it: 93.6 first, then the entry from before profiles with its
        // single 60.
        clickHeader(window, Tjsck::ScoresColumn);
        QCOMPARE(window->learnerAt(0)->id, RosterFixture::Zhang);
        QCOMPARE(window->learnerAt(1)->id, QString()); // 60, before profiles
        // Sorting by activity puts Li, active on day 10, the latest in the fixture, in the last
        // row.
        clickHeader(window, Tjsck::ActivityColumn);
        QCOMPARE(window->learnerAt(window->tblLearners->rowCount() - 1)->id, RosterFixture::Li);

        // The other subject; the sort order stays.
        QTest::mouseClick(window->rdbKm4, Qt::LeftButton);
        QCOMPARE(rowTexts(window, rowOf(window, RosterFixture::Zhang)).mid(1, 3),
                 (QStringList{QStringLiteral("50"), QStringLiteral("0 / 1"), QStringLiteral("不满 5 次")}));
        QCOMPARE(window->learnerAt(window->tblLearners->rowCount() - 1)->id, RosterFixture::Li);
        // The source label names the chosen subject.
        QVERIFY(window->lblSource->text().contains(QStringLiteral("科目四")));
    }

    void drill_down_shows_the_learners_own_progress()
    {
        RosterFixture::WriteTo(*store);
        Tjsck *window = openList();
        QVERIFY(window);
        QTest::mouseClick(window->rdbKm4, Qt::LeftButton);
        // The drill-down is done in Subject 4, where Li has his one paper.
        const int li = rowOf(window, RosterFixture::Li);
        const QRect cell = window->tblLearners->visualItemRect(window->tblLearners->item(li, 0));
        QTest::mouseClick(window->tblLearners->viewport(), Qt::LeftButton, {}, cell.center());
        // The click selects the row and the double click on the same cell opens that learner's
        // progress window.
        QTest::mouseDClick(window->tblLearners->viewport(), Qt::LeftButton, {}, cell.center());
        QList<Txxjl *> shown = VisibleWindows<Txxjl>();
        QCOMPARE(shown.size(), 1);
        Txxjl *progress = shown[0];
        // The progress window takes Li's licence, A2, and the subject the list shows.
        QCOMPARE(progress->licCode(), QStringLiteral("A2"));
        QCOMPARE(progress->subject(), 4);
        QCOMPARE(progress->exams().size(), 1);
        QCOMPARE(progress->exams()[0].score, 95);
        QVERIFY(progress->windowTitle().contains(QStringLiteral("李四")));
        // Opening another learner's records does not change the PC's current learner.
        QCOMPARE(store->currentLearner(), QString()); // the PC's learner stays as it was

        // Escape returns to the list; Enter on a selected row opens 张三's records.
        QTest::keyClick(progress, Qt::Key_Escape);
        QVERIFY(VisibleWindows<Txxjl>().isEmpty());
        QTest::mouseClick(window->rdbKm1, Qt::LeftButton);
        window->tblLearners->setFocus();
        window->tblLearners->selectRow(rowOf(window, RosterFixture::Zhang));
        QTest::keyClick(window->tblLearners, Qt::Key_Return);
        shown = VisibleWindows<Txxjl>();
        QCOMPARE(shown.size(), 1);
        // Seven exams for Zhang in Subject 1: six papers and a fixed set in group C1.
        QCOMPARE(shown[0]->exams().size(), 7); // six papers and a fixed set of Subject 1, group C1
        QCOMPARE(shown[0]->subject(), 1);
    }

    void export_through_the_file_dialog_and_a_failed_write()
    {
        RosterFixture::WriteTo(*store);
        Tjsck *window = openList();
        QVERIFY(window);
        const QString path = learnerFolder->filePath(QStringLiteral("名单.csv"));
        // FileDialogAnswer answers the save dialog with this path, so the export runs without a
        // person.
        const FileDialogAnswer dialog(path);
        messages->clear();
        QTest::mouseClick(window->btnExport, Qt::LeftButton);
        QVERIFY(dialog.answered());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Six CRLF line ends: the header and five learners, each ending in CRLF.
        QCOMPARE(bytes.count("\r\n"), 6);
        QVERIFY(QString::fromUtf8(bytes).contains(
            QStringLiteral("\r\n张三,110101199001011234,94,96,91,95,92,5,6,")));
        QCOMPARE(messages->texts().size(), 1);
        // A successful export shows one message with the number of learners written.
        QVERIFY(messages->texts()[0].startsWith(QStringLiteral("已导出 5 名学员")));

        messages->clear();
        // A folder that does not exist makes the write fail: ExportTo returns false and shows one
        // failure message.
        QVERIFY(!window->ExportTo(learnerFolder->filePath(QStringLiteral("no-such-folder/名单.csv"))));
        QCOMPARE(messages->texts().size(), 1);
        QVERIFY(messages->texts()[0].startsWith(QStringLiteral("导出失败")));
    }

    void no_learners_says_what_comes_next()
    {
        // No fixture records are written, so the list opens with no learners.
        Tjsck *window = openList();
        QVERIFY(window);
        QVERIFY(window->lblEmpty->isVisible());
        QVERIFY(!window->tblLearners->isVisible());
        // With no learners the table is hidden, the empty text is shown instead, and export is
        // disabled.
        QVERIFY(!window->btnExport->isEnabled());
        // The empty text is also the label's accessible name, so a screen reader reads the same
        // words.
        QCOMPARE(AccessibleName(window->lblEmpty), window->lblEmpty->text());
    }

    void screenshot()
    {
        RosterFixture::WriteTo(*store);
        Tjsck *window = openList();
        QVERIFY(window);
        // Saves the list, then Zhang's drill-down, as screenshots.
        QVERIFY(SaveScreenshot(window, QStringLiteral("teacher.png")));
        window->tblLearners->selectRow(rowOf(window, RosterFixture::Zhang));
        QTest::keyClick(window->tblLearners, Qt::Key_Return);
        QVERIFY(
            SaveScreenshot(VisibleWindows<Txxjl>().constLast(), QStringLiteral("teacher-drill-down.png")));
    }
};

DRIVETEST_TEST_MAIN(TestTeacherWindow)
#include "tst_teacher_window.moc"
