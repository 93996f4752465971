/*
 * Runs the main menu window Tmain against a fixture database from BankWorld, which also supplies
 * the bank, the recorded message dialogs and the start and stop steps. init fills a standard bank,
 * shows a new menu, opens the data module, replaces the MyWrong route with a counter and sets both
 * wrong-question counts to -1 so a test can tell whether the menu wrote them. The tests click the
 * menu's pictures and check the windows, routes, dialogs and counts that follow; cleanup empties
 * the MyWrong route, destroys the menu and stops the bank.
 */
#include "core/BuildSettings.h"
#include "core/F_main.h"
#include "core/F_xccx.h"
#include "core/WindowRoutes.h"
#include "support/BankWorld.h"
#include "support/TestSupport.h"
#include "ui/Art.h"

#include "ui/Art.h"
#include "ui/Desktop.h"
#include <QLabel>

// BankWorld is a base class, so PlaceBank, OpenDataModule, StopBank, bank and messages are used as
// members.
class TestMainMenu : public QObject, BankWorld
{
    Q_OBJECT

  private:
    std::unique_ptr<Tmain> mainMenu;
    int myWrongOpened = 0;

  private slots:
    void init()
    {
        PlaceBank(&FixtureBank::fillStandard);
        mainMenu = std::make_unique<Tmain>(); // before the data module, as at start-up
        mainMenu->show();
        OpenDataModule();
        myWrongOpened = 0;
        // The counter replaces any opener MyWrong had, so the gate test can count openings without
        // a real window.
        WindowRoutes::Register(Route::MyWrong, [this](const QString &) { ++myWrongOpened; });
        WrongCountKm1 = WrongCountKm3 = -1;
    }

    void cleanup()
    {
        // An empty function leaves MyWrong with no opener; an_unbuilt_route_says_so shows that an
        // empty route makes the menu show an information message.
        WindowRoutes::Register(Route::MyWrong, {});
        mainMenu.reset();
        StopBank();
    }

