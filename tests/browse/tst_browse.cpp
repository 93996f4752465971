/*
 * Drives the chooser (Tlltk) and the browse window (Tlltkst) with clicks, keys and manual ticks,
 * and checks what each label, button and message shows. init() and cleanup() start and stop the
 * fixture bank around every test. initTestCase switches Ticker to manual mode, so auto-browse
 * moves only when tick() calls Ticker::TickAllForTests. openCategory sets the globals BrowseSortId
 * and BrowseSortName before it constructs Tlltkst, and the window's labels then show that
 * category. Positions are checked through the "第【n】题" label, question identity through the subId
 * parsed from the title, and message boxes through the messages recorder.
 */
#include "browse/F_lltk.h"
#include "browse/F_lltkst.h"
#include "presentation/F_llfdck.h"
#include "presentation/MediaFiles.h"
#include "support/BankWorld.h"
#include "support/TestSupport.h"
#include "ui/Ticker.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

// Browsing the bank as a learner does it: the chooser, then paging, jumping, type filters and
// auto-browse in the browse window, on the standard fixture bank.
class TestBrowse : public QObject, BankWorld
{
    Q_OBJECT

  private:
    static Tlltk *openChooser()
    {
        auto *chooser = new Tlltk();
        chooser->show();
        return chooser;
    }
    // The globals must be set before construction; the given name is what lblSort later shows with
    // the count, e.g. "本类(8)".
    static Tlltkst *openCategory(int sortId, const QString &name = QStringLiteral("分类"))
    {
        BrowseSortId = sortId;
        BrowseSortName = name;
        auto *browse = new Tlltkst();
        browse->show();
        return browse;
    }
    // index must be an existing item of combLic, since each loop runs until currentIndex equals
    // it.
    static void chooseGroup(Tlltk *chooser, int index)
    {
        // Keyboard steps through the list the way a learner changes the group.
        while (chooser->combLic->currentIndex() < index) QTest::keyClick(chooser->combLic, Qt::Key_Down);
        while (chooser->combLic->currentIndex() > index) QTest::keyClick(chooser->combLic, Qt::Key_Up);
    }
    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // One TickAllForTests call is one tick. With a period of p, auto-browse moves once every p
    // ticks, so tick(20) is one step at the default period.
    static void tick(int times)
    {
        for (int i = 0; i < times; ++i) Ticker::TickAllForTests();
    }
    // The subId of the question on the card, read from its title "n、第<subId>题：…".
    static int shownSubId(Tlltkst *browse)
    {
        // Example: the title "3、第15题：…" yields 15, and a title without that form, such as "没有试题",
        // yields 0.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^\\d+、第(\\d+)题")).match(browse->lblTitle->text());
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
    // The position label as the browse window writes it: number(3) is "第【3】题".
    static QString number(int n) { return QStringLiteral("第【%1】题").arg(n); }
    // Clearing first makes the typed text the whole box content, so an empty text jumps with an
    // empty box.
    static void jump(Tlltkst *browse, const QString &text)
    {
        browse->Edit2->clear();
        QTest::keyClicks(browse->Edit2, text);
        click(browse->btnGoto);
    }

  private slots:
    // With manual ticking no timer moves auto-browse by itself; only tick() does.
    void initTestCase() { Ticker::SetManualForTests(true); }

    void init()
    {
        // QTest runs init() before every test function and before every data row, so each row
        // starts from the same bank.
        StartBank([](FixtureBank &filled) {
            filled.fillStandard();
            // A category of a single question, offered to no licence group.
            filled.addCategory(4, QStringLiteral("单题分类"));
            filled.addQuestion({31, 4, 2, QStringLiteral("唯一的一题"), QStringLiteral("B"), 1,
                                QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"),
                                QStringLiteral("丁")});
        });
    }

    void cleanup() { StopBank(); }

    // Each row gives the group index in combLic, whether subject 4 (rdbKm3) is chosen, and the
    // exact category texts expected, counts included.
    void chooser_lists_the_categories_of_group_and_subject_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("subject4");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("C1_subject1_leaves_out_a_category_without_questions_for_it")
            << 0 << false
            << QStringList{QStringLiteral("道路通行规定 (8 题)"), QStringLiteral("交通信号 (6 题)")};
        QTest::newRow("A2_subject1_adds_goods_vehicles")
            << 1 << false
            << QStringList{QStringLiteral("道路通行规定 (8 题)"), QStringLiteral("交通信号 (6 题)"),
                           QStringLiteral("货车专用知识 (4 题)")};
        QTest::newRow("A1_subject4_counts_every_type")
            << 2 << true
            << QStringList{QStringLiteral("安全行车常识 (6 题)"),
                           QStringLiteral("紧急情况下避险常识 (6 题)")};
    }
    void chooser_lists_the_categories_of_group_and_subject()
    {
        QFETCH(int, group);
        QFETCH(bool, subject4);
        QFETCH(QStringList, items);
        Tlltk *chooser = openChooser();
        // rdbKm3 selects subject 4, and BrowseExamType follows it as 3, against 1 for rdbKm1.
        if (subject4) click(chooser->rdbKm3);
        chooseGroup(chooser, group);
        QCOMPARE(chooser->ItemTexts(), items);
        QCOMPARE(chooser->ItemIndex(), 0);
        QCOMPARE(BrowseExamType, subject4 ? 3 : 1);
        QCOMPARE(chooser->rdbKm1->isChecked(), !subject4);

        // Switching the subject keeps the group, and the first category is chosen again.
        chooser->SetItemIndex(1);
        click(subject4 ? chooser->rdbKm1 : chooser->rdbKm3);
        QCOMPARE(chooser->combLic->currentIndex(), group);
        QCOMPARE(BrowseExamType, subject4 ? 1 : 3);
        QCOMPARE(chooser->ItemIndex(), 0);
    }

