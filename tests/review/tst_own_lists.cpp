/*
 * Tests the bookmark list window and the own-misses mode of the error-prone window against a
 * learner store seeded with bookmarks and answers at fixed minutes. Helpers record that history,
 * open the windows the way a learner does, and read the shown question back from its title. Each
 * test then compares the order a learner pages through. The ticker is switched to manual and the
 * review routes are registered once for the run, while StartWorld and StopWorld give each test a
 * fresh world.
 */
#include "core/F_main.h"
#include "core/Query.h"
#include "history/Bookmarks.h"
#include "review/F_wdsc.h"
#include "review/F_ycst.h"
#include "review/ReviewRoutes.h"
#include "support/LearnerWorld.h"
#include "ui/Ticker.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

// The lists made of the learner's own history: 我的收藏 (bookmarks, newest first, with removal) and
// the error-prone window's "只看我做错过的" (the learner's own misses, most first, with their count).
class TestOwnLists : public QObject, private LearnerWorld
{
    Q_OBJECT

  private:
    // Fixed UTC times on one day, one per minute. m must stay within 0..59 for QTime to be valid,
    // and a later minute counts as newer.
    static QDateTime minute(int m) { return QDateTime(QDate(2026, 12, 1), QTime(9, m), Qt::UTC); }
    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Reads k from a title shaped like "n、第k题", a form the bank's titles are expected to follow.
    // Returns 0 when the title does not match, as on an empty list.
    template <typename Window> static int shownSubId(Window *window)
    {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^\\d+、第(\\d+)题")).match(window->lblTitle->text());
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
    // The subIds of the list, first to last, by paging through it as a learner would.
    template <typename Window> static QList<int> pageThrough(Window *window)
    {
        QList<int> shown;
        click(window->btnFirst);
        shown << shownSubId(window);
        // Next being disabled marks the last row.
        while (window->btnNext->isEnabled()) {
            click(window->btnNext);
            shown << shownSubId(window);
        }
        return shown;
    }
    void bookmark(const QList<int> &subIds)
    {
        // Each bookmark gets the next minute from 1, so the last id in the list is the newest.
        int m = 0;
        for (int subId : subIds) Bookmarks(*store).set(subId, true, minute(++m));
    }
    // Records times answers of B, one minute apart starting at minute at.
    void miss(int subId, int times, int at, int subject = 1)
    {
        for (int i = 0; i < times; ++i) {
            LearnerStore::Answer a;
            a.source = QStringLiteral("random");
            a.subId = subId;
            a.subject = subject;
            a.licence = QStringLiteral("C1");
            a.given = QStringLiteral("B");
            a.at = minute(at + i);
            store->recordAnswer(a);
        }
    }
    // Opens the list through the main menu's bookmarks button and returns the last visible
    // bookmark window, or null if none opened.
    Twdsc *openBookmarks()
    {
        auto *menu = new Tmain();
        menu->show();
        click(menu->btnBookmarks);
        const QList<Twdsc *> opened = VisibleWindows<Twdsc>();
        return opened.isEmpty() ? nullptr : opened.last();
    }

  private slots:
    void initTestCase()
    {
        Ticker::SetManualForTests(true);
        RegisterReviewRoutes();
    }
    void init() { QVERIFY(StartWorld()); }
    void cleanup() { StopWorld(); }

    void bookmarks_newest_first_per_subject()
    {
        // 999 has left the bank; 20 and 25 are Subject 4 questions.
        bookmark({3, 20, 999, 7, 25, 1});
        Twdsc *window = openBookmarks();
        QVERIFY(window);
        QVERIFY(window->rdbKm1->isChecked());
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【3】题"));
        // Subject 1 ids 3, 7 and 1 were bookmarked at minutes 1, 4 and 6, so newest first gives 1,
        // 7, 3. The count of three leaves out 999.
        QCOMPARE(pageThrough(window), (QList<int>{1, 7, 3}));
        click(window->rdbKm3);
        QCOMPARE(pageThrough(window), (QList<int>{25, 20}));
        // The shared jump box.
        click(window->rdbKm1);
        // The third position holds subId 3.
        window->Edit2->setText(QStringLiteral("3"));
        click(window->btnGoto);
        QCOMPARE(shownSubId(window), 3);
    }

    void bookmarks_of_subject_4_only_open_there()
    {
        bookmark({20});
        Twdsc *window = openBookmarks();
        // With no subject 1 bookmarks, the window opens on subject 4.
        QVERIFY(window->rdbKm3->isChecked());
        QCOMPARE(shownSubId(window), 20);
    }

    void removal_takes_the_question_off()
    {
        bookmark({3, 5, 7});
        Twdsc *window = openBookmarks();
        // Newest first, the list is 7, 5, 3, so one Next reaches 5.
        click(window->btnNext);
        QCOMPARE(shownSubId(window), 5);
        // Removing 5 leaves 7, 3, and position 2 now holds 3. Removing 3 then leaves only 7, so
        // the position falls back to the new last row.
        click(window->btnRemove);
        QVERIFY(!Bookmarks(*store).contains(5));
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【2】题"));
        QCOMPARE(shownSubId(window), 3); // the one that took its place
        click(window->btnRemove);
        QCOMPARE(shownSubId(window), 7); // the new last one
        click(window->btnRemove);
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【0】题"));
        QVERIFY(!window->btnRemove->isEnabled());
        QVERIFY(window->lblNote->text().startsWith(QStringLiteral("还没有收藏科目一的试题")));
        QCOMPARE(Bookmarks(*store).count(), 0);
    }

    void my_misses_most_first_with_their_count()
    {
        // Subject 1 counts: 4 three times, 12 and 8 once each, and 999 five times but gone from
        // the bank. Ties go to the later miss, so 8 ranks before 12.
        miss(12, 1, 1);
        miss(4, 3, 2);
        miss(999, 5, 6); // left the bank
        miss(8, 1, 20);  // as often as 12, but later
        miss(21, 2, 30, 4);
        auto *window = new Tycst();
        window->show();
        // The ranking by mark stays as it was until the box is ticked.
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【18】题"));
        QVERIFY(window->lblMisses->text().isEmpty());
        click(window->chkMine);
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【3】题"));
        QCOMPARE(shownSubId(window), 4);
        QCOMPARE(window->lblMisses->text(), QStringLiteral("您做错过本题 3 次"));
        QCOMPARE(pageThrough(window), (QList<int>{4, 8, 12}));
        QCOMPARE(window->lblMisses->text(), QStringLiteral("您做错过本题 1 次"));
        // Subject 4's only miss is 21, recorded at minutes 30 and 31.
        click(window->rdbKm3);
        QCOMPARE(pageThrough(window), (QList<int>{21}));
        QCOMPARE(window->lblMisses->text(), QStringLiteral("您做错过本题 2 次"));
        // Unticking returns to the mark ranking, now for subject 4, since that radio stays chosen.
        click(window->chkMine);
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【12】题"));
        QVERIFY(window->lblMisses->text().isEmpty());
    }

    void no_misses_yet()
    {
        // With no recorded answers the list is empty, and the miss label says so instead of
        // staying blank.
        auto *window = new Tycst();
        window->show();
        click(window->chkMine);
        QCOMPARE(window->lbl1->text(), QStringLiteral("共【0】题"));
        QCOMPARE(window->lblMisses->text(), QStringLiteral("您还没有做错过科目一的试题"));
    }
};

DRIVETEST_TEST_MAIN(TestOwnLists)
#include "tst_own_lists.moc"
