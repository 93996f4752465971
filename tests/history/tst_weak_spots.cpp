#include "core/F_ado.h"
#include "core/F_main.h"
#include "core/Query.h"
#include "history/WeakSpots.h"
#include "presentation/AnswerPad.h"
#include "review/F_zxlx.h"
#include "review/ReviewRoutes.h"
#include "support/LearnerWorld.h"
#include "ui/Ticker.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

// Weak-spot practice: the rule that draws the run from the learner's history, and the window that runs
// it, judged at once and recorded with source 'weak'.
class TestWeakSpots : public QObject, private LearnerWorld
{
    Q_OBJECT

  private:
    static QDateTime minute(int m) { return QDateTime(QDate(2026, 12, 1), QTime(9, m), Qt::UTC); }
    void answer(int subId, int sortId, bool right, int at, int subject = 1, const QString &learner = {})
    {
        LearnerStore::Answer a;
        a.source = QStringLiteral("practice");
        a.subId = subId;
        a.sortId = sortId;
        a.subject = subject;
        a.licence = QStringLiteral("A2");
        a.given = right ? QStringLiteral("A") : QStringLiteral("B");
        a.right = right;
        a.at = minute(at);
        a.learnerId = learner;
        store->recordAnswer(a);
    }
    // Category 2 is the weakest (nothing right), category 1 half right; category 3 is drawn only for
    // A2; question 999 has left the bank; question 19 is a Subject 4 one; another learner's misses of
    // question 12 are that learner's alone.
    void fillHistory()
    {
        answer(5, 1, false, 1);
        answer(5, 1, false, 2);
        answer(5, 1, true, 3);
        answer(3, 1, false, 4);
        answer(9, 2, false, 1);
        answer(9, 2, false, 2);
        answer(11, 2, false, 6);
        answer(15, 3, false, 7);
        answer(999, 1, false, 8);
        answer(999, 1, false, 9);
        answer(999, 1, false, 10);
        answer(19, 11, false, 11, 4);
        for (int at : {12, 13, 14}) answer(12, 2, false, at, 1, QStringLiteral("learner-b"));
    }
    static QList<int> ids(const QList<WeakSpots::Pick> &picks)
    {
        QList<int> subIds;
        for (const WeakSpots::Pick &pick : picks) subIds << pick.subId;
        return subIds;
    }
    static int shownSubId(Tzxlx *window)
    {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^\\d+、第(\\d+)题")).match(window->lblTitle->text());
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

  private slots:
    void initTestCase()
    {
        Ticker::SetManualForTests(true);
        RegisterReviewRoutes();
    }
    void init() { QVERIFY(StartWorld()); }
    void cleanup() { StopWorld(); }

    void the_rule_data()
    {
        QTest::addColumn<QString>("licence");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("drawn");
        // Wrong last (most misses, then latest), never answered (weakest category first, bank order),
        // then right last, oldest first.
        QTest::newRow("whole_c1") << "C1" << 20 << QList<int>{9, 11, 3, 10, 12, 13, 14, 1, 2, 4, 6, 7, 8, 5};
        QTest::newRow("first_five") << "C1" << 5 << QList<int>{9, 11, 3, 10, 12};
        // A2 papers draw on category 3 as well: its wrong question comes with the other wrong ones, and
        // with one question seen it ranks as weaker than category 2 with two.
        QTest::newRow("a2_adds_its_category") << "A2" << 6 << QList<int>{9, 15, 11, 3, 16, 17};
    }
    void the_rule()
    {
        QFETCH(QString, licence);
        QFETCH(int, count);
        QFETCH(QList<int>, drawn);
        fillHistory();
        const QList<WeakSpots::Pick> picks = WeakSpots::Draw(*store, ado->UniConn, licence, 1, count);
        QCOMPARE(ids(picks), drawn);
        QCOMPARE(WeakSpots::ReasonText(picks.first()), QStringLiteral("做错过 2 次，上次答错"));
        if (picks.size() == 14) {
            QCOMPARE(WeakSpots::ReasonText(picks[3]), QStringLiteral("从未做过"));
            QCOMPARE(WeakSpots::ReasonText(picks.last()), QStringLiteral("上次答对于 2026-12-01"));
        }
    }

    void an_empty_history_starts_with_the_bank_order()
    {
        const QList<WeakSpots::Pick> picks = WeakSpots::Draw(*store, ado->UniConn, "C1", 4, 20);
        QCOMPARE(ids(picks), (QList<int>{19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
    }

    void most_missed_counts_every_miss()
    {
        fillHistory();
        const QList<WeakSpots::QuestionHistory> missed = WeakSpots::MostMissed(*store, 1, 4);
        QList<int> subIds, misses;
        for (const WeakSpots::QuestionHistory &q : missed) {
            subIds << q.subId;
            misses << q.misses;
        }
        // 999 has left the bank but is counted here: the bank's list drops it.
        QCOMPARE(subIds, (QList<int>{999, 5, 9, 15}));
        QCOMPARE(misses, (QList<int>{3, 2, 2, 1}));
    }

    void a_run_from_the_main_menu()
    {
        fillHistory();
        auto *menu = new Tmain();
        menu->show();
        click(menu->btnWeak);
        const QList<Tzxlx *> opened = VisibleWindows<Tzxlx>();
        QCOMPARE(opened.size(), 1);
        Tzxlx *window = opened.first();
        // The licence group of the latest answer; the rule is on the window.
        QCOMPARE(window->licence(), QStringLiteral("A2"));
        QCOMPARE(window->lblRule->text(), WeakSpots::Rule());
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【18】题"));
        QCOMPARE(shownSubId(window), 9);
        QCOMPARE(window->lblReason->text(), QStringLiteral("做错过 2 次，上次答错"));
        QVERIFY(window->lblInfo->text().isEmpty());
        QVERIFY(!window->lblOpta->text().contains(QStringLiteral("√")));

        // Question 9 is a true/false question keyed A (√): answered wrongly with X.
        click(window->pad->btnOptB);
        QCOMPARE(window->pad->lblVerdict->text(), QStringLiteral("回答错误。您的答案：X，正确答案：√"));
        QVERIFY(window->lblOpta->text().endsWith(QStringLiteral("√")));
        QCOMPARE(window->lblInfo->text(), QStringLiteral("难点分析：\n   解释9"));
        QVERIFY(!window->pad->btnOptA->isEnabled());
        Query recorded(&store->connection());
        recorded.setSql(QStringLiteral("SELECT source, licence, subject, given, correct FROM answers"
                                       " WHERE subId=9 ORDER BY at DESC LIMIT 1"));
        recorded.open();
        QCOMPARE(recorded.asString(QStringLiteral("source")), QStringLiteral("weak"));
        QCOMPARE(recorded.asString(QStringLiteral("licence")), QStringLiteral("A2"));
        QCOMPARE(recorded.asInteger(QStringLiteral("subject")), 1);
        QCOMPARE(recorded.asString(QStringLiteral("given")), QStringLiteral("B"));
        QCOMPARE(recorded.asInteger(QStringLiteral("correct")), 0);

        // The keys answer too: question 11, two on, is a single-choice one keyed C.
        click(window->btnNext);
        click(window->btnNext);
        QCOMPARE(shownSubId(window), 11);
        QApplication::setActiveWindow(window);
        PressKey(window, Qt::Key_C);
        QCOMPARE(window->pad->lblVerdict->text(), QStringLiteral("回答正确！"));
        // Going back shows the verdict given.
        click(window->btnFirst);
        QCOMPARE(window->pad->lblVerdict->text(), QStringLiteral("回答错误。您的答案：X，正确答案：√"));

        // Another subject draws at once.
        click(window->rdbKm3);
        QCOMPARE(shownSubId(window), 19);
        QCOMPARE(window->lblReason->text(), QStringLiteral("做错过 1 次，上次答错"));
    }
};

DRIVETEST_TEST_MAIN(TestWeakSpots)
#include "tst_weak_spots.moc"