    // A ratio row linking C1 to the empty category 5 makes that category appear last in C1's list
    // with 0 questions. Deleting A1's examType 3 ratio rows leaves group 2 with nothing for
    // subject 4.
    void chooser_edge_lists()
    {
        bank->addCategory(5, QStringLiteral("空分类"));
        bank->addRatio(QStringLiteral("C1"), 1, 5, 1, 0, 0);
        bank->execute(QStringLiteral("DELETE FROM ratio WHERE licId='A1' AND examType=3"));
        Tlltk *chooser = openChooser();
        QCOMPARE(chooser->ItemTexts().last(), QStringLiteral("空分类 (0 题)"));

        // A group with nothing for the subject: an empty list, and "浏览题库" opens nothing.
        click(chooser->rdbKm3);
        chooseGroup(chooser, 2);
        QVERIFY(chooser->ItemTexts().isEmpty());
        QCOMPARE(chooser->ItemIndex(), -1);
        // A click on a disabled button would never reach the slot, so the slot is also called
        // directly. Neither call may open a browse window, hide the chooser or raise a message.
        click(chooser->btnBrow);
        chooser->btnBrowClick();
        QVERIFY(!forms::lltkst);
        QVERIFY(chooser->isVisible());
        QVERIFY(messages->requests().isEmpty());
    }

    void browse_opens_the_chosen_category_and_closes_the_chooser()
    {
        // QPointer turns null when the chooser is deleted, and QTRY_VERIFY keeps running the event
        // loop, so a deletion done later through it is still seen.
        QPointer<Tlltk> chooser = openChooser();
        chooseGroup(chooser, 1);
        // Group 1 is A2, whose list has three entries; index 2 is 货车专用知识, category 3.
        chooser->SetItemIndex(2);
        click(chooser->btnBrow);
        QTRY_VERIFY(!chooser);
        Tlltkst *browse = forms::lltkst;
        QVERIFY(browse && browse->isVisible());
        QCOMPARE(BrowseSortId, 3);
        QCOMPARE(BrowseSortName, QStringLiteral("货车专用知识"));
        QCOMPARE(browse->lblLic->text(), QStringLiteral("A2、B2"));
        QCOMPARE(browse->lblSort->text(), QStringLiteral("货车专用知识(4)"));
        QCOMPARE(browse->lbl1->text(), QStringLiteral("共【4】题"));
        QCOMPARE(browse->lbl2->text(), number(1));
        // Sub 15 is the first question of category 3. With no type radio checked, the whole
        // category is listed.
        QCOMPARE(shownSubId(browse), 15);
        QVERIFY(browse->lblOpta->text().endsWith(QStringLiteral("√"))); // true/false, answer A
        for (QRadioButton *radio : {browse->rbnPdt, browse->rbnXzt, browse->rbnDxt})
            QVERIFY(!radio->isChecked());
    }