    void looks_like_the_main_menu()
    {
        QCOMPARE(mainMenu->size(), QSize(1000, 680));
        QVERIFY(mainMenu->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(mainMenu->Label1->text(), QStringLiteral(DRIVETEST_FOOTER_TEXT));
        const QStringList words{QStringLiteral("理论学习"), QStringLiteral("模拟考试"),
                                QStringLiteral("浏览题库"), QStringLiteral("顺序练习"),
                                QStringLiteral("我的错题"), QStringLiteral("易错试题"),
                                QStringLiteral("退出系统")};
        QStringList names;
        // PictureButton has no meta-object of its own: findChildren would also match the other buttons.
        for (auto *child : mainMenu->findChildren<QAbstractButton *>()) {
            auto *button = dynamic_cast<Art::PictureButton *>(child);
            if (!button) continue;
            QCOMPARE(button->size(), QSize(250, 66));
            names << button->text();
        }
        // Eight picture buttons are expected, but only the seven listed captions are checked for.
        QCOMPARE(names.size(), 8);
        for (const QString &word : words) QVERIFY2(names.contains(word), qPrintable(word));
    }

    void wrong_question_gate_data()
    {
        QTest::addColumn<QList<int>>("marked"); // subIds given errorSign
        QTest::addColumn<int>("otherExamType"); // marked rows set to this examType when above 0
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("km1");
        QTest::addColumn<int>("km3");
        // Per these rows, ids 21, 22 and 27 count for km3 and ids 1 and 2 for km1; nothing marked
        // leaves both counts at -1 and shows the no-wrong-questions message, while marked rows
        // moved to examType 7 still open the window with both counts at 0.
        QTest::newRow("nothing_marked") << QList<int>{} << 0 << false << -1 << -1;
        QTest::newRow("subject4_only") << QList<int>{21, 22, 27} << 0 << true << 0 << 3;
        QTest::newRow("both_subjects") << QList<int>{1, 2, 21} << 0 << true << 2 << 1;
        QTest::newRow("other_exam_type") << QList<int>{1, 2} << 7 << true << 0 << 0;
    }
    void wrong_question_gate()
    {
        QFETCH(QList<int>, marked);
        QFETCH(int, otherExamType);
        QFETCH(bool, opens);
        QFETCH(int, km1);
        QFETCH(int, km3);
        for (int id : marked) {
            bank->setErrorSign(id, id == 2 ? 3 : 1); // values above 1 count as marked too
            if (otherExamType)
                bank->execute(QStringLiteral("UPDATE subject SET examType=%1 WHERE subId=%2")
                                  .arg(otherExamType)
                                  .arg(id));
        }
        // imageRecord either opens MyWrong or shows the one message, never both.
        QTest::mouseClick(mainMenu->imageRecord, Qt::LeftButton);
        QCOMPARE(myWrongOpened, opens ? 1 : 0);
        QCOMPARE(messages->texts(),
                 opens ? QStringList() : QStringList{QStringLiteral("您还没有模拟考试的错题！")});
        QCOMPARE(WrongCountKm1, km1);
        QCOMPARE(WrongCountKm3, km3);
    }

    void exit_asks_first()
    {
        // The queued No is the answer the exit question receives, so the menu stays visible.
        messages->queueAnswer(Dialogs::Answer::No);
        QTest::mouseClick(mainMenu->Image11, Qt::LeftButton);
        QCOMPARE(messages->requests().size(), 1);
        QCOMPARE(messages->requests()[0].kind, Dialogs::Kind::Question);
        QCOMPARE(messages->requests()[0].caption, QStringLiteral("提示"));
        QCOMPARE(messages->requests()[0].text, QStringLiteral("你确实要退出本程序吗?"));
        QCOMPARE(messages->requests()[0].defaultAnswer, Dialogs::Answer::No); // Enter keeps the program
        QVERIFY(mainMenu->isVisible());

        messages->queueAnswer(Dialogs::Answer::Yes);
        QTest::mouseClick(mainMenu->Image11, Qt::LeftButton);
        // With Yes the menu is hidden.
        QVERIFY(!mainMenu->isVisible());
    }

    void home_page_goes_to_the_browser()
    {
        QList<QUrl> opened;
        // The URL opener is swapped for a recorder so no browser starts; it is reset before the
        // checks, so a failing check cannot leave it set.
        Desktop::SetUrlOpenerForTests([&](const QUrl &url) { opened << url; });
        QTest::mouseClick(mainMenu->imageQuit, Qt::LeftButton);
        Desktop::SetUrlOpenerForTests({});
        QCOMPARE(opened, QList<QUrl>{QUrl(QString::fromUtf8(HomePageAddress))});
        QVERIFY(mainMenu->isVisible());
    }

    void exam_buttons_open_choosers_with_their_purpose()
    {
        QTest::mouseClick(mainMenu->imageLearn, Qt::LeftButton);
        // Each click creates a new chooser and stores it in forms::xccx, so the first must be
        // taken before the second click; the QPointers turn null if a chooser is destroyed.
        QPointer<Txccx> first = forms::xccx;
        QTest::mouseClick(mainMenu->imageExam, Qt::LeftButton);
        QPointer<Txccx> second = forms::xccx;
        QVERIFY(first && second && first != second);
        // imageLearn opens the chooser with purpose 1 and imageExam with purpose 3.
        QCOMPARE(first->ChooserPurpose, 1);
        QCOMPARE(second->ChooserPurpose, 3);
        QVERIFY(first->isVisible() && second->isVisible());
        QVERIFY(second->windowFlags() & Qt::WindowStaysOnTopHint);
        first->close();
        second->close();
        QVERIFY(mainMenu->isVisible()); // closing other windows never ends the program
    }

    void an_unbuilt_route_says_so()
    {
        // Emptying the ErrorProne opener makes imageUpdate reach a route with no window, which
        // must be reported with one information dialog.
        WindowRoutes::Register(Route::ErrorProne, {});
        QTest::mouseClick(mainMenu->imageUpdate, Qt::LeftButton);
        QCOMPARE(messages->requests().size(), 1);
        QCOMPARE(messages->requests()[0].kind, Dialogs::Kind::Information);
    }
};

DRIVETEST_TEST_MAIN(TestMainMenu)
#include "tst_main_menu.moc"
