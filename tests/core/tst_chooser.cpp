/*
 * Drives the vehicle-type chooser window Txccx through mouse clicks and key presses and checks
 * which route it opens and with which licence code. initTestCase registers a recording opener for
 * each of the four routes, so every routed call lands in opened as a route and licence pair, and
 * init empties that list before each test function and each data row. Each test builds its own
 * chooser through openChooser, which sets ChooserPurpose before showing it, then checks the record
 * and, where routing happened, that the chooser destroyed itself. The last test checks
 * Keys::KeyCode on bare key events.
 */
#include "core/F_xccx.h"
#include "core/WindowRoutes.h"
#include "support/TestSupport.h"
#include "ui/Keys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

// Route is used as a data column and read back with QFETCH, and both go through QMetaType.
Q_DECLARE_METATYPE(Route)

class TestChooser : public QObject
{
    Q_OBJECT

  private:
    // One call of a registered opener: which route fired and the licence code it was given.
    struct Opened {
        Route route;
        QString licCode;
    };
    // Filled by the openers that initTestCase registers and cleared in init, so its size counts
    // the windows opened by the current test or data row.
    QList<Opened> opened;

    // The chooser has no parent and is shown at once; ChooserPurpose is set before show so the
    // window starts with the purpose under test. Tests in which nothing routes close it
    // themselves.
    Txccx *openChooser(int purpose)
    {
        auto *chooser = new Txccx();
        chooser->ChooserPurpose = purpose;
        chooser->show();
        return chooser;
    }

  private slots:
    void initTestCase()
    {
        // Each lambda captures its own route, so one shared list still tells the four routes
        // apart. Registering again for a route replaces its opener, which the focus test relies on
        // when it calls this again.
        for (Route route : {Route::FixedSets1, Route::FixedSets4, Route::RandomExam1, Route::RandomExam4})
            WindowRoutes::Register(route, [this, route](const QString &lic) { opened.append({route, lic}); });
    }

    void init() { opened.clear(); }

