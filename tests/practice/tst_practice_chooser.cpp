/*
 * Tests the practice chooser window Tsxlx against the standard fixture bank, driving it through
 * its combo box, radio buttons and start button. Each test starts the bank and clears the global
 * PracticeSortId and PracticeSortName, so a handover by the start button shows up in those
 * globals. pick selects a group the way a drop-down pick does and then clicks the subject radio.
 * The tests compare the global PracticeExamType, the listed "name (n 题)" captions, the selected
 * index and whether the start button is enabled. Further tests cover the handover to the practice
 * window Tsxlxst, an empty category list and opening the chooser through the main menu route.
 */
#include "core/WindowRoutes.h"
#include "practice/F_sxlx.h"
#include "practice/F_sxlxst.h"
#include "practice/PracticeRoutes.h"
#include "support/BankWorld.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// The practice chooser as a learner uses it: picking a group, a subject and a category, and starting.
class TestPracticeChooser : public QObject, BankWorld
{
    Q_OBJECT

  private:
    // Creates and shows a chooser without a parent; tests that watch it close hold it in a
    // QPointer, which becomes null once the window is deleted.
    static Tsxlx *openChooser()
    {
        auto *chooser = new Tsxlx();
        chooser->show();
        return chooser;
    }
    static void pick(Tsxlx *chooser, int group, bool subject4)
    {
        chooser->combLic->setCurrentIndex(group);
        // setCurrentIndex alone does not emit activated, which Qt emits only for user picks, so
        // the signal is emitted by hand to make the chooser reload its list.
        emit chooser->combLic->activated(group); // as a pick from the drop-down list does
        QTest::mouseClick(subject4 ? chooser->rdbKm3 : chooser->rdbKm1, Qt::LeftButton);
    }

  private slots:
    void init()
    {
        StartBank(&FixtureBank::fillStandard);
        // A start in an earlier test leaves these globals set; the empty-list test relies on
        // PracticeSortId starting at 0.
        PracticeSortId = 0;
        PracticeSortName.clear();
    }

    void cleanup() { StopBank(); }