    void leaving_the_browse_window_data()
    {
        QTest::addColumn<bool>("otherCategory");
        QTest::newRow("other_category_opens_a_fresh_chooser") << true;
        QTest::newRow("main_page_opens_nothing") << false;
    }
    void leaving_the_browse_window()
    {
        QFETCH(bool, otherCategory);
        Tlltk *first = openChooser();
        click(first->rdbKm3);
        chooseGroup(first, 2);
        click(first->btnBrow);
        QPointer<Tlltkst> browse = forms::lltkst;
        // Auto-browse is running when the window closes. The ticks that follow must not step a
        // closed window or open anything.
        click(browse->btnAuto);
        // As the row names say, btnMain opens a fresh chooser and BitBtn6 opens nothing.
        click(otherCategory ? browse->btnMain : browse->BitBtn6);
        QTRY_VERIFY(!browse);
        tick(30); // nothing is left to step
        const QList<Tlltk *> choosers = VisibleWindows<Tlltk>();
        QCOMPARE(choosers.size(), otherCategory ? 1 : 0);
        if (otherCategory) {
            // The fresh chooser starts at group 0 and subject 1, although the first one was left
            // at group 2 and subject 4, and BrowseExamType is back to 1.
            QCOMPARE(choosers[0]->combLic->currentIndex(), 0);
            QVERIFY(choosers[0]->rdbKm1->isChecked());
            QCOMPARE(BrowseExamType, 1);
        }
    }

    void paging_stops_at_both_ends()
    {
        // Category 1 has 8 questions, first sub 1 and last sub 8, so both ends can be checked
        // through the title.
        Tlltkst *browse = openCategory(1);
        const auto enabled = [browse] {
            return QList<bool>{browse->btnFirst->isEnabled(), browse->btnPrior->isEnabled(),
                               browse->btnNext->isEnabled(), browse->btnEnd->isEnabled()};
        };
        QCOMPARE(enabled(), (QList<bool>{false, false, true, true}));
        click(browse->btnNext);
        QCOMPARE(browse->lbl2->text(), number(2));
        QCOMPARE(browse->Edit2->text(), QStringLiteral("2"));
        QCOMPARE(enabled(), (QList<bool>{true, true, true, true}));
        click(browse->btnEnd);
        QCOMPARE(shownSubId(browse), 8);
        QCOMPARE(enabled(), (QList<bool>{true, true, false, false}));
        // The slot is called directly because the disabled button would ignore a click, so the
        // slot itself must refuse to move.
        browse->btnNextClick(); // at the end nothing moves
        QCOMPARE(browse->lbl2->text(), number(8));
        click(browse->btnPrior);
        QCOMPARE(browse->lbl2->text(), number(7));
        click(browse->btnFirst);
        QCOMPARE(shownSubId(browse), 1);
        browse->btnPriorClick();
        QCOMPARE(browse->lbl2->text(), number(1));

        // Category 4 holds only the question added in init(), so all four paging buttons are
        // disabled.
        Tlltkst *single = openCategory(4);
        QCOMPARE(single->lbl1->text(), QStringLiteral("共【1】题"));
        for (QPushButton *button : {single->btnFirst, single->btnPrior, single->btnNext, single->btnEnd})
            QVERIFY(!button->isEnabled());
    }

