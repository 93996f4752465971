/*
 * Tests keyboard and mouse handling in the trainer windows on a fixture bank filled with full
 * papers. It covers Enter on the focused button, the focus ring, Tab and Shift+Tab out of number
 * boxes, and questions that default to 否. It also checks that a double click opens only one window
 * and that a real QMessageBox answers its keys. Windows come from TrainerWindows::Open and are
 * made active so key events reach them. Controls are found by object name, and new windows are
 * detected by counting visible top-level windows of a class.
 */
#include "core/F_main.h"
#include "exam/F_mnks.h"
#include "support/BankWorld.h"
#include "support/TestSupport.h"
#include "support/TrainerWindows.h"
#include "ui/Art.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// The keyboard outside the exam: buttons show where the focus is and Enter presses them, Tab leaves the
// number boxes, destructive questions default to 否, and a double click opens one window, not two.
class TestKeyboard : public QObject, BankWorld
{
    Q_OBJECT

  private:
    static QWidget *open(const QString &kind)
    {
        QWidget *window = TrainerWindows::Open(kind);
        // The window must be active, or focus and key events are not delivered to its controls.
        QApplication::setActiveWindow(window);
        return window;
    }
    template <typename T> static T *control(QWidget *window, const QString &name)
    {
        T *found = window->findChild<T *>(name);
        // A missing control stops the whole run at once instead of crashing on a null pointer
        // later.
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    static QStringList visibleWindowClasses()
    {
        QStringList classes;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()) classes << QString::fromLatin1(w->metaObject()->className());
        return classes;
    }

  private slots:
    void init()
    {
        StartBank([](FixtureBank &filled) { filled.fillFullPapers(); });
    }

    void cleanup() { StopBank(); }

