/*
 * Tests the learner chooser and the station-number dialog by driving the main menu with keys and
 * reading back what windows show. Each test starts a fresh world with one error mark in the bank,
 * deletes the station settings file and starts the ExamRoom singleton on the world's store before
 * showing the main menu. The "my wrong questions" route is swapped for a counter so a test can
 * tell whether it opened. The helpers open the chooser with F3, type Latin and Chinese text, and
 * read the candidate card from a throwaway exam-start window.
 */
#include "core/F_main.h"
#include "core/WindowRoutes.h"
#include "exam/F_Exam1.h"
#include "exam/F_mnks.h"
#include "history/LearnerProfiles.h"
#include "history/WrongBook.h"
#include "school/ExamRoom.h"
#include "school/F_kssz.h"
#include "school/F_xyxz.h"
#include "school/SchoolRoutes.h"
#include "support/LearnerWorld.h"
#include "ui/Art.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

// The learner chooser and the station number, driven from the main menu with the keyboard: who sits at
// the station shows on the main menu and the candidate card, and their wrong questions are their own.
class TestLearnerChooser : public QObject, private LearnerWorld
{
    Q_OBJECT

    std::unique_ptr<Tmain> mainMenu;
    // Holds School.ini; the file is deleted at each `init`, so every test starts from the default
    // station number.
    QTemporaryDir stationFolder;
    // Counts how often Route::MyWrong was opened by the counter registered in `init`.
    int myWrongOpened = 0;

    QString settingsPath() const { return stationFolder.filePath(QStringLiteral("School.ini")); }

