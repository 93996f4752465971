/*
 * Checks the question search: every word typed, split on spaces and matched without regard to
 * letter case, must appear within the title or within a single option of the same question, and
 * results come back in bank order up to a limit. It also drives the search window that the browse
 * chooser opens. init fills the standard fixture bank plus an ABS question with Latin letters, and
 * cleanup stops the bank after each test.
 */
#include "browse/F_lltk.h"
#include "history/QuestionSearch.h"
#include "review/F_cxst.h"
#include "support/BankWorld.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Finding questions by words of their title or options, and the search window the browse chooser opens.
class TestQuestionSearch : public QObject, BankWorld
{
    Q_OBJECT

  private:
    // Both ends are included, so range(5, 8) gives 5, 6, 7, 8.
    static QList<int> range(int from, int to)
    {
        QList<int> ids;
        for (int id = from; id <= to; ++id) ids << id;
        return ids;
    }

  private slots:
    void init()
    {
        StartBank([](FixtureBank &filled) {
            filled.fillStandard();
            // Question 40 mixes Latin and Chinese in its title and options, keyed B.
            FixtureBank::Question abs{40, 1, 2, QStringLiteral("紧急制动时ABS起什么作用？"),
                                      QStringLiteral("B")};
            abs.optA = QStringLiteral("缩短距离");
            abs.optB = QStringLiteral("保持转向能力");
            abs.optC = QStringLiteral("减少油耗");
            abs.optD = QStringLiteral("Anti-lock");
            filled.addQuestion(abs);
        });
    }

    void cleanup() { StopBank(); }

    void find_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("title_word") << QStringLiteral("第7题") << 500 << QList<int>{7};
        // The title 第10题 does not contain 第1题, so only question 1 matches.
        QTest::newRow("no_match_across_numbers") << QStringLiteral("第1题") << 500 << QList<int>{1};
        QTest::newRow("option_word") << QStringLiteral("选项丙") << 500
                                     << range(5, 8) + range(11, 14) + range(17, 18) + range(21, 24) +
                                            range(27, 30);
        // The double space still separates two words, and both must occur in one question.
        QTest::newRow("every_word_in_one_question")
            << QStringLiteral("选项甲  分类2") << 500 << range(11, 14);
        QTest::newRow("title_and_option_together") << QStringLiteral("ABS 转向") << 500 << QList<int>{40};
        QTest::newRow("letters_without_case") << QStringLiteral("abs anti-LOCK") << 500 << QList<int>{40};
        QTest::newRow("words_of_two_questions_find_neither")
            << QStringLiteral("第7题 第8题") << 500 << QList<int>{};
        // The words run from the end of option A into option B, so no single field holds them.
        QTest::newRow("across_two_options_is_no_match") << QStringLiteral("距离保持") << 500 << QList<int>{};
        QTest::newRow("nothing") << QStringLiteral("飞机") << 500 << QList<int>{};
        QTest::newRow("blank") << QStringLiteral("   ") << 500 << QList<int>{};
        // Three matches in bank order, cut at the limit.
        QTest::newRow("at_most_the_limit") << QStringLiteral("的题目") << 3 << QList<int>{1, 2, 3};
    }

    void find()
    {
        QFETCH(QString, words);
        QFETCH(int, limit);
        QFETCH(QList<int>, found);
        QuestionSearch search;
        search.load(ado->UniConn);
        // The expected 31 includes question 40 added in init.
        QCOMPARE(search.size(), 31);
        QCOMPARE(search.find(words, limit), found);
    }

    void an_unreadable_title_is_found_by_its_options()
    {
        // The update happens before load, so the search reads the new title. ABS then survives
        // only in the old title and is no longer found.
        bank->execute(QStringLiteral("UPDATE subject SET subTitle='zz' WHERE subId=40"));
        QuestionSearch search;
        search.load(ado->UniConn);
        QCOMPARE(search.find(QStringLiteral("油耗")), QList<int>{40});
        QCOMPARE(search.find(QStringLiteral("ABS")), QList<int>{});
    }

    // The chooser hands its words to a search window and hides itself. That window then pages the
    // 4 matches from 11 to 14, and searching again inside it reports an empty result or empty
    // input in its note label.
    void searching_from_the_browse_chooser()
    {
        auto *chooser = new Tlltk();
        chooser->show();
        chooser->txtSearch->setText(QStringLiteral("选项甲 分类2"));
        QTest::mouseClick(chooser->btnSearch, Qt::LeftButton);
        const QList<Tcxst *> windows = VisibleWindows<Tcxst>();
        QCOMPARE(windows.size(), 1);
        Tcxst *search = windows[0];
        QVERIFY(!chooser->isVisible());
        QCOMPARE(search->lbl1->text(), QStringLiteral("共【4】题"));
        QVERIFY(search->lblTitle->text().startsWith(QStringLiteral("1、第11题")));
        QVERIFY(search->lblOptc->text().endsWith(QStringLiteral("√"))); // the answer is shown
        QTest::mouseClick(search->btnEnd, Qt::LeftButton);
        QVERIFY(search->lblTitle->text().startsWith(QStringLiteral("4、第14题")));

        // Another search in the window itself, by Enter.
        search->txtWords->setText(QStringLiteral("飞机"));
        QTest::keyClick(search->txtWords, Qt::Key_Return);
        QCOMPARE(search->lbl1->text(), QStringLiteral("共【0】题"));
        QCOMPARE(search->lblNote->text(), QStringLiteral("没有找到含有“飞机”的试题"));
        QVERIFY(!search->btnNext->isEnabled());

        search->txtWords->clear();
        QTest::mouseClick(search->btnSearch, Qt::LeftButton);
        QCOMPARE(search->lblNote->text(), QStringLiteral("请输入要搜索的词语"));
    }

    void a_long_list_stops_at_500()
    {
        // All 600 inserts run in one transaction instead of one each.
        bank->execute(QStringLiteral("BEGIN"));
        for (int id = 1001; id <= 1600; ++id)
            bank->addQuestion({id, 1, 1, QStringLiteral("夜间会车第%1题").arg(id), QStringLiteral("A")});
        bank->execute(QStringLiteral("COMMIT"));
        auto *search = new Tcxst();
        search->show();
        search->txtWords->setText(QStringLiteral("夜间会车"));
        QTest::mouseClick(search->btnSearch, Qt::LeftButton);
        // 600 questions match, but only 500 are listed, and the note says so.
        QCOMPARE(search->lbl1->text(), QStringLiteral("共【500】题"));
        QCOMPARE(search->lblNote->text(), QStringLiteral("找到的试题太多，只列出前 500 题"));
    }
};

DRIVETEST_TEST_MAIN(TestQuestionSearch)
#include "tst_question_search.moc"