    void lists_the_categories_of_group_and_subject_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("subject4");
        // Subject 1 maps to exam type 1 and subject 4 to exam type 3, as the rows show.
        QTest::addColumn<int>("examType");
        QTest::addColumn<QStringList>("items");
        // Ascending sortID, not by name: 交通信号 would come first by code point.
        QTest::newRow("C1_subject1") << 0 << false << 1
                                     << QStringList{QStringLiteral("道路通行规定 (8 题)"),
                                                    QStringLiteral("交通信号 (6 题)")};
        // Category 3 has a quota only for A2.
        QTest::newRow("A2_subject1_goods_category")
            << 1 << false << 1
            << QStringList{QStringLiteral("道路通行规定 (8 题)"), QStringLiteral("交通信号 (6 题)"),
                           QStringLiteral("货车专用知识 (4 题)")};
        QTest::newRow("A1_subject4") << 2 << true << 3
                                     << QStringList{QStringLiteral("安全行车常识 (6 题)"),
                                                    QStringLiteral("紧急情况下避险常识 (6 题)")};
    }
    void lists_the_categories_of_group_and_subject()
    {
        QFETCH(int, group);
        QFETCH(bool, subject4);
        QFETCH(int, examType);
        QFETCH(QStringList, items);
        Tsxlx *chooser = openChooser();
        pick(chooser, group, subject4);
        QCOMPARE(PracticeExamType, examType);
        QCOMPARE(chooser->rdbKm1->isChecked(), !subject4);
        QCOMPARE(chooser->rdbKm3->isChecked(), subject4);
        // ItemTexts returns the captions in listed order, each with its question count in the "(n
        // 题)" suffix.
        QCOMPARE(chooser->ItemTexts(), items);
        QCOMPARE(chooser->ItemIndex(), 0);
        QVERIFY(chooser->btnBrow->isEnabled());
    }

    void a_category_with_a_quota_but_no_questions_is_listed_with_0()
    {
        bank->addCategory(5, QStringLiteral("空分类"));
        // The C1 ratio row gives category 5 a quota although it has no questions, so it is listed
        // third with a count of 0.
        bank->addRatio(QStringLiteral("C1"), 1, 5, 1, 0, 0);
        Tsxlx *chooser = openChooser();
        QCOMPARE(chooser->ItemTexts().value(2), QStringLiteral("空分类 (0 题)"));
    }

    void switching_group_or_subject_selects_the_first_category_again()
    {
        Tsxlx *chooser = openChooser();
        chooser->SetItemIndex(1);
        pick(chooser, 1, false); // the same category is listed again, but not kept
        QCOMPARE(chooser->ItemIndex(), 0);
        chooser->SetItemIndex(2);
        // Switching C1 to subject 4 lists two categories and selects the first, even though index
        // 2 had been selected.
        QTest::mouseClick(chooser->rdbKm3, Qt::LeftButton);
        QCOMPARE(chooser->ItemIndex(), 0);
        QCOMPARE(chooser->ItemTexts().size(), 2);
    }

    void every_opening_starts_at_the_first_group_subject_and_category()
    {
        QPointer<Tsxlx> first = openChooser();
        pick(first, 2, true);
        first->SetItemIndex(1);
        QTest::mouseClick(first->btnReturn, Qt::LeftButton);
        // The window is deleted after a delay, so QTRY_VERIFY polls until the QPointer becomes
        // null.
        QTRY_VERIFY(!first);
        QCOMPARE(PracticeExamType, 3); // kept after the window is gone

        Tsxlx *again = openChooser();
        QCOMPARE(again->combLic->currentIndex(), 0);
        QCOMPARE(again->combLic->currentText(), QStringLiteral("C1、C2、C3、C4"));
        QVERIFY(again->rdbKm1->isChecked() && !again->rdbKm3->isChecked());
        // Opening the chooser again sets the exam type back to 1, overriding the value 3 the
        // closed window left behind.
        QCOMPARE(PracticeExamType, 1);
        QCOMPARE(again->ItemIndex(), 0);
        QCOMPARE(again->ItemTexts().value(0), QStringLiteral("道路通行规定 (8 题)"));
    }

    void start_hands_the_chosen_category_to_the_practice_window()
    {
        QPointer<Tsxlx> chooser = openChooser();
        pick(chooser, 1, false);
        chooser->SetItemIndex(2);
        QTest::mouseClick(chooser->btnBrow, Qt::LeftButton);
        // For group A2 and subject 1, index 2 is the goods category, whose sort ID is 3. The
        // globals are already set when the click returns.
        QCOMPARE(PracticeSortId, 3);
        QCOMPARE(PracticeSortName, QStringLiteral("货车专用知识"));
        QTRY_VERIFY(!chooser);
        const QList<Tsxlxst *> practice = VisibleWindows<Tsxlxst>();
        QCOMPARE(practice.size(), 1);
        // The practice window shows the licence groups of group 1 and the category's four
        // questions, the same count the chooser listed.
        QCOMPARE(practice[0]->lblLic->text(), QStringLiteral("A2、B2"));
        QCOMPARE(practice[0]->lblSort->text(), QStringLiteral("货车专用知识"));
        QCOMPARE(practice[0]->lbl1->text(), QStringLiteral("共【 4 】题"));
        QVERIFY(messages->requests().isEmpty());
    }

    // Decided here: with nothing listed the start button is disabled, and its handler ignores a start
    // that reaches it anyway (there is no row to hand over).
    void an_empty_list_cannot_start_a_practice()
    {
        // Removing the A1 quota for exam type 3 leaves group 2 with subject 4 with nothing to
        // list.
        bank->execute(QStringLiteral("DELETE FROM ratio WHERE licId='A1' AND examType=3"));
        QPointer<Tsxlx> chooser = openChooser();
        pick(chooser, 2, true);
        QVERIFY(chooser->ItemTexts().isEmpty());
        QCOMPARE(chooser->ItemIndex(), -1);
        QVERIFY(!chooser->btnBrow->isEnabled());
        // The handler is called directly because a click on a disabled button never reaches it.
        chooser->btnBrowClick();
        QVERIFY(chooser && chooser->isVisible());
        QVERIFY(VisibleWindows<Tsxlxst>().isEmpty());
        QCOMPARE(PracticeSortId, 0);
        QVERIFY(messages->requests().isEmpty());
        // Group 0 with subject 4 has categories again, so the start button becomes enabled.
        pick(chooser, 0, true); // another group lists categories again
        QVERIFY(chooser->btnBrow->isEnabled());
    }

    void the_main_menu_route_opens_the_chooser()
    {
        // The route exists only after registration, and opening it produces one frameless,
        // fixed-size chooser.
        RegisterPracticeRoutes();
        QVERIFY(WindowRoutes::IsRegistered(Route::PracticeChooser));
        WindowRoutes::Open(Route::PracticeChooser);
        const QList<Tsxlx *> opened = VisibleWindows<Tsxlx>();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0]->windowTitle(), QStringLiteral("顺序练习"));
        QCOMPARE(opened[0]->size(), QSize(1000, 680));
        QVERIFY(opened[0]->windowFlags() & Qt::FramelessWindowHint);
    }
};

DRIVETEST_TEST_MAIN(TestPracticeChooser)
#include "tst_practice_chooser.moc"
