/*
 * Drives the bookmark star through ten kinds of question window, checking the learner store, the
 * star's accessible name and the message log after each click or key. init rebuilds the learner
 * world before each test, with question 1 copied into both the Exercise table and notes with 'B'
 * as the given answer. cleanup stops the world again, so no bookmark outlives its test. openHost
 * creates a window after setting the globals it reads, and shownStar picks the star that is on
 * screen. Reads go through a fresh Bookmarks view over the store, so each check sees what was
 * written, not what the star displays.
 */
#include "browse/F_lltkst.h"
#include "core/F_main.h"
#include "exam/F_Exam1.h"
#include "exam/F_ckbcct.h"
#include "exam/F_mnks.h"
#include "history/Bookmarks.h"
#include "practice/F_SxlxCkct.h"
#include "practice/F_sxlx.h"
#include "practice/F_sxlxst.h"
#include "presentation/BookmarkStar.h"
#include "review/F_cxst.h"
#include "review/F_czct.h"
#include "review/F_odct.h"
#include "review/F_wdsc.h"
#include "review/F_ycst.h"
#include "review/F_zxlx.h"
#include "support/LearnerWorld.h"
#include "ui/Ticker.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

// The star beside a question: in every window that shows a question outside a running exam, a click or
// Ctrl+D bookmarks the question shown and a second one removes it; the store keeps it, every star on
// screen follows, and a store that refuses the write leaves the star as it was.
class TestBookmarkStar : public QObject, private LearnerWorld
{
    Q_OBJECT

  private:
    // Hidden stars are skipped, so only the star drawn for the question on screen is returned.
    // nullptr means no star is visible, which hidden_without_a_store depends on.
    static BookmarkStar *shownStar(QWidget *window)
    {
        for (BookmarkStar *star : window->findChildren<BookmarkStar *>())
            if (star->isVisible()) return star;
        return nullptr;
    }
    // A new Bookmarks view is built for each call, so the answer comes from the store and never
    // from a star's own state.
    bool bookmarked(int subId) { return Bookmarks(*store).contains(subId); }

    // Each host, opened the way its opener opens it.
    static QWidget *openHost(const QString &kind)
    {
        // Each factory sets the globals its window reads before the window is constructed: browse
        // and practice take category 1 by both id and name, and my_wrong gets a wrong count of 1.
        // The search host also runs a search for 分类1 before returning, so its window has a
        // question to show.
        const std::map<QString, std::function<QWidget *()>> hosts{
            {QStringLiteral("browse"),
             [] {
                 BrowseSortId = 1;
                 BrowseSortName = QStringLiteral("道路通行规定");
                 return new Tlltkst();
             }},
            {QStringLiteral("practice"),
             [] {
                 PracticeSortId = 1;
                 PracticeSortName = QStringLiteral("道路通行规定");
                 return new Tsxlxst();
             }},
            {QStringLiteral("practice_review"), [] { return new TSxlxCkct(); }},
            {QStringLiteral("exam_result_review"), [] { return new Tckbcct(1); }},
            {QStringLiteral("error_prone"), [] { return new Tycst(); }},
            {QStringLiteral("my_wrong"),
             [] {
                 WrongCountKm1 = 1;
                 return new Todct();
             }},
            {QStringLiteral("redo"), [] { return new Tczct(1); }},
            {QStringLiteral("search"),
             [] {
                 auto *search = new Tcxst();
                 search->txtWords->setText(QStringLiteral("分类1"));
                 search->btnSearchClick();
                 return search;
             }},
            {QStringLiteral("my_bookmarks"), [] { return new Twdsc(); }},
            {QStringLiteral("weak_spots"), [] { return new Tzxlx(); }},
        };
        // map::at throws std::out_of_range for a kind not listed, so a misspelt data row fails the
        // test instead of opening nothing.
        QWidget *window = hosts.at(kind)();
        window->show();
        return window;
    }

  private slots:
    // Set once for the whole run, before any window that uses Ticker is created.
    void initTestCase() { Ticker::SetManualForTests(true); }

