#include "core/F_main.h"
#include "support/BankWorld.h"
#include "support/TestSupport.h"
#include "ui/Art.h"
#include "ui/StartPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

using Change = std::function<void(Tmain *)>;
Q_DECLARE_METATYPE(Change)

// The main menu's first frame comes from the picture kept at an earlier start, when nothing on the menu
// has changed since; the live drawing that follows must look exactly the same.
class TestStartPicture : public QObject, BankWorld
{
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> cache;
    std::unique_ptr<Tmain> mainMenu;

    // Starts the main menu as the program does; returns whether the kept picture covered it.
    bool start(const Change &change = {})
    {
        mainMenu = std::make_unique<Tmain>();
        if (change) change(mainMenu.get());
        mainMenu->show();
        return StartPicture::Cover(mainMenu.get());
    }
    QWidget *cover() const { return mainMenu->findChild<QWidget *>(QStringLiteral("startCover")); }
    static QImage pixels(QWidget *widget)
    {
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QByteArray keptBytes()
    {
        QFile file(StartPicture::FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A first start that leaves a picture behind.
    void keepPicture(const Change &change = {})
    {
        QVERIFY(!start(change));
        QTRY_VERIFY(QFile::exists(StartPicture::FilePath()));
        QVERIFY(QTest::qWaitForWindowExposed(mainMenu.get()));
        mainMenu.reset();
    }

  private slots:
    void init()
    {
        cache = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CACHE_HOME", cache->path().toUtf8());
        PlaceBank(&FixtureBank::fillStandard);
    }

    void cleanup()
    {
        mainMenu.reset();
        StopBank();
        qunsetenv("XDG_CACHE_HOME");
    }

    void second_start_shows_what_the_menu_draws()
    {
        keepPicture();
        QVERIFY(start());
        QVERIFY(cover());
        QCOMPARE(cover()->geometry(), mainMenu->rect());
        const QImage shown = pixels(cover());
        QTRY_VERIFY(!cover()); // gone once its frame is drawn
        QCOMPARE(pixels(mainMenu.get()), shown);
        // The menu is the learner's at once: the cover never took clicks.
        QCOMPARE(mainMenu->childAt(mainMenu->imageExam->geometry().center()),
                 static_cast<QWidget *>(mainMenu->imageExam));
    }

    void anything_changed_draws_live_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("learner") << Change(
            [](Tmain *m) { m->btnLearner->setText(QStringLiteral("学员：李四  F3")); });
        QTest::newRow("footer") << Change([](Tmain *m) { m->Label1->setText(QStringLiteral("另一所驾校")); });
        QTest::newRow("school_line") << Change([](Tmain *m) {
            m->lblSchool->setText(QStringLiteral("已连接考场服务器"));
            m->lblSchool->show();
        });
        QTest::newRow("hidden_control") << Change([](Tmain *m) { m->btnTeacher->hide(); });
        QTest::newRow("disabled_control") << Change([](Tmain *m) { m->imageExam->setEnabled(false); });
        QTest::newRow("window_size") << Change([](Tmain *m) { m->setFixedSize(900, 612); });
    }

    void anything_changed_draws_live()
    {
        QFETCH(Change, change);
        keepPicture();
        const QByteArray before = keptBytes();
        QVERIFY(!start(change));
        QVERIFY(!cover());
        // ... and its live frame is kept instead, for the next start in the same state.
        QTRY_VERIFY(keptBytes() != before);
        mainMenu.reset();
        QVERIFY(start(change));
    }

    void damaged_picture_draws_live_data()
    {
        QTest::addColumn<QByteArray>("replacement"); // empty: cut to half its length
        QTest::newRow("empty_file") << QByteArray("");
        QTest::newRow("garbage") << QByteArray(4096, 'x');
        QTest::newRow("cut_short") << QByteArray();
    }

    void damaged_picture_draws_live()
    {
        QFETCH(QByteArray, replacement);
        keepPicture();
        QFile file(StartPicture::FilePath());
        const qint64 whole = file.size();
        if (replacement.isNull()) {
            QVERIFY(file.resize(file.size() / 2));
        } else {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(replacement);
            file.close();
        }
        QVERIFY(!start());
        QVERIFY(!cover());
        QVERIFY(QTest::qWaitForWindowExposed(mainMenu.get()));
        QTRY_COMPARE(QFile(StartPicture::FilePath()).size(), whole); // written whole again
        mainMenu.reset();
        QVERIFY(start());
    }

    void unwritable_cache_only_draws_live()
    {
        const QString folder = QFileInfo(StartPicture::FilePath()).absolutePath();
        QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        QVERIFY(!start());
        QVERIFY(QTest::qWaitForWindowExposed(mainMenu.get()));
        QTest::qWait(50);
        QVERIFY(!QFile::exists(StartPicture::FilePath()));
        QCOMPARE(mainMenu->imageExam->isVisible(), true);
    }

    void control_under_the_mouse_is_not_kept()
    {
        QVERIFY(!start());
        QVERIFY(QTest::qWaitForWindowExposed(mainMenu.get()));
        QTest::mouseMove(mainMenu->imageExam);
        QTRY_VERIFY(mainMenu->imageExam->underMouse());
        QTest::qWait(1000); // past the time the picture is taken
        QVERIFY(!QFile::exists(StartPicture::FilePath()));
        QTest::mouseMove(mainMenu.get(), QPoint(1, mainMenu->height() - 2)); // off the controls again
    }

    void resized_before_its_frame_uncovers()
    {
        keepPicture();
        mainMenu = std::make_unique<Tmain>();
        mainMenu->show();
        QVERIFY(StartPicture::Cover(mainMenu.get()));
        mainMenu->resize(900, 600);
        QTRY_VERIFY(!cover());
    }
};

DRIVETEST_TEST_MAIN(TestStartPicture)
#include "tst_start_picture.moc"
