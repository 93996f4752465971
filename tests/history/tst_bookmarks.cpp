/*
 * Tests Bookmarks over a LearnerStore kept in a temporary folder, deleting Learner.db before each
 * test. Setting a bookmark twice keeps its first time, the list runs newest first, and each
 * learner sees only their own bookmarks. Bookmarks survive reopening the store.
 */
#include "history/Bookmarks.h"
#include "history/LearnerStore.h"

#include <QTemporaryDir>
#include <QtTest>

// The bookmarks kept in the learner's store: added once, removed, listed newest first, and still there
// when the store is opened again.
class TestBookmarks : public QObject
{
    Q_OBJECT

  private:
    QTemporaryDir folder;
    QString path() const { return folder.filePath(QStringLiteral("Learner.db")); }
    // Fixed UTC times one minute apart make the newest-first order predictable.
    static QDateTime minute(int m) { return QDateTime(QDate(2026, 12, 1), QTime(9, m), Qt::UTC); }

  private slots:
    void init() { QFile::remove(path()); }

    void add_remove_and_list()
    {
        LearnerStore store;
        QVERIFY(store.open(path()));
        Bookmarks marks(store);
        QVERIFY(!marks.contains(7));
        marks.set(7, true, minute(1));
        marks.set(3, true, minute(2));
        marks.set(9, true, minute(3));
        // Bookmarking again keeps the first time: 7 stays the oldest.
        marks.set(7, true, minute(4));
        QCOMPARE(marks.all(), (QList<int>{9, 3, 7}));
        QCOMPARE(marks.count(), 3);
        marks.set(3, false);
        marks.set(4, false); // never bookmarked: nothing happens
        QVERIFY(!marks.contains(3));
        QCOMPARE(marks.all(), (QList<int>{9, 7}));
    }

    void each_learner_has_own_bookmarks()
    {
        LearnerStore store;
        QVERIFY(store.open(path()));
        // An empty learner name has its own bookmarks, separate from a named learner's.
        store.setCurrentLearner(QStringLiteral("learner-a"));
        Bookmarks(store).set(3, true);
        store.setCurrentLearner(QString());
        QVERIFY(!Bookmarks(store).contains(3));
        Bookmarks(store).set(4, true);
        QCOMPARE(Bookmarks(store).all(), QList<int>{4});
        store.setCurrentLearner(QStringLiteral("learner-a"));
        QCOMPARE(Bookmarks(store).all(), QList<int>{3});
    }

    // The store is closed at the end of the inner block, so the reopened store must read the
    // bookmark from the file.
    void kept_when_the_store_is_opened_again()
    {
        {
            LearnerStore store;
            QVERIFY(store.open(path()));
            Bookmarks(store).set(12, true);
        }
        LearnerStore again;
        QVERIFY(again.open(path()));
        QVERIFY(Bookmarks(again).contains(12));
        QCOMPARE(Bookmarks(again).count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestBookmarks)
#include "tst_bookmarks.moc"