    void init()
    {
        // The world is rebuilt for every test function, so a bookmark written in one test is not
        // present in the next.
        QVERIFY(StartWorld([](FixtureBank &bank) {
            bank.setErrorSign(2, 1);
            // A practice run and an exam paper, each with question 1 answered wrongly.
            const QString columns = QStringLiteral("subTitle, optA, optB, optC, optD, subpic, info, dhlj");
            // Both inserts take their question fields from the same columns string, so the
            // practice copy and the exam copy of question 1 carry the same title, options and
            // media.
            bank.execute(QStringLiteral("INSERT INTO Exercise (subId, answer, da, subType, %1) SELECT subId,"
                                        " answer, 'B', subType, %1 FROM subject WHERE subId=1")
                             .arg(columns));
            bank.execute(QStringLiteral("INSERT INTO notes (noteId, subid, sortid, subtype, answer, da, %1)"
                                        " SELECT 1, subId, sortid, subType, answer, 'B', %1 FROM subject"
                                        " WHERE subId=1")
                             .arg(columns));
        }));
    }

    void cleanup() { StopWorld(); }

    void a_click_stars_and_unstars_data()
    {
        QTest::addColumn<QString>("host");
        // One row per host; each name must match a key in openHost's map.
        for (const char *host : {"browse", "practice", "practice_review", "exam_result_review", "error_prone",
                                 "my_wrong", "redo", "search", "my_bookmarks", "weak_spots"})
            QTest::newRow(host) << QString::fromLatin1(host);
    }
    void a_click_stars_and_unstars()
    {
        QFETCH(QString, host);
        // 我的收藏 lists only what is bookmarked already.
        if (host == QLatin1String("my_bookmarks")) Bookmarks(*store).set(1, true);
        QWidget *window = openHost(host);
        BookmarkStar *star = shownStar(window);
        QVERIFY(star);
        // The id comes from the star itself, since the hosts need not all start on the same
        // question.
        const int subId = star->subId();
        QVERIFY(subId > 0);
        const bool before = bookmarked(subId);
        QCOMPARE(AccessibleName(star), before ? QStringLiteral("取消收藏") : QStringLiteral("收藏"));

        // Two clicks must return both the store and the star to where they began. A click that
        // changed only the star, or only the store, fails one of the comparisons on either side.
        QTest::mouseClick(star, Qt::LeftButton);
        QCOMPARE(bookmarked(subId), !before);
        QCOMPARE(AccessibleName(star), before ? QStringLiteral("收藏") : QStringLiteral("取消收藏"));
        QTest::mouseClick(star, Qt::LeftButton);
        QCOMPARE(bookmarked(subId), before);
        QCOMPARE(star->bookmarked(), before);
        // A successful toggle must add nothing to the message log.
        QVERIFY(messages->texts().isEmpty());
    }

