/*
 * Tests ScreenFit in two ways: a table of expected scale factors for given design sizes, frame
 * margins and available areas, and a check that opens each trainer window kind on logical screens
 * made from laptop and monitor resolutions under desktop scales. Before fitting, the second test
 * records each visible control's window-relative geometry, font pixel size, whether it lies inside
 * its parent and whether a click at its centre reaches it. After FitInto, it checks that the frame
 * lies within the area and is centred across it, and that the window size, hand-placed geometry
 * and fonts all follow the factor Of reports. init fills a bank fixture before each test and
 * cleanup stops it.
 */
#include "support/BankWorld.h"
#include "support/TestSupport.h"
#include "support/TrainerWindows.h"
#include "ui/ScreenFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>

// Every window fits the screens learners have, scaled down as a whole where it must: inside the
// available area, centred, in its proportions, with its controls where they were relative to each
// other and every button still under the mouse.
class TestScreenFit : public QObject, BankWorld
{
    Q_OBJECT

  private:
    // A snapshot of one control taken before fitting; the QPointer turns null if the control is
    // destroyed, which the later QVERIFY(c.widget) catches.
    struct Control {
        QPointer<QWidget> widget;
        QRect inWindow; // design geometry in window coordinates
        int fontPixels; // design font size
        // Recorded so that only controls which started inside their parent's rectangle are
        // required to stay inside it.
        bool insideParent;
        bool hitByMouse; // a click at its centre reaches it
    };

    // Maps the widget's origin to its top-level window, so that nested controls are compared in
    // one coordinate system.
    static QRect inWindow(const QWidget *w) { return {w->mapTo(w->window(), QPoint(0, 0)), w->size()}; }
    static bool reaches(QWidget *window, QWidget *target)
    {
        // childAt returns the deepest visible widget at that point, so a hit on a widget inside
        // the target still counts as reaching it.
        QWidget *hit = window->childAt(inWindow(target).center());
        return hit && (hit == target || target->isAncestorOf(hit));
    }

  private slots:
    void init()
    {
        StartBank([](FixtureBank &filled) { filled.fillFullPapers(); });
    }

    void cleanup() { StopBank(); }

    void factor_data()
    {
        QTest::addColumn<QSize>("design");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<qreal>("factor");
        // Both ratios are above 1 here, and the expected factor stays at 1: a window is never
        // enlarged.
        QTest::newRow("fits") << QSize(1000, 680) << QSize() << QRect(0, 0, 1280, 1024) << 1.0;
        QTest::newRow("exactly") << QSize(1000, 680) << QSize() << QRect(0, 0, 1000, 680) << 1.0;
        // 612 / 680 = 0.9 limits the height, while 1280 / 1000 leaves the width room.
        QTest::newRow("too_low") << QSize(1000, 680) << QSize() << QRect(0, 0, 1280, 612) << 0.9;
        // 800 / 1000 = 0.8 limits the width.
        QTest::newRow("too_narrow") << QSize(1000, 680) << QSize() << QRect(0, 0, 800, 1000) << 0.8;
        // The expected value treats the frame as unscaled: (174 − 36) / 276 = 0.5 against (412 −
        // 8) / 404 = 1, so the height decides; scaling the frame as well would give 174 / 312 ≈
        // 0.56.
        QTest::newRow("title_bar_counts") << QSize(404, 276) << QSize(8, 36) << QRect(0, 0, 412, 174) << 0.5;
    }
    void factor()
    {
        QFETCH(QSize, design);
        QFETCH(QSize, frame);
        QFETCH(QRect, area);
        QFETCH(qreal, factor);
        QCOMPARE(ScreenFit::FactorFor(design, frame, area), factor);
    }

