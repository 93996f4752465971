/*
 * Checks the category chooser shared by the practice and browse windows, against a bank filled
 * with the standard fixture before each test and stopped after it. One test inspects the painted
 * radio circles of the category items, and the other clicks subject buttons to see when the
 * category list is rebuilt and when the chosen index survives.
 */
#include "browse/F_lltk.h"
#include "practice/F_sxlx.h"
#include "support/BankWorld.h"
#include "support/TestSupport.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QStyle>

// The category list of the practice and browse choosers: radio buttons that look like radio buttons,
// and a chosen category that survives a click on the subject already chosen.
class TestCategoryChooser : public QObject, BankWorld
{
    Q_OBJECT

  private:
    // Each side of the conditional is a different window type, so one is cast to the shared
    // CategoryChooser base to give the expression a single type.
    static CategoryChooser *open(bool browse)
    {
        CategoryChooser *chooser = browse ? static_cast<CategoryChooser *>(new Tlltk()) : new Tsxlx();
        chooser->show();
        return chooser;
    }

  private slots:
    void init() { StartBank(&FixtureBank::fillStandard); }

    void cleanup() { StopBank(); }

    void the_items_draw_their_circles_data()
    {
        QTest::addColumn<bool>("browse");
        QTest::newRow("practice") << false;
        QTest::newRow("browse") << true;
    }
    void the_items_draw_their_circles()
    {
        QFETCH(bool, browse);
        CategoryChooser *chooser = open(browse);
        // The standard fixture gives the first subject two categories.
        QCOMPARE(chooser->rgpItems->buttons().size(), 2);
        for (QAbstractButton *item : chooser->rgpItems->buttons()) {
            // The circle sits left of the words: some of its ring is clearly darker than the paper.
            const QImage image = item->grab().toImage();
            // Only the leftmost indicator + 2 columns are scanned, clamped to the image width, and
            // each pixel with lightness below 200 counts as ring. With an indicator 13 pixels
            // wide, 15 columns are scanned and at least 13 dark pixels are needed.
            const int indicator =
                item->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, item);
            int ring = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < qMin(indicator + 2, image.width()); ++x)
                    ring += image.pixelColor(x, y).lightness() < 200;
            QVERIFY2(ring >= indicator, qPrintable(item->text() + QStringLiteral(": %1").arg(ring)));
        }
    }

    void a_click_on_the_chosen_subject_keeps_the_category_data()
    {
        QTest::addColumn<bool>("browse");
        QTest::newRow("practice") << false;
        QTest::newRow("browse") << true;
    }
    void a_click_on_the_chosen_subject_keeps_the_category()
    {
        QFETCH(bool, browse);
        CategoryChooser *chooser = open(browse);
        const QStringList subject1 = chooser->ItemTexts();
        chooser->rgpItems->button(1)->click();
        QCOMPARE(chooser->ItemIndex(), 1);
        // A click on the subject already chosen must neither reset the index nor rebuild the list.
        QTest::mouseClick(chooser->rdbKm1, Qt::LeftButton); // already chosen
        QCOMPARE(chooser->ItemIndex(), 1);
        QCOMPARE(chooser->ItemTexts(), subject1);

        QTest::mouseClick(chooser->rdbKm3, Qt::LeftButton); // a real change rebuilds the list
        QVERIFY(chooser->ItemTexts() != subject1);
        // Switching subject rebuilds the list and resets the index to 0. The following clicks show
        // that a re-click on rdbKm3 keeps index 1, while returning to rdbKm1 rebuilds its list and
        // resets to 0.
        QCOMPARE(chooser->ItemIndex(), 0);
        chooser->rgpItems->button(1)->click();
        QTest::mouseClick(chooser->rdbKm3, Qt::LeftButton);
        QCOMPARE(chooser->ItemIndex(), 1);
        QTest::mouseClick(chooser->rdbKm1, Qt::LeftButton);
        QCOMPARE(chooser->ItemTexts(), subject1);
        QCOMPARE(chooser->ItemIndex(), 0);
    }
};

DRIVETEST_TEST_MAIN(TestCategoryChooser)
#include "tst_category_chooser.moc"