    void the_key_stars_and_every_star_follows()
    {
        QWidget *browse = openHost(QStringLiteral("browse"));
        // The search for 分类1 lands on question 1, the same question browse shows, so this star
        // must follow a change made in the other window.
        BookmarkStar *other = shownStar(openHost(QStringLiteral("search")));
        QCOMPARE(other->subId(), 1);
        // Ctrl+D reaches only the active window, so browse is made active before the key is sent.
        QApplication::setActiveWindow(browse);
        // The key is shown on the star itself.
        QVERIFY(shownStar(browse)->toolTip().contains(QStringLiteral("Ctrl+D")));
        QTest::keyClick(browse, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(bookmarked(1));
        QVERIFY(other->bookmarked());
        QCOMPARE(AccessibleName(other), QStringLiteral("取消收藏"));

        // Moving on shows the next question's own state.
        QTest::mouseClick(qobject_cast<Tlltkst *>(browse)->btnNext, Qt::LeftButton);
        // After btnNext, browse shows question 2, and its star must show that question's own
        // unbookmarked state rather than carry over question 1's.
        QCOMPARE(shownStar(browse)->subId(), 2);
        QVERIFY(!shownStar(browse)->bookmarked());
    }

    void kept_after_the_program_ends()
    {
        QWidget *browse = openHost(QStringLiteral("browse"));
        QTest::mouseClick(shownStar(browse), Qt::LeftButton);
        // A second LearnerStore opened on Learner.db in learnerFolder reads the bookmark from the
        // file, independently of the store the window wrote through.
        LearnerStore again;
        QVERIFY(again.open(learnerFolder->filePath(QStringLiteral("Learner.db"))));
        QVERIFY(Bookmarks(again).contains(1));
    }

    void a_refused_write_leaves_the_star_and_says_why()
    {
        QWidget *browse = openHost(QStringLiteral("browse"));
        // query_only makes SQLite refuse writes. It is switched back off right after the click, so
        // only the star's write is refused.
        store->connection().executeScript(QStringLiteral("PRAGMA query_only = 1"));
        QTest::mouseClick(shownStar(browse), Qt::LeftButton);
        store->connection().executeScript(QStringLiteral("PRAGMA query_only = 0"));
        // The star must stay unfilled with its 收藏 name, the store must hold nothing, and exactly
        // one message must explain the refusal.
        QVERIFY(!shownStar(browse)->bookmarked());
        QCOMPARE(AccessibleName(shownStar(browse)), QStringLiteral("收藏"));
        QVERIFY(!bookmarked(1));
        QCOMPARE(messages->texts().size(), 1);
    }

    void drawn_at_every_scale_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1x") << qreal(1);
        QTest::newRow("1.5x") << qreal(1.5);
        QTest::newRow("2x") << qreal(2);
    }
    // The star is a drawing, not a character of a font that may be missing: filled gold once bookmarked,
    // an outline before, at the pixel density of the screen.
    void drawn_at_every_scale()
    {
        QFETCH(qreal, scale);
        BookmarkStar *star = shownStar(openHost(QStringLiteral("browse")));
        // The image is sized in device pixels and told its ratio, so render draws as on a screen
        // of that density. For example, a 22 by 22 star at scale 1.5 renders into 33 by 33 pixels.
        // The colour test counts only strong orange-gold pixels: red above 220, green between 140
        // and 190, and blue below 80.
        const auto goldPixels = [star, scale] {
            QImage image((QSizeF(star->size()) * scale).toSize(), QImage::Format_ARGB32);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::white);
            star->render(&image);
            int gold = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.red() > 220 && c.green() > 140 && c.green() < 190 && c.blue() < 80) ++gold;
                }
            return gold;
        };
        // Zero before the click means the unbookmarked outline contains no pixel in that gold
        // range.
        QCOMPARE(goldPixels(), 0);
        // The threshold grows with the square of the scale. At 2x it is 22 * 22 * 4 / 6 ≈ 322.7,
        // so at least 323 gold pixels are needed, and at 1x at least 81.
        QTest::mouseClick(star, Qt::LeftButton);
        // A five-pointed star covers about a quarter of its square, counted in device pixels.
        QVERIFY2(goldPixels() > 22 * 22 * scale * scale / 6, qPrintable(QString::number(goldPixels())));
    }

    void no_star_in_the_exam_window()
    {
        // The exam is started the way a learner starts it, with licence code C1 and btnOk.
        // findChildren then searches every descendant of the exam window, hidden ones included.
        auto *start = new TExam1();
        start->LicCode = QStringLiteral("C1");
        start->show();
        QTest::mouseClick(start->btnOk, Qt::LeftButton);
        QVERIFY(forms::mnks);
        QVERIFY(forms::mnks->findChildren<BookmarkStar *>().isEmpty());
    }

    void hidden_without_a_store()
    {
        // With no learner store set, browse must show no star at all, not a star that cannot save.
        SetLearner(nullptr);
        QWidget *browse = openHost(QStringLiteral("browse"));
        QVERIFY(!shownStar(browse));
    }
};

DRIVETEST_TEST_MAIN(TestBookmarkStar)
#include "tst_bookmark_star.moc"