    // Returns nullptr if the main menu never becomes active or the chooser never shows, so callers
    // can QVERIFY the result.
    Txyxz *openChooser()
    {
        // A window manager gives the main menu the focus back when a window above it closes.
        mainMenu->activateWindow();
        // F3 is only handled by the active main menu, so waiting here keeps the key press from
        // getting lost.
        if (!QTest::qWaitForWindowActive(mainMenu.get())) return nullptr;
        PressKey(mainMenu.get(), Qt::Key_F3);
        Txyxz *chooser = forms::xyxz;
        if (chooser && !QTest::qWaitForWindowExposed(chooser)) return nullptr;
        return chooser;
    }
    // Latin letters and digits as keys; Chinese as an input method hands it over.
    void type(QWidget *window, const QString &text)
    {
        // Keys go to whichever widget holds the focus, so the caller moves the focus before
        // typing.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                // `keyClicks` covers ASCII; any character from 0x80 up is committed through an
                // input-method event instead, one character at a time.
                QTest::keyClicks(target, QString(c));
            } else {
                QInputMethodEvent composed;
                composed.setCommitString(QString(c));
                QApplication::sendEvent(target, &composed);
            }
        }
    }
    // The words of the candidate card on a new exam-start screen.
    QStringList candidateCard()
    {
        // A new window each time, so the card reflects the station and learner at the moment of
        // the call; deleted at once.
        auto *start = new TExam1();
        start->LicCode = QStringLiteral("C1");
        const QStringList words{start->Label10->text(), start->Label11->text(), start->Label12->text()};
        delete start;
        return words;
    }
    int learnerCount() { return int(LearnerProfiles::All(*store).size()); }

  private slots:
    void initTestCase() { RegisterSchoolRoutes(); }
    void init()
    {
        // Gives the bank one error mark, which `a_profiles_wrong_questions_are_its_own` counts as
        // the PC's own wrong question.
        QVERIFY(StartWorld([](FixtureBank &bank) { bank.setErrorSign(21, 1); }));
        QFile::remove(settingsPath());
        ExamRoom::Instance().start(store.get(), settingsPath());
        mainMenu = std::make_unique<Tmain>();
        mainMenu->show();
        QVERIFY(QTest::qWaitForWindowActive(mainMenu.get()));
        myWrongOpened = 0;
        // Replaces the real window with a counter; `cleanup` registers an empty handler before the
        // main menu is destroyed.
        WindowRoutes::Register(Route::MyWrong, [this](const QString &) { ++myWrongOpened; });
    }
    void cleanup()
    {
        WindowRoutes::Register(Route::MyWrong, {});
        ExamRoom::Instance().stop();
        mainMenu.reset();
        StopWorld();
    }

    void a_new_learner_is_added_and_chosen_with_the_keyboard_alone()
    {
        // With nobody chosen, the button says so and the card shows sample texts instead of a
        // learner.
        QCOMPARE(mainMenu->btnLearner->text(), QStringLiteral("学员：未选择  F3"));
        QCOMPARE(candidateCard(), (QStringList{QStringLiteral("驾校理论考试室01号考台"),
                                               QStringLiteral("身份证号：11010819950101102"),
                                               QStringLiteral("考生姓名：示例学员")}));
        Txyxz *chooser = openChooser();
        QVERIFY(chooser);
        QCOMPARE(QApplication::focusWidget(), chooser->edtFind);
        // Three Tabs lead from the search box to the name field, in the chooser's tab order.
        for (int i = 0; i < 3; ++i) PressKey(chooser, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), chooser->edtName);
        type(chooser, QStringLiteral("张三"));
        PressKey(chooser, Qt::Key_Tab);
        // A lowercase x in the ID number is shown uppercase on the card below.
        type(chooser, QStringLiteral("11010519491231002x"));
        // Return both adds the learner and chooses them, closing the chooser.
        PressKey(chooser, Qt::Key_Return);

        QTRY_VERIFY(!forms::xyxz);
        QCOMPARE(learnerCount(), 1);
        const LearnerProfile zhang = LearnerProfiles::All(*store).first();
        QCOMPARE(store->currentLearner(), zhang.id);
        QCOMPARE(mainMenu->btnLearner->text(), QStringLiteral("学员：张三  F3"));
        QCOMPARE(AccessibleName(mainMenu->btnLearner), QStringLiteral("学员：张三  F3"));
        // The card names the learner; the ID number shows with its middle hidden.
        QCOMPARE(candidateCard(), (QStringList{QStringLiteral("驾校理论考试室01号考台"),
                                               QStringLiteral("身份证号：110105********002X"),
                                               QStringLiteral("考生姓名：张三")}));
    }

    void the_list_narrows_as_the_learner_types_and_enter_chooses()
    {
        // Two of the three names begin with 李, so typing that character leaves exactly two rows.
        for (const char *name : {"李四", "李小龙", "王五"})
            LearnerProfiles::Add(*store, QString::fromUtf8(name), {});
        Txyxz *chooser = openChooser();
        QCOMPARE(chooser->lstLearners->count(), 4); // the unnamed learner and three profiles
        type(chooser, QStringLiteral("李"));
        QCOMPARE(chooser->lstLearners->count(), 2);
        PressKey(chooser, Qt::Key_Down); // the search box keeps the focus; the list moves
        QCOMPARE(QApplication::focusWidget(), chooser->edtFind);
        // Down moves the selection from the first match to the second.
        QCOMPARE(chooser->lstLearners->currentItem()->text(), QStringLiteral("李小龙"));
        PressKey(chooser, Qt::Key_Return);
        QTRY_VERIFY(!forms::xyxz);
        QCOMPARE(mainMenu->btnLearner->text(), QStringLiteral("学员：李小龙  F3"));

        // Esc leaves the learner as they were.
        chooser = openChooser();
        QVERIFY(chooser);
        // Reopening the chooser preselects the learner who is already chosen.
        QCOMPARE(chooser->lstLearners->currentItem()->text(), QStringLiteral("李小龙"));
        PressKey(chooser, Qt::Key_Escape);
        QTRY_VERIFY(!forms::xyxz);
        QCOMPARE(mainMenu->btnLearner->text(), QStringLiteral("学员：李小龙  F3"));

        // Nobody found: the chooser says so and offers to add.
        chooser = openChooser();
        QVERIFY(chooser);
        type(chooser, QStringLiteral("赵"));
        QCOMPARE(chooser->lstLearners->count(), 0);
        QVERIFY(chooser->lblMessage->text().contains(QStringLiteral("添加为新学员")));
        // The unnamed learner again: the fixed texts come back.
        chooser->edtFind->clear();
        QCOMPARE(chooser->lstLearners->item(0)->text(), QStringLiteral("不选择学员（本机记录）"));
        chooser->lstLearners->setCurrentRow(0);
        PressKey(chooser, Qt::Key_Return);
        QTRY_VERIFY(!forms::xyxz);
        QCOMPARE(store->currentLearner(), QString());
        QCOMPARE(mainMenu->btnLearner->text(), QStringLiteral("学员：未选择  F3"));
        // Going back to the unnamed learner brings back the sample name on the card.
        QCOMPARE(candidateCard().last(), QStringLiteral("考生姓名：示例学员"));
    }

    void the_exam_window_names_the_learner_and_the_station()
    {
        // Station and learner are set straight on the ExamRoom, without the chooser, before the
        // exam window opens.
        ExamRoom::Instance().setStationNumber(QStringLiteral("12"));
        ExamRoom::Instance().chooseLearner(LearnerProfiles::Add(*store, QStringLiteral("周九"), {}));
        auto *start = new TExam1();
        start->LicCode = QStringLiteral("C1");
        Windows::ShowModeless(start);
        start->btnOk->click();
        QVERIFY(forms::mnks);
        QCOMPARE(forms::mnks->Label1->text(), QStringLiteral("第12号考台"));
        QCOMPARE(forms::mnks->Label2->text(), QStringLiteral("考生姓名：周九"));
    }

    void bad_input_is_said_and_nothing_is_added_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("idNumber");
        QTest::addColumn<QString>("said");
        // An empty name is refused first; the short ID row checks that an 18-digit length is
        // demanded.
        QTest::newRow("no_name") << QString() << QString() << QStringLiteral("请填写姓名");
        QTest::newRow("short_id") << QStringLiteral("张三") << QStringLiteral("12345")
                                  << QStringLiteral("18 位");
    }
    void bad_input_is_said_and_nothing_is_added()
    {
        QFETCH(QString, name);
        QFETCH(QString, idNumber);
        QFETCH(QString, said);
        Txyxz *chooser = openChooser();
        chooser->edtName->setFocus();
        type(chooser, name);
        PressKey(chooser, Qt::Key_Tab);
        type(chooser, idNumber);
        PressKey(chooser, Qt::Key_Return);
        // A refused entry leaves the chooser open.
        QVERIFY(forms::xyxz);
        QVERIFY2(chooser->lblMessage->text().contains(said), qPrintable(chooser->lblMessage->text()));
        // The message's accessible name follows its text, so a screen reader says the same thing.
        QCOMPARE(AccessibleName(chooser->lblMessage), chooser->lblMessage->text());
        QCOMPARE(learnerCount(), 0);
        // The focus returns to the field at fault: the name when it is empty, otherwise the ID
        // number.
        QCOMPARE(QApplication::focusWidget(), name.isEmpty() ? chooser->edtName : chooser->edtIdNumber);
    }

    void a_profiles_wrong_questions_are_its_own()
    {
        // The PC's marks (the bank's errorSign) open 我的错题 for the unnamed learner, as always.
        mainMenu->imageRecord->click();
        QCOMPARE(myWrongOpened, 1);
        QCOMPARE(WrongCountKm3, 1);

        const LearnerProfile zhang = LearnerProfiles::Add(*store, QStringLiteral("张三"), {});
        ExamRoom::Instance().chooseLearner(zhang);
        messages->clear();
        mainMenu->imageRecord->click();
        // A profile with no marks gets a message instead, and the window is not opened.
        QCOMPARE(myWrongOpened, 1);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("您还没有模拟考试的错题！")});

        // The profile's own marks, from its random papers.
        WrongBook::MarkForLearner(*store, zhang.id, {1, 2}, QDateTime::currentDateTimeUtc());
        // Two marks for the profile show as two Subject 1 wrong questions and none under Km3.
        mainMenu->imageRecord->click();
        QCOMPARE(myWrongOpened, 2);
        QCOMPARE(WrongCountKm1, 2);
        QCOMPARE(WrongCountKm3, 0);

        // Clearing the profile's marks leaves the PC's alone.
        WrongBook::ClearMarks(ado->UniConn, store.get(), {});
        // Back to the unnamed learner, the bank's mark is still counted once.
        ExamRoom::Instance().chooseLearner(std::nullopt);
        mainMenu->imageRecord->click();
        QCOMPARE(myWrongOpened, 3);
        QCOMPARE(WrongCountKm3, 1);
        QCOMPARE(WrongCountKm1, 0);
    }

    void the_station_number_is_set_once_and_shown_on_every_exam()
    {
        Txyxz *chooser = openChooser();
        // The station button closes the chooser and opens the station dialog in its place.
        chooser->btnStation->click();
        QTRY_VERIFY(!forms::xyxz);
        QTRY_COMPARE(VisibleWindows<Tkssz>().size(), 1);
        Tkssz *settings = VisibleWindows<Tkssz>().first();
        QVERIFY(QTest::qWaitForWindowActive(settings));
        QCOMPARE(QApplication::focusWidget(), settings->edtNumber);
        QCOMPARE(settings->edtNumber->text(), QStringLiteral("01"));
        type(settings, QStringLiteral("0")); // the whole number is selected: "0" replaces it
        PressKey(settings, Qt::Key_Return);
        QVERIFY(settings->isVisible());
        // "0" is refused with the allowed range, and the dialog stays open.
        QVERIFY(settings->lblMessage->text().contains(QStringLiteral("1 到 99")));
        settings->edtNumber->selectAll();
        type(settings, QStringLiteral("7"));
        PressKey(settings, Qt::Key_Return);
        QTRY_VERIFY(!settings->isVisible());

        // The number is stored zero-padded: typed "7" is kept as "07".
        QCOMPARE(QSettings(settingsPath(), QSettings::IniFormat)
                     .value(QStringLiteral("station/number"))
                     .toString(),
                 QStringLiteral("07"));
        QCOMPARE(ExamRoom::Instance().stationCaption(), QStringLiteral("第07号考台"));
        QCOMPARE(candidateCard().first(), QStringLiteral("驾校理论考试室07号考台"));
        // Read again at the next start of the program.
        ExamRoom::Instance().start(store.get(), settingsPath());
        QCOMPARE(ExamRoom::Instance().stationCaption(), QStringLiteral("第07号考台"));
    }

    void the_main_menu_says_in_a_small_line_when_the_server_is_away()
    {
        QVERIFY(mainMenu->lblSchool->isHidden()); // no server: nothing to say
        QSettings ini(settingsPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("server/host"), QStringLiteral("127.0.0.1"));
        ini.setValue(QStringLiteral("server/port"), 1); // nothing listens there
        ini.setValue(QStringLiteral("server/user"), QStringLiteral("station"));
        ini.sync();
        // Restarting makes the room read the server settings just written; the learner chosen next
        // is what gives the link something to report.
        ExamRoom::Instance().start(store.get(), settingsPath(), 200);
        ExamRoom::Instance().chooseLearner(LearnerProfiles::Add(*store, QStringLiteral("张三"), {}));
        QTRY_VERIFY(mainMenu->lblSchool->text().contains(QStringLiteral("学校服务器暂时连不上")));
        QVERIFY(mainMenu->lblSchool->isVisible());
        // The status counts the records held on the PC while the server is unreachable.
        QTRY_VERIFY(mainMenu->lblSchool->text().contains(QStringLiteral("1 条记录先存在本机")));
        QCOMPARE(AccessibleName(mainMenu->lblSchool), mainMenu->lblSchool->text());
        QVERIFY(messages->texts().isEmpty()); // never a box

        // A password written into the settings is refused, and said.
        ini.setValue(QStringLiteral("server/password"), QStringLiteral("secret"));
        ini.sync();
        // Restarted again so the settings file with the password is read.
        ExamRoom::Instance().start(store.get(), settingsPath(), 200);
        QTRY_VERIFY(mainMenu->lblSchool->text().contains(QStringLiteral("写有服务器密码，已拒绝使用")));
        // The refusal message must not echo the password's value.
        QVERIFY(!mainMenu->lblSchool->text().contains(QStringLiteral("secret")));
    }
};

DRIVETEST_TEST_MAIN(TestLearnerChooser)
#include "tst_learner_chooser.moc"