    // Each row types into Edit2 after a first jump to 3. For category 1 only 1 to 8 is accepted.
    // "005" is read as 5, and the box is then rewritten to "5".
    void jumping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position"); // 0: refused, the card stays at 3
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("last") << "8" << 8;
        QTest::newRow("last_plus_one") << "9" << 0;
        QTest::newRow("leading_zeros") << "005" << 5;
        QTest::newRow("empty") << "" << 0;
    }
    void jumping()
    {
        QFETCH(QString, typed);
        QFETCH(int, position);
        Tlltkst *browse = openCategory(1);
        jump(browse, QStringLiteral("3"));
        jump(browse, typed);
        // A refused jump raises exactly one "超出范围！" message and leaves both the label and the card
        // at 3.
        if (position == 0) {
            QCOMPARE(messages->texts(), QStringList{QStringLiteral("超出范围！")});
            QCOMPARE(browse->lbl2->text(), number(3));
            QCOMPARE(shownSubId(browse), 3);
        } else {
            QVERIFY(messages->requests().isEmpty());
            QCOMPARE(browse->lbl2->text(), number(position));
            QCOMPARE(browse->Edit2->text(), QString::number(position));
            QCOMPARE(browse->btnNext->isEnabled(), position < 8);
        }
    }

    void number_boxes_take_digits_only_data()
    {
        QTest::addColumn<bool>("periodBox");
        QTest::newRow("jump_box") << false;
        QTest::newRow("period_box") << true;
    }
    void number_boxes_take_digits_only()
    {
        QFETCH(bool, periodBox);
        Tlltkst *browse = openCategory(1);
        QLineEdit *box = periodBox ? browse->txtS : browse->Edit2;
        box->clear();
        // Each rejected key, here 'x' and '-', raises its own "只能输入数字" message and is not
        // inserted. Backspace and Enter pass without a message, and Enter does not jump even
        // though the box then holds 1.
        QTest::keyClicks(box, QStringLiteral("1x-2"));
        QCOMPARE(box->text(), QStringLiteral("12"));
        QCOMPARE(messages->texts(),
                 (QStringList{QStringLiteral("只能输入数字"), QStringLiteral("只能输入数字")}));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Return); // Enter passes and does not jump
        QCOMPARE(box->text(), QStringLiteral("1"));
        QCOMPARE(messages->requests().size(), 2);
        QCOMPARE(browse->lbl2->text(), number(1));
    }

    // Rows give the category, the object name of the radio to click, the enabled state of the
    // three type radios, the filtered count, the type label of the last filtered question, and the
    // first filtered sub. Category 1 has 4 true/false and 4 single-choice questions; category 11
    // has 6, two of them multiple-choice.
    void type_filters_data()
    {
        QTest::addColumn<int>("sortId");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QList<bool>>("enabled"); // 判断题, 选择题, 多选题
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("firstSubId");
        QTest::newRow("true_false_of_a_category_without_multiple_choice")
            << 1 << "rbnPdt" << QList<bool>{true, true, false} << "共【4】题"
            << "【判断题】" << 1;
        QTest::newRow("single_choice") << 1 << "rbnXzt" << QList<bool>{true, true, false} << "共【4】题"
                                       << "【单选题】" << 5;
        QTest::newRow("multiple_choice_enabled_where_the_category_has_some")
            << 11 << "rbnDxt" << QList<bool>{true, true, true} << "共【2】题"
            << "【多选题】" << 23;
    }
    void type_filters()
    {
        QFETCH(int, sortId);
        QFETCH(QString, radio);
        QFETCH(QList<bool>, enabled);
        QFETCH(QString, count);
        QFETCH(QString, type);
        QFETCH(int, firstSubId);
        Tlltkst *browse = openCategory(sortId, QStringLiteral("本类"));
        const QString total = browse->lblSort->text();
        QCOMPARE(total, QStringLiteral("本类(%1)").arg(sortId == 1 ? 8 : 6));
        QCOMPARE((QList<bool>{browse->rbnPdt->isEnabled(), browse->rbnXzt->isEnabled(),
                              browse->rbnDxt->isEnabled()}),
                 enabled);
        // Starting from the end shows that a filter restarts the card at position 1 of the
        // filtered list, while lblSort keeps the category's full total.
        click(browse->btnEnd);
        click(browse->findChild<QRadioButton *>(radio));
        QCOMPARE(browse->lbl1->text(), count);
        QCOMPARE(browse->lblSort->text(), total);
        QCOMPARE(browse->lbl2->text(), number(1));
        QCOMPARE(shownSubId(browse), firstSubId);
        click(browse->btnEnd);
        QCOMPARE(browse->lbl3->text(), type); // the last of the filtered list has the same type
    }

    // ticks gives how many ticks to run before each check, and positions gives the position
    // expected after them. Example period_20: after 19 ticks the card is still at 1, the 20th tick
    // moves it to 2, 19 more leave it there, and one more moves it to 3.
    void auto_browse_steps_at_its_period_data()
    {
        QTest::addColumn<int>("sortId");
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("startAtEnd");
        QTest::addColumn<QList<int>>("ticks");     // ticks before each check
        QTest::addColumn<QList<int>>("positions"); // the position at each check
        QTest::newRow("period_1_every_tick")
            << 1 << "1" << false << QList<int>{1, 1, 1} << QList<int>{2, 3, 4};
        QTest::newRow("period_20") << 1 << "20" << false << QList<int>{19, 1, 19, 1}
                                   << QList<int>{1, 2, 2, 3};
        // Periods "0" and "00" both read as zero. They never step, even over 120 ticks, and raise
        // no message.
        QTest::newRow("period_0_never") << 1 << "0" << false << QList<int>{120} << QList<int>{1};
        QTest::newRow("period_00_never") << 1 << "00" << false << QList<int>{120} << QList<int>{1};
        // Category 2 has 6 questions. Starting at 6 with period 3, two ticks leave the card there,
        // the third wraps to 1, and three more reach 2.
        QTest::newRow("wraps_to_the_first") << 2 << "3" << true << QList<int>{2, 1, 3} << QList<int>{6, 1, 2};
        QTest::newRow("one_question_shows_itself_again")
            << 4 << "2" << false << QList<int>{2, 2} << QList<int>{1, 1};
    }
    void auto_browse_steps_at_its_period()
    {
        QFETCH(int, sortId);
        QFETCH(QString, period);
        QFETCH(bool, startAtEnd);
        QFETCH(QList<int>, ticks);
        QFETCH(QList<int>, positions);
        Tlltkst *browse = openCategory(sortId);
        // Ticks before btnAuto are not counted, so the card stays at 1.
        tick(5); // before "自动" ticks are ignored
        QCOMPARE(browse->lbl2->text(), number(1));
        if (startAtEnd) click(browse->btnEnd);
        browse->txtS->clear();
        QTest::keyClicks(browse->txtS, period);
        click(browse->btnAuto);
        // While auto-browse runs, btnAuto and the period box are locked and only btnStop is
        // enabled.
        QVERIFY(!browse->btnAuto->isEnabled() && !browse->txtS->isEnabled() && browse->btnStop->isEnabled());
        for (int i = 0; i < ticks.size(); ++i) {
            tick(ticks[i]);
            QCOMPARE(browse->lbl2->text(), number(positions[i]));
        }
        QVERIFY(messages->requests().isEmpty());
    }

    void paging_by_hand_keeps_the_count_and_a_filter_restarts_the_card()
    {
        // Manual paging does not reset the tick count. After 3 ticks and two Next clicks the card
        // is at 3. Ticks 4 and 5 complete the period of 5 and move it to 4, leaving AutoTicks at
        // 0.
        Tlltkst *browse = openCategory(1);
        browse->txtS->setText(QStringLiteral("5"));
        click(browse->btnAuto);
        tick(3);
        click(browse->btnNext);
        click(browse->btnNext);
        QCOMPARE(browse->lbl2->text(), number(3));
        tick(2); // five ticks since "自动"
        QCOMPARE(browse->lbl2->text(), number(4));
        QCOMPARE(AutoTicks, 0);

        tick(1);
        // A filter shows the first question of the filtered list, but the tick count already at 1
        // carries on.
        click(browse->rbnXzt); // first single-choice question; the count goes on
        QCOMPARE(browse->lbl1->text(), QStringLiteral("共【4】题"));
        QCOMPARE(shownSubId(browse), 5);
        QCOMPARE(AutoTicks, 1);
        tick(4);
        QCOMPARE(shownSubId(browse), 6);
        // The single-choice list has 4 questions from sub 5. From position 2, 15 ticks at period 5
        // make three steps, 2 to 3 to 4 and back to 1.
        tick(15); // through the filtered list and round to its first again
        QCOMPARE(shownSubId(browse), 5);
        QCOMPARE(browse->lbl2->text(), number(1));
    }

    void stop_restart_and_an_empty_period()
    {
        Tlltkst *browse = openCategory(1);
        browse->txtS->setText(QStringLiteral("3"));
        click(browse->btnAuto);
        tick(2);
        click(browse->btnStop);
        QVERIFY(browse->btnAuto->isEnabled() && browse->txtS->isEnabled() && !browse->btnStop->isEnabled());
        tick(10);
        QCOMPARE(browse->lbl2->text(), number(1));
        // Stop keeps the count at 2 through ten more ticks. Starting again resets it, so with
        // period 3 the card stays at 1 after 2 ticks and moves on the third.
        QCOMPARE(AutoTicks, 2);
        click(browse->btnAuto); // the count starts again from zero
        tick(2);
        QCOMPARE(browse->lbl2->text(), number(1));
        tick(1);
        QCOMPARE(browse->lbl2->text(), number(2));
        click(browse->btnStop);

        // With an empty period box, btnAuto raises one message and the buttons stay as when
        // stopped. No further message comes at any tick.
        browse->txtS->clear();
        click(browse->btnAuto);
        QCOMPARE(messages->requests().size(), 1);
        QVERIFY(browse->btnAuto->isEnabled() && !browse->btnStop->isEnabled());
        tick(30);
        QCOMPARE(messages->requests().size(), 1); // no error at each tick
        QCOMPARE(browse->lbl2->text(), number(2));
    }

    void a_category_without_questions_shows_the_empty_card()
    {
        // Category 5 has no questions. The card shows "没有试题", every type radio is disabled, and
        // auto-browse ticks change nothing and raise no message.
        bank->addCategory(5, QStringLiteral("空分类"));
        Tlltkst *browse = openCategory(5, QStringLiteral("空分类"));
        QCOMPARE(browse->lbl1->text(), QStringLiteral("共【0】题"));
        QCOMPARE(browse->lblSort->text(), QStringLiteral("空分类(0)"));
        QCOMPARE(browse->lblTitle->text(), QStringLiteral("没有试题"));
        for (QRadioButton *radio : {browse->rbnPdt, browse->rbnXzt, browse->rbnDxt})
            QVERIFY(!radio->isEnabled());
        browse->txtS->setText(QStringLiteral("1"));
        click(browse->btnAuto);
        tick(3);
        QCOMPARE(browse->lblTitle->text(), QStringLiteral("没有试题"));
        QVERIFY(messages->requests().isEmpty());
    }

    void picture_opens_the_enlarge_window_which_stays_while_browsing_goes_on()
    {
        // Category 6 holds the fixture's no-entry sign question, sub 41, whose picture is written
        // into the bank folder first, and then a question with no picture.
        QVERIFY(MediaFiles::writeNoEntrySign(bankFile(QStringLiteral("upload/no-entry.png"))));
        bank->addCategory(6, QStringLiteral("道路交通标志"));
        bank->addQuestion(FixtureBank::NoEntrySignQuestion(41, 6));
        bank->addQuestion({42, 6, 2, QStringLiteral("机动车在道路上行驶应当靠哪侧通行？"),
                           QStringLiteral("B"), 1, QStringLiteral("左侧"), QStringLiteral("右侧"),
                           QStringLiteral("中间"), QStringLiteral("随意")});

        Tlltkst *browse = openCategory(6, QStringLiteral("道路交通标志"));
        SetLabelText(browse->lblLic, QStringLiteral("C1、C2、C3、C4"));
        QVERIFY(browse->pic->isVisible());
        QTest::qWait(100); // let the layouts settle as a shown window would
        QVERIFY(SaveScreenshot(browse, QStringLiteral("browse.png")));

        click(browse->btnAuto);
        QTest::mouseClick(browse->pic, Qt::LeftButton); // the picture is visible, so it can be clicked
        QCOMPARE(EnlargeSubId, 41);
        QCOMPARE(VisibleWindows<Tllfdck>().size(), 1);
        // At the default period of 20, one period moves the card to the second question, which has
        // no picture. pic is hidden, but the enlarge window opened from sub 41 stays open.
        tick(20);
        QCOMPARE(browse->lbl2->text(), number(2));
        QVERIFY(!browse->pic->isVisible()); // no picture: nothing to enlarge
        QCOMPARE(VisibleWindows<Tllfdck>().size(), 1);
    }

    // Checks what Windows gives each kind of window: the chooser stays on top, and the browse
    // window is a borderless 1000 x 680 window that is not on top. Every label and button exposes
    // its own text as its accessible name, and every line edit must have some accessible name.
    void every_control_speaks_its_words()
    {
        Tlltk *chooser = openChooser();
        QCOMPARE(chooser->windowTitle(), QStringLiteral("驾校理论考试系统--试题浏览"));
        QVERIFY(chooser->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(chooser->btnBrow->text(), QStringLiteral("浏览题库"));
        click(chooser->btnBrow);
        Tlltkst *browse = forms::lltkst;
        QCOMPARE(browse->size(), QSize(1000, 680));
        QVERIFY(browse->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!(browse->windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(browse->txtS->text(), QStringLiteral("20"));
        QCOMPARE(browse->txtS->maxLength(), 2);
        QCOMPARE(browse->Edit2->maxLength(), 3);
        for (QLabel *label : browse->findChildren<QLabel *>()) QCOMPARE(AccessibleName(label), label->text());
        for (QAbstractButton *button : browse->findChildren<QAbstractButton *>())
            QCOMPARE(AccessibleName(button), button->text());
        for (QLineEdit *box : browse->findChildren<QLineEdit *>()) QVERIFY(!box->accessibleName().isEmpty());
    }
};

DRIVETEST_TEST_MAIN(TestBrowse)
#include "tst_browse.moc"