    void enter_presses_the_focused_button_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("opens");
        QTest::newRow("exam_start_ok") << "TExam1"
                                       << "btnOk" << int(Qt::Key_Return) << "Tmnks";
        QTest::newRow("fixed_set_one") << "TExerc1"
                                       << "btnSt1" << int(Qt::Key_Return) << "Tmnks";
        QTest::newRow("subject4_set_one_keypad") << "TExerc4"
                                                 << "btnSt1" << int(Qt::Key_Enter) << "Tmnks";
        QTest::newRow("menu_picture_button") << "Tmain"
                                             << "imageLearn" << int(Qt::Key_Return) << "Txccx";
        QTest::newRow("menu_mock_exam_keypad") << "Tmain"
                                               << "imageExam" << int(Qt::Key_Enter) << "Txccx";
        QTest::newRow("chooser_start") << "Tlltk"
                                       << "btnBrow" << int(Qt::Key_Return) << "Tlltkst";
    }
    void enter_presses_the_focused_button()
    {
        QFETCH(QString, kind);
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, opens);
        QWidget *window = open(kind);
        auto *target = control<QAbstractButton>(window, button);
        target->setFocus(Qt::TabFocusReason);
        QVERIFY(target->hasFocus());
        // Windows of that class already visible are counted first, so only the one opened by the
        // key is measured.
        const int before = visibleWindowClasses().count(opens);
        // The keypad Enter key arrives with KeypadModifier, so both forms of Enter are tested.
        QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(visibleWindowClasses().count(opens), before + 1);
        if (kind == QLatin1String("TExerc4"))
            QCOMPARE(forms::mnks->lblExamInfo->text(), QStringLiteral("科目四理论（第1套）"));
    }

    void enter_leaves_a_button_without_focus_alone()
    {
        QWidget *window = open(QStringLiteral("TExerc1"));
        control<QAbstractButton>(window, QStringLiteral("btnReturn"))->setFocus(Qt::TabFocusReason);
        // Focus is on btnReturn, so Enter sent to btnSt1 must open nothing and leave the window
        // open.
        QTest::keyClick(control<QAbstractButton>(window, QStringLiteral("btnSt1")), Qt::Key_Return);
        QVERIFY(VisibleWindows<Tmnks>().isEmpty());
        QVERIFY(window->isVisible());
    }

    void the_focused_button_shows_a_ring_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("other");
        QTest::newRow("push_button") << "TExam1"
                                     << "btnOk"
                                     << "btnReturn";
        QTest::newRow("set_button") << "TExerc4"
                                    << "btnSt1"
                                    << "btnReturn";
        QTest::newRow("picture_button") << "Tmain"
                                        << "imageExam"
                                        << "imageLearn";
    }
    void the_focused_button_shows_a_ring()
    {
        QFETCH(QString, kind);
        QFETCH(QString, button);
        QFETCH(QString, other);
        QWidget *window = open(kind);
        auto *target = control<QWidget>(window, button);
        control<QWidget>(window, other)->setFocus(Qt::TabFocusReason);
        // The button is grabbed without focus and again with it. Only the pixels that the focus
        // changes differ.
        const QImage without = target->grab().toImage();
        target->setFocus(Qt::TabFocusReason);
        const QImage with = target->grab().toImage();
        int changed = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) changed += with.pixel(x, y) != without.pixel(x, y);
        // A ring all round the button, not a dot.
        QVERIFY2(changed > with.width() + with.height(), qPrintable(QString::number(changed)));
    }

    void a_double_click_on_the_main_menu_opens_one_window_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opens");
        QTest::newRow("theory_study") << "imageLearn"
                                      << "Txccx";
        QTest::newRow("mock_exam") << "imageExam"
                                   << "Txccx";
    }
    void a_double_click_on_the_main_menu_opens_one_window()
    {
        QFETCH(QString, button);
        QFETCH(QString, opens);
        QWidget *menu = open(QStringLiteral("Tmain"));
        auto *target = control<QWidget>(menu, button);
        const QPointF at = QRectF(target->rect()).center();
        const QPointF global = target->mapToGlobal(at);
        // What the window system delivers for a double click: the second press arrives as a double click.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, global, Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
        QCOMPARE(visibleWindowClasses().count(opens), 1);
    }

    void tab_leaves_a_number_box_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::newRow("practice_jump") << "Tsxlxst"
                                       << "Edit2";
        QTest::newRow("review_jump") << "TSxlxCkct"
                                     << "Edit2";
        QTest::newRow("browse_jump") << "Tlltkst"
                                     << "Edit2";
        QTest::newRow("browse_period") << "Tlltkst"
                                       << "txtS";
        QTest::newRow("error_prone_jump") << "Tycst"
                                          << "Edit2";
        QTest::newRow("my_wrong_jump") << "Todct"
                                       << "Edit2";
    }
    void tab_leaves_a_number_box()
    {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        // Three questions get errorSign 1 before any window opens.
        bank->execute(QStringLiteral(
            "UPDATE subject SET errorSign=1 WHERE subId IN (SELECT subId FROM subject LIMIT 3)"));
        QWidget *window = open(kind);
        auto *edit = control<QLineEdit>(window, box);
        for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            edit->setFocus(Qt::TabFocusReason);
            QVERIFY(edit->hasFocus());
            // Shift+Tab arrives as Key_Backtab with the Shift modifier.
            QTest::keyClick(edit, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            QVERIFY2(!edit->hasFocus(), modifiers ? "Shift+Tab" : "Tab");
        }
        // Escape must not bring up a message, while a letter must still be refused with the
        // digits-only message.
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(messages->texts(), QStringList());
        QTest::keyClick(edit, Qt::Key_A); // typed characters are still filtered
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("只能输入数字")});
    }

    void destructive_questions_default_to_no_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("question");
        QTest::newRow("exit") << "Tmain"
                              << "Image11"
                              << "你确实要退出本程序吗?";
        QTest::newRow("clear_marks") << "Todct"
                                     << "BitBtn1"
                                     << "你确定要清除所有错题标志吗?";
    }
    void destructive_questions_default_to_no()
    {
        QFETCH(QString, kind);
        QFETCH(QString, button);
        QFETCH(QString, question);
        bank->setErrorSign(1, 1);
        QWidget *window = open(kind);
        // The queued No answers the question box. The window must then stay open, and the request
        // must name No as its default.
        messages->queueAnswer(Dialogs::Answer::No);
        QTest::mouseClick(control<QAbstractButton>(window, button), Qt::LeftButton);
        QCOMPARE(messages->requests().value(0).text, question);
        QCOMPARE(messages->requests().value(0).defaultAnswer, Dialogs::Answer::No);
        QVERIFY(window->isVisible());
    }

    void a_real_question_box_answers_the_keys_data()
    {
        QTest::addColumn<int>("defaultAnswer");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("yes");
        QTest::newRow("enter_takes_no") << int(Dialogs::Answer::No) << int(Qt::Key_Return) << false;
        QTest::newRow("enter_takes_yes") << int(Dialogs::Answer::Yes) << int(Qt::Key_Return) << true;
        QTest::newRow("y_is_yes") << int(Dialogs::Answer::No) << int(Qt::Key_Y) << true;
        QTest::newRow("n_is_no") << int(Dialogs::Answer::Yes) << int(Qt::Key_N) << false;
        QTest::newRow("escape_is_no") << int(Dialogs::Answer::Yes) << int(Qt::Key_Escape) << false;
    }
    void a_real_question_box_answers_the_keys()
    {
        QFETCH(int, defaultAnswer);
        QFETCH(int, key);
        QFETCH(bool, yes);
        // Dropping the recorder makes Dialogs::AskYesNo show a real QMessageBox.
        messages.reset(); // a real box this time
        bool pressed = false;
        QTimer press;
        // AskYesNo blocks in the box's modal loop, so the timer fires inside it and presses the
        // key once the box is active. The flag stops any second press.
        connect(&press, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || pressed) return;
            pressed = true;
            // The key goes to the box's focused button, so Return takes whichever answer is the
            // default.
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(key));
        });
        press.start(20);
        QCOMPARE(Dialogs::AskYesNo(nullptr, QStringLiteral("你确定吗?"), Dialogs::Answer(defaultAnswer)),
                 yes);
        QVERIFY(pressed);
    }
};

DRIVETEST_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