    void routes_by_purpose_group_and_subject_data()
    {
        // Per the rows, purpose 1 leads to the fixed-set routes, and 3 or any other value such as
        // 7 leads to the random-exam routes; combo index 0, 1 and 2 select C1, A2 and A1; subject4
        // picks btnKm3, which leads to the subject-4 route.
        QTest::addColumn<int>("purpose");
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("subject4");
        QTest::addColumn<Route>("route");
        QTest::addColumn<QString>("licCode");
        QTest::newRow("sets_km1_C1") << 1 << 0 << false << Route::FixedSets1 << "C1";
        QTest::newRow("sets_km4_A1") << 1 << 2 << true << Route::FixedSets4 << "A1";
        QTest::newRow("random_km1_A2") << 3 << 1 << false << Route::RandomExam1 << "A2";
        QTest::newRow("random_km4_C1") << 3 << 0 << true << Route::RandomExam4 << "C1";
        QTest::newRow("other_purpose_is_random") << 7 << 2 << true << Route::RandomExam4 << "A1";
    }
    void routes_by_purpose_group_and_subject()
    {
        QFETCH(int, purpose);
        QFETCH(int, group);
        QFETCH(bool, subject4);
        QFETCH(Route, route);
        QFETCH(QString, licCode);
        // QPointer turns null when the chooser is destroyed, which lets the last check see that
        // routing also closed and deleted the window.
        QPointer<Txccx> chooser = openChooser(purpose);
        chooser->combobox1->setCurrentIndex(group);
        QTest::mouseClick(subject4 ? chooser->btnKm3 : chooser->btnKm1, Qt::LeftButton);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].route, route);
        QCOMPARE(opened[0].licCode, licCode);
        // QTRY_VERIFY keeps processing events until the check passes or times out, so a deletion
        // that happens after the click returns is still seen.
        QTRY_VERIFY(!chooser); // closed, and gone
    }

    void looks_like_the_chooser()
    {
        Txccx *chooser = openChooser(3);
        // Fixed size and window flags: kept on top, with a close box but no minimize button.
        QCOMPARE(chooser->size(), QSize(457, 257));
        QCOMPARE(chooser->windowTitle(), QStringLiteral("选择车型"));
        QVERIFY(chooser->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(chooser->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(chooser->windowFlags() & Qt::WindowMinimizeButtonHint));
        // Three licence groups with the first selected; index 1 is the one the keyboard tests
        // reach with a single keypad plus.
        QCOMPARE(chooser->combobox1->count(), 3);
        QCOMPARE(chooser->combobox1->currentIndex(), 0);
        QCOMPARE(chooser->combobox1->itemText(1), QStringLiteral("A2、B2"));
        for (QPushButton *button : {chooser->btnKm1, chooser->btnKm3, chooser->btnCancel})
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        // The buttons are no tab stops, so the keys are written on the window.
        QVERIFY(chooser->lblKeys->isVisibleTo(chooser));
        for (const QString &key :
             {QStringLiteral("+"), QStringLiteral("Enter"), QStringLiteral("4"), QStringLiteral("Esc")})
            QVERIFY2(chooser->lblKeys->text().contains(key), qPrintable(key));
        // The label's geometry must lie wholly inside the window, not be clipped at its edge.
        QVERIFY(chooser->rect().contains(chooser->lblKeys->geometry()));
        chooser->close();
    }

    void keypad_plus_cycles_the_groups()
    {
        Txccx *chooser = openChooser(3);
        QList<int> seen;
        for (int i = 0; i < 3; ++i) {
            // From index 0, three presses give 1, 2 and back to 0: the group list wraps.
            PressKey(chooser, Qt::Key_Plus, Qt::KeypadModifier);
            seen << chooser->combobox1->currentIndex();
        }
        QCOMPARE(seen, (QList<int>{1, 2, 0}));
        PressKey(chooser, Qt::Key_Plus); // the main keyboard's + is not the keypad's
        QCOMPARE(chooser->combobox1->currentIndex(), 0);
        // Changing the group opens no window.
        QVERIFY(opened.isEmpty());
        chooser->close();
    }

    void enter_routes_like_subject1()
    {
        QPointer<Txccx> chooser = openChooser(3);
        PressKey(chooser, Qt::Key_Plus, Qt::KeypadModifier);
        // One keypad plus selects index 1, A2; keypad Enter then routes as the subject 1 button
        // does, giving RandomExam1 with A2.
        PressKey(chooser, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].route, Route::RandomExam1);
        QCOMPARE(opened[0].licCode, QStringLiteral("A2"));
        QTRY_VERIFY(!chooser);
    }

    void enter_opens_one_window_even_when_the_focus_moves_on()
    {
        // The opened window takes the focus while the key press is still travelling up from the list.
        QWidget elsewhere;
        auto *focusTaker = new QPushButton(QStringLiteral("第一套"), &elsewhere);
        // Replaces the recording FixedSets1 opener with one that also shows another window,
        // activates it and moves the focus to a button there while the Return key event is still
        // being handled.
        WindowRoutes::Register(Route::FixedSets1, [&](const QString &lic) {
            opened.append({Route::FixedSets1, lic});
            elsewhere.show();
            QApplication::setActiveWindow(&elsewhere);
            focusTaker->setFocus();
        });
        // Purpose 1 with group 0 sends Return to FixedSets1; a count of exactly one shows the key
        // is acted on once even after the focus has left the chooser.
        QPointer<Txccx> chooser = openChooser(1);
        QApplication::setActiveWindow(chooser);
        chooser->combobox1->setFocus();
        QTest::keyClick(chooser->combobox1, Qt::Key_Return);
        QCOMPARE(opened.size(), 1);
        // The replacement opener captures elsewhere and focusTaker by reference, and both are
        // destroyed when this function returns, so the recording openers must be put back.
        initTestCase(); // the recording openers again
    }

    void keys_for_each_subject_data()
    {
        // Keys and modifiers are stored as plain ints and cast back to Qt::Key and
        // Qt::KeyboardModifiers when pressed.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Route>("route");
        // Digit 1 selects subject 1; digit 4, keypad 4 and keypad minus all select subject 4.
        QTest::newRow("digit_1") << int(Qt::Key_1) << int(Qt::NoModifier) << Route::RandomExam1;
        QTest::newRow("digit_4") << int(Qt::Key_4) << int(Qt::NoModifier) << Route::RandomExam4;
        QTest::newRow("keypad_4") << int(Qt::Key_4) << int(Qt::KeypadModifier) << Route::RandomExam4;
        QTest::newRow("keypad_minus") << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << Route::RandomExam4;
    }
    void keys_for_each_subject()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Route, route);
        QPointer<Txccx> chooser = openChooser(3);
        // Every row first moves to index 1, so each route is expected with A2.
        PressKey(chooser, Qt::Key_Plus, Qt::KeypadModifier);
        PressKey(chooser, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].route, route);
        QCOMPARE(opened[0].licCode, QStringLiteral("A2"));
        QTRY_VERIFY(!chooser);
    }

    void main_keyboard_minus_opens_nothing()
    {
        Txccx *chooser = openChooser(3);
        // The main keyboard's minus is not treated like the keypad's: nothing opens and the
        // chooser stays open, so it is closed here.
        PressKey(chooser, Qt::Key_Minus);
        QVERIFY(opened.isEmpty());
        chooser->close();
    }

    void decimal_point_cancel_and_close_box_open_nothing_data()
    {
        // way picks the action in the switch below: 0 keypad point, 1 keypad comma for layouts
        // whose decimal key gives a comma, 2 Cancel button, 3 close, 4 Escape; the rows are not
        // listed in number order.
        QTest::addColumn<int>("way");
        QTest::newRow("keypad_point") << 0;
        QTest::newRow("keypad_comma_layout") << 1;
        QTest::newRow("escape") << 4;
        QTest::newRow("cancel_button") << 2;
        QTest::newRow("close_box") << 3;
    }
    void decimal_point_cancel_and_close_box_open_nothing()
    {
        QFETCH(int, way);
        QPointer<Txccx> chooser = openChooser(1);
        switch (way) {
        case 0:
            PressKey(chooser, Qt::Key_Period, Qt::KeypadModifier);
            break;
        case 1:
            PressKey(chooser, Qt::Key_Comma, Qt::KeypadModifier);
            break;
        case 2:
            QTest::mouseClick(chooser->btnCancel, Qt::LeftButton);
            break;
        case 3:
            chooser->close();
            break;
        case 4:
            PressKey(chooser, Qt::Key_Escape);
            break;
        }
        // Each way must close and destroy the chooser without calling any opener.
        QTRY_VERIFY(!chooser);
        QVERIFY(opened.isEmpty());
    }

    void two_choosers_route_by_their_own_purpose()
    {
        // Two choosers are open at once; the random one is clicked first, so opened[0] comes from
        // it, and each routes by its own ChooserPurpose rather than the one set last.
        Txccx *sets = openChooser(1);
        Txccx *random = openChooser(3);
        QTest::mouseClick(random->btnKm3, Qt::LeftButton);
        QTest::mouseClick(sets->btnKm3, Qt::LeftButton);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0].route, Route::RandomExam4);
        QCOMPARE(opened[1].route, Route::FixedSets4);
    }

    void key_codes_data()
    {
        QTest::addColumn<int>("key");
        // A code of 0 marks a key the mapping does not recognise, here the main keyboard's 0,
        // point and minus.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << Keys::Enter;
        QTest::newRow("keypad_enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << Keys::Enter;
        QTest::newRow("keypad_plus") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << Keys::NumpadAdd;
        QTest::newRow("keypad_0") << int(Qt::Key_0) << int(Qt::KeypadModifier) << Keys::Numpad0;
        QTest::newRow("main_0") << int(Qt::Key_0) << int(Qt::NoModifier) << 0;
        QTest::newRow("keypad_point")
            << int(Qt::Key_Period) << int(Qt::KeypadModifier) << Keys::NumpadDecimal;
        // Keypad point, comma and Delete all map to the one decimal code, just as Return and
        // keypad Enter share Keys::Enter.
        QTest::newRow("keypad_comma") << int(Qt::Key_Comma) << int(Qt::KeypadModifier) << Keys::NumpadDecimal;
        QTest::newRow("keypad_delete")
            << int(Qt::Key_Delete) << int(Qt::KeypadModifier) << Keys::NumpadDecimal;
        QTest::newRow("main_point") << int(Qt::Key_Period) << int(Qt::NoModifier) << 0;
        QTest::newRow("keypad_minus")
            << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << Keys::NumpadSubtract;
        QTest::newRow("main_minus") << int(Qt::Key_Minus) << int(Qt::NoModifier) << 0;
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << Keys::Escape;
    }
    void key_codes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        // KeyCode is called on a bare event, with no widget to receive it.
        QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Keys::KeyCode(&event), code);
    }
};

DRIVETEST_TEST_MAIN(TestChooser)
#include "tst_chooser.moc"