    void every_window_fits_every_screen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("area");
        // The logical screen a desktop scale leaves of a laptop's and a monitor's pixels.
        const struct {
            QSize pixels;
            qreal scale;
        } screens[] = {{{1366, 768}, 1},    {{1366, 768}, 1.25}, {{1366, 768}, 1.5},
                       {{1366, 768}, 2},    {{1920, 1080}, 1},   {{1920, 1080}, 1.25},
                       {{1920, 1080}, 1.5}, {{1920, 1080}, 2},   {{1280, 720}, 1}};
        for (const QString &kind : TrainerWindows::Kinds()) {
            for (const auto &screen : screens) {
                // int() truncates, so the logical area rounds down: 1366 x 768 at 1.25 gives 1092
                // x 614, at 1.5 gives 910 x 512, and 1920 x 1080 at 2 gives 960 x 540.
                const QRect area(0, 0, int(screen.pixels.width() / screen.scale),
                                 int(screen.pixels.height() / screen.scale));
                // The row names take the form kind_1366x768_at_1.25; %g prints a scale of 1 as
                // "1".
                QTest::addRow("%s_%dx%d_at_%g", qPrintable(kind), screen.pixels.width(),
                              screen.pixels.height(), screen.scale)
                    << kind << area;
            }
        }
    }
    void every_window_fits_every_screen()
    {
        QFETCH(QString, kind);
        QFETCH(QRect, area);
        QWidget *window = TrainerWindows::Open(kind);
        QVERIFY(window);
        QApplication::processEvents(); // the layouts have placed their controls
        // Taken after the layout pass, this is the baseline that every scaled size below is
        // measured against.
        const QSize design = window->size();
        QList<Control> controls;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // Only controls drawn inside this window are recorded; child windows and widgets
            // hidden within the window are skipped.
            if (w->isWindow() || w->window() != window || !w->isVisibleTo(window)) continue;
            // hitByMouse is set only for enabled buttons that a click already reached before
            // fitting, so a button covered in the design is not held against the fit.
            controls.append({w, inWindow(w), QFontInfo(w->font()).pixelSize(),
                             w->parentWidget()->rect().contains(w->geometry()),
                             qobject_cast<QAbstractButton *>(w) && w->isEnabled() && reaches(window, w)});
        }

        ScreenFit::FitInto(window, area);
        // Lets the resize and relayout from fitting take effect before anything is measured.
        QApplication::processEvents();

        const QRect outer = window->frameGeometry();
        QVERIFY2(area.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(outer.x())
                                                      .arg(outer.y())
                                                      .arg(outer.width())
                                                      .arg(outer.height())));
        // Only horizontal centring is checked, with 1 pixel of slack for rounding the two centres.
        QVERIFY(qAbs(outer.center().x() - area.center().x()) <= 1);
        const qreal factor = ScreenFit::Of(window);
        QVERIFY(factor <= 1);
        // With a design of 1000 x 680 and a factor of 0.8, the client size must come out at about
        // 800 x 544.
        QVERIFY(qAbs(window->width() - design.width() * factor) <= 1);
        QVERIFY(qAbs(window->height() - design.height() * factor) <= 1);
        // Everything a big screen shows is scaled by the same factor and stays in its place.
        for (const Control &c : controls) {
            QVERIFY(c.widget);
            const QString name =
                c.widget->objectName() + QLatin1Char(' ') + c.widget->metaObject()->className();
            const QRect now = inWindow(c.widget);
            // A layout places its controls itself (round fixed style-sheet margins), so only controls
            // placed by hand keep their exact scaled place.
            QVERIFY2(c.widget->parentWidget()->layout() ||
                         qobject_cast<QAbstractScrollArea *>(c.widget->parentWidget()->parentWidget()) ||
                         qobject_cast<QAbstractScrollArea *>(c.widget->parentWidget()) ||
                         (qAbs(now.left() - c.inWindow.left() * factor) <= 2 &&
                          qAbs(now.top() - c.inWindow.top() * factor) <= 2 &&
                          qAbs(now.width() - c.inWindow.width() * factor) <= 3 &&
                          qAbs(now.height() - c.inWindow.height() * factor) <= 3),
                     qPrintable(name));
            const int pixels = QFontInfo(c.widget->font()).pixelSize();
            // A 14 px design font at factor 0.8 expects 11.2, so 11 or 12 px passes.
            QVERIFY2(qAbs(pixels - c.fontPixels * factor) <= 1,
                     qPrintable(name + QStringLiteral(": %1 px, designed %2").arg(pixels).arg(c.fontPixels)));
            // Only controls that started inside their parent must still lie inside it after the
            // fit.
            if (c.insideParent)
                QVERIFY2(c.widget->parentWidget()->rect().contains(c.widget->geometry()), qPrintable(name));
            if (c.hitByMouse) {
                // Used only in the failure message, to name whatever now covers the button.
                const QWidget *hit = window->childAt(inWindow(c.widget).center());
                QVERIFY2(reaches(window, c.widget), qPrintable(name + QStringLiteral(" under ") +
                                                               (hit ? hit->objectName() : QString())));
            }
        }
    }

    void a_window_that_fits_keeps_its_design_size()
    {
        QWidget *window = TrainerWindows::Open(QStringLiteral("Tmain"));
        // No FitInto is called here; the size and centring come from showing the window alone.
        QCOMPARE(window->size(), QSize(1000, 680)); // fitted on the 1280 x 1024 test screen when shown
        QCOMPARE(ScreenFit::Of(window), 1.0);
        QCOMPARE(window->geometry().center(), window->screen()->availableGeometry().center());
    }
};

DRIVETEST_TEST_MAIN(TestScreenFit)
#include "tst_screen_fit.moc"
