#include "PracticeRun.h"
#include "core/AppPaths.h"
#include "history/LearnerStore.h"
#include "history/WrongBook.h"
#include "support/LearnerWorld.h"
#include "support/TestSupport.h"

#include <QCheckBox>

// "练习中的错题也加入错题本": off by default; when the learner turns it on in the practice chooser, the
// wrong answers a practice run ends with mark their questions as a wrong exam answer does.
class TestPracticeWrongBook : public QObject, private LearnerWorld
{
    Q_OBJECT

  private:
    // Category 1 holds true/false 1-4 (answer A) and single choice 5-8 (answer C).
    void practiseAndEnd()
    {
        Tsxlxst *window = PracticeRun::open(1);
        QVERIFY(PracticeRun::press(window, {QStringLiteral("X")})); // 1 wrong
        PracticeRun::go(window, 2);
        QVERIFY(PracticeRun::press(window, {QStringLiteral("√")})); // 2 right
        PracticeRun::go(window, 5);
        QVERIFY(PracticeRun::press(window, {QStringLiteral("A")})); // 5 wrong
        PracticeRun::go(window, 6);
        QVERIFY(PracticeRun::press(window, {QStringLiteral("B"), QStringLiteral("C")})); // 6 corrected
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    }
    QList<int> marked()
    {
        QList<int> ids;
        Connection connection;
        connection.open(bank->databasePath());
        Query q(&connection);
        q.setSql(QStringLiteral("SELECT subId FROM subject WHERE errorSign>0 ORDER BY subId"));
        q.open();
        for (q.first(); !q.eof(); q.next()) ids << q.asInteger(QStringLiteral("subId"));
        return ids;
    }

  private slots:
    void init() { QVERIFY(StartWorld()); }

    void cleanup() { StopWorld(); }

    void off_by_default_marks_nothing()
    {
        auto *chooser = new Tsxlx();
        chooser->show();
        QVERIFY(!chooser->chkWrongToBook->isChecked());
        QCOMPARE(chooser->chkWrongToBook->text(), QStringLiteral("练习中的错题也加入错题本"));
        practiseAndEnd();
        QCOMPARE(marked(), QList<int>{});
    }

    void on_marks_the_final_wrong_answers()
    {
        auto *chooser = new Tsxlx();
        chooser->show();
        QTest::mouseClick(chooser->chkWrongToBook, Qt::LeftButton);
        QCOMPARE(store->setting(WrongBook::PracticeSettingKey), QStringLiteral("1"));
        // The choice is kept: the next chooser shows it ticked.
        chooser->close();
        auto *again = new Tsxlx();
        again->show();
        QVERIFY(again->chkWrongToBook->isChecked());
        again->close();

        practiseAndEnd();
        QCOMPARE(marked(), (QList<int>{1, 5}));

        // Turned off again: the next run marks nothing more.
        auto *third = new Tsxlx();
        third->show();
        QTest::mouseClick(third->chkWrongToBook, Qt::LeftButton);
        QCOMPARE(store->setting(WrongBook::PracticeSettingKey), QStringLiteral("0"));
        bank->execute(QStringLiteral("update subject set errorSign=0"));
        practiseAndEnd();
        QCOMPARE(marked(), QList<int>{});
    }

    void without_a_store_the_choice_is_off_and_disabled()
    {
        SetLearner(nullptr);
        auto *chooser = new Tsxlx();
        chooser->show();
        QVERIFY(!chooser->chkWrongToBook->isChecked());
        QVERIFY(!chooser->chkWrongToBook->isEnabled());
    }
};

DRIVETEST_TEST_MAIN(TestPracticeWrongBook)
#include "tst_practice_wrong_book.moc"
