/*
 * Tests the two picture enlarge windows: Tllfdck reads a bank question by EnlargeSubId, and Tfdck
 * reads a paper note by EnlargeNoteId. Each test starts a bank whose media folders are created by
 * MediaFiles, writes pictures and pages into upload/ and flash/, and adds rows through the
 * helpers. It then opens a window and checks layout, the rectangle the picture is drawn in, the
 * animation frame, and the message requests. Several tests confirm that a window keeps what it
 * read when it opened, even after the global id, the row or the file changes later.
 */
#include "MediaFiles.h"
#include "browse/F_lltkst.h"
#include "presentation/F_fdck.h"
#include "presentation/F_llfdck.h"
#include "support/BankWorld.h"
#include "support/TestSupport.h"
#include "ui/PictureBox.h"
#include "ui/WebView.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using Question = FixtureBank::Question;

class TestEnlarge : public QObject, BankWorld
{
    Q_OBJECT

  private:
    // Adds a question in category 1 of type 1 with answer A, with the given picture and animation
    // name.
    void addPictureQuestion(int subId, const QString &subpic, const QString &dhlj = {})
    {
        Question q{subId, 1, 1, QStringLiteral("题"), QStringLiteral("A")};
        q.subpic = subpic;
        q.dhlj = dhlj;
        bank->addQuestion(q);
    }

    void addNote(int noteId, const QString &subpic, const QString &dhlj = {})
    {
        // Null strings become SQL NULL and others are quoted. For example, addNote(3, "a.png")
        // inserts VALUES (3, 1, 1, '00', 'A', 'a.png', NULL), because the default dhlj is a null
        // QString.
        bank->execute(
            QStringLiteral("INSERT INTO notes (noteId, subid, subtype, subtitle, answer, subpic, dhlj)"
                           " VALUES (%1, 1, 1, '00', 'A', %2, %3)")
                .arg(noteId)
                .arg(subpic.isNull() ? QStringLiteral("NULL")
                                     : QLatin1Char('\'') + subpic + QLatin1Char('\''),
                     dhlj.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + dhlj + QLatin1Char('\'')));
    }

    Tllfdck *openBankWindow(int subId)
    {
        // The window reads the global while it is being constructed, so the id must be set before
        // new.
        EnlargeSubId = subId;
        auto *window = new Tllfdck();
        window->show();
        return window;
    }

    Tfdck *openPaperWindow(int noteId)
    {
        // Likewise, EnlargeNoteId must be set before the paper window is created.
        EnlargeNoteId = noteId;
        auto *window = new Tfdck();
        window->show();
        return window;
    }

  private slots:
    // Set once, before any WebView is created.
    void initTestCase() { WebView::SetPluginPathForTests(QStringLiteral(DRIVETEST_WEBVIEW_PLUGIN)); }

    void init()
    {
        // The bank is rebuilt for every test, so files and rows written by one test are not seen
        // by the next.
        StartBank([](FixtureBank &filled) { MediaFiles::makeFolders(filled.folder()); });
    }

    void cleanup() { StopBank(); }

    void looks_like_the_enlarge_window_data()
    {
        QTest::addColumn<bool>("bankWindow");
        QTest::newRow("bank_question") << true;
        QTest::newRow("paper_question") << false;
    }
    void looks_like_the_enlarge_window()
    {
        QFETCH(bool, bankWindow);
        QWidget *window = bankWindow ? static_cast<QWidget *>(openBankWindow(1)) : openPaperWindow(1);
        // Both windows share the same size, title, flags and non-modal state, and differ only in
        // whether an animation group exists.
        QCOMPARE(window->size(), QSize(796, 515));
        QCOMPARE(window->windowTitle(), QStringLiteral("试题图片或动画放大窗口"));
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!window->isModal());

        auto *panel = window->findChild<QFrame *>(QStringLiteral("Panel1"));
        QVERIFY(panel);
        QCOMPARE(panel->size(), QSize(756, 425));
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        auto *pic = panel->findChild<PictureBox *>(QStringLiteral("pic"));
        QVERIFY(pic);
        QCOMPARE(pic->size(), QSize(747, 409));
        // The picture box must be centred in the panel to within 1 pixel, and the group below to
        // within 2.
        QVERIFY(qAbs(pic->geometry().center().x() - panel->rect().center().x()) <= 1);
        auto *hint = window->findChild<QLabel *>(QStringLiteral("Label1"));
        QCOMPARE(hint->text(), QStringLiteral("继续答题请点击“关闭本窗口”按钮或点击本窗口右上角“×”位置。"));
        QCOMPARE(AccessibleName(hint), hint->text());
        QCOMPARE(hint->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(hint->geometry().top() >= panel->geometry().bottom());
        auto *close = window->findChild<QPushButton *>(QStringLiteral("fdck"));
        QCOMPARE(close->text(), QStringLiteral("关闭本窗口"));
        QCOMPARE(AccessibleName(close), close->text());
        QVERIFY(close->geometry().left() > window->width() / 2);

        auto *group = window->findChild<QFrame *>(QStringLiteral("group"));
        QCOMPARE(group != nullptr, bankWindow);
        if (group) {
            QCOMPARE(group->size(), QSize(460, 250));
            QVERIFY(qAbs(group->geometry().center().x() - panel->rect().center().x()) <= 2);
        }
    }

    void bank_question_media_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("page"); // written in flash/
        QTest::addColumn<QRect>("drawn");  // in the 747 x 409 box
        QTest::addColumn<bool>("animation");
        // Expected rectangles follow from the 747 by 409 box. 200 by 120 drawn as is gives x =
        // (747 - 200) / 2 = 273 and y = 144. 1000 by 600 scaled by 409 / 600 gives 681 by 409 at x
        // = 33. 100 by 50 scaled by 747 / 100 gives 747 by 373 at y = 18. 1500 by 300 scaled by
        // 747 / 1500 gives 747 by 149 at y = 130.
        QTest::newRow("small_picture_3000_bytes_natural_centred")
            << QSize(200, 120) << 3000 << QString() << QRect(273, 144, 200, 120) << false;
        QTest::newRow("large_picture_50000_bytes_fitted")
            << QSize(1000, 600) << 50000 << QString() << QRect(33, 0, 681, 409) << false;
        QTest::newRow("small_picture_stretched_grows_keeping_aspect")
            << QSize(100, 50) << 5000 << QString() << QRect(0, 18, 747, 373) << false;
        QTest::newRow("wide_picture_few_bytes_shrinks_keeping_aspect")
            << QSize(1500, 300) << 3900 << QString() << QRect(0, 130, 747, 149) << false;
        // The question's dhlj is "d", so the animation shows only when flash/d.html exists. A page
        // named dx.html alone leaves it hidden.
        QTest::newRow("large_page_present")
            << QSize(200, 120) << 3000 << QStringLiteral("d.html") << QRect(273, 144, 200, 120) << true;
        QTest::newRow("card_page_only")
            << QSize(200, 120) << 3000 << QStringLiteral("dx.html") << QRect(273, 144, 200, 120) << false;
    }
    void bank_question_media()
    {
        QFETCH(QSize, picture);
        QFETCH(int, bytes);
        QFETCH(QString, page);
        QFETCH(QRect, drawn);
        QFETCH(bool, animation);
        QVERIFY(MediaFiles::writePicture(bankFile(QStringLiteral("upload/p.png")), picture, bytes));
        if (!page.isEmpty()) QVERIFY(MediaFiles::writePage(bankFile(QStringLiteral("flash/") + page), page));
        addPictureQuestion(5, QStringLiteral("p.png"), QStringLiteral("d"));

        Tllfdck *window = openBankWindow(5);
        QVERIFY(messages->requests().isEmpty());
        QVERIFY(window->pic->isVisible());
        QCOMPARE(window->pic->drawnRect(), drawn);
        QCOMPARE(window->group->isVisible(), animation);
        QCOMPARE(window->WebBrowser1 != nullptr, animation);
        if (animation) {
            QCOMPARE(window->WebBrowser1->currentFile(), bankFile(QStringLiteral("flash/d.html")));
            QCOMPARE(window->WebBrowser1->size(), QSize(500, 250)); // the frame hides its right edge
            // childAt returns the topmost widget at the panel's centre, so the animation group
            // must lie above the picture there.
            QWidget *top = window->Panel1->childAt(window->Panel1->rect().center());
            QVERIFY(top == window->group || window->group->isAncestorOf(top));
        }
        // The window must not keep its query open once it has read the question.
        QVERIFY(!window->q_subject.isActive());
    }

    void bank_window_reads_its_question_once()
    {
        QVERIFY(MediaFiles::writePicture(bankFile(QStringLiteral("upload/one.png")), {120, 80}));
        QVERIFY(MediaFiles::writePicture(bankFile(QStringLiteral("upload/two.png")), {60, 40}));
        addPictureQuestion(1, QStringLiteral("one.png"));
        addPictureQuestion(2, QStringLiteral("two.png"));

        QPointer<Tllfdck> first = openBankWindow(1);
        QPointer<Tllfdck> second = openBankWindow(2);
        // After both windows are open, the global id, the stored row and the file on disk are all
        // changed. The first window must still show the 120 by 80 picture it loaded.
        EnlargeSubId = 2;
        bank->execute(QStringLiteral("UPDATE subject SET subpic='two.png' WHERE subId=1"));
        QVERIFY(MediaFiles::writePicture(bankFile(QStringLiteral("upload/one.png")), {30, 30}));
        QTest::qWait(50);

        QCOMPARE(VisibleWindows<Tllfdck>().size(), 2);
        // forms::llfdck tracks only the most recently opened bank window.
        QCOMPARE(forms::llfdck.data(), second.data());
        QCOMPARE(first->pic->fileName(), bankFile(QStringLiteral("upload/one.png")));
        QCOMPARE(first->pic->image().size(), QSize(120, 80));
        QCOMPARE(second->pic->image().size(), QSize(60, 40));

        QTest::mouseClick(first->fdck, Qt::LeftButton);
        // The QPointer becomes null once the window is deleted, so QTRY_VERIFY waits for deferred
        // deletion. Closing the first window must leave the second open.
        QTRY_VERIFY(!first);
        QVERIFY(second && second->isVisible());
        second->close(); // the close box
        QTRY_VERIFY(!second);
    }

    // The animation frame covers the picture box, so the frame carries its own way into the enlarge window.
    void animation_opens_the_enlarge_window_by_its_button_data()
    {
        QTest::addColumn<QString>("subpic");
        QTest::addColumn<QString>("dhlj");
        QTest::addColumn<bool>("button");
        // The button appears only when dhlj names a page that exists. "gone" has no page, and a
        // picture alone gives no button.
        QTest::newRow("animation_only") << QString() << QStringLiteral("d") << true;
        QTest::newRow("animation_over_a_picture") << QStringLiteral("p.png") << QStringLiteral("d") << true;
        QTest::newRow("picture_only") << QStringLiteral("p.png") << QString() << false;
        QTest::newRow("animation_page_missing") << QString() << QStringLiteral("gone") << false;
    }
    void animation_opens_the_enlarge_window_by_its_button()
    {
        QFETCH(QString, subpic);
        QFETCH(QString, dhlj);
        QFETCH(bool, button);
        // Both flash pages are written, so the check at the end shows that the enlarge window
        // opens d.html rather than dx.html.
        QVERIFY(MediaFiles::writePicture(bankFile(QStringLiteral("upload/p.png")), {320, 200}, 6000));
        QVERIFY(MediaFiles::writePage(bankFile(QStringLiteral("flash/dx.html")), QStringLiteral("card")));
        QVERIFY(MediaFiles::writePage(bankFile(QStringLiteral("flash/d.html")), QStringLiteral("exam")));
        bank->addCategory(6, QStringLiteral("安全行车"));
        Question q{41, 6, 1, QStringLiteral("题"), QStringLiteral("A")};
        q.subpic = subpic;
        q.dhlj = dhlj;
        bank->addQuestion(q);
        bank->addQuestion({42, 6, 1, QStringLiteral("另一题"), QStringLiteral("B")});
        // The browse window reads category 6 from these globals, so it opens on question 41.
        BrowseSortId = 6;
        BrowseSortName = QStringLiteral("安全行车");
        auto *browse = new Tlltkst();
        browse->show();

        auto *enlarge = browse->findChild<QPushButton *>(QStringLiteral("btnEnlarge"));
        QVERIFY(enlarge);
        QCOMPARE(enlarge->isVisible(), button);
        if (!button) return;
        QCOMPARE(enlarge->text(), QStringLiteral("放大"));
        QCOMPARE(AccessibleName(enlarge), enlarge->text());
        QVERIFY(browse->group->geometry().contains(enlarge->geometry()));
        const QPoint centre = enlarge->mapTo(browse, enlarge->rect().center());
        QCOMPARE(browse->childAt(centre), enlarge); // over the animation, not under it
        QTest::mouseClick(enlarge, Qt::LeftButton);
        // The click hands the shown question's id to the enlarge window through EnlargeSubId.
        QCOMPARE(EnlargeSubId, 41);
        const QList<Tllfdck *> enlarged = VisibleWindows<Tllfdck>();
        QCOMPARE(enlarged.size(), 1);
        QVERIFY(enlarged[0]->group->isVisible());
        QCOMPARE(enlarged[0]->WebBrowser1->currentFile(), bankFile(QStringLiteral("flash/d.html")));

        // Question 42 has no dhlj, so moving on must hide the button again.
        QTest::mouseClick(browse->btnNext, Qt::LeftButton); // a question without an animation
        QVERIFY(!enlarge->isVisible());
    }

    void paper_window_shows_the_note_picture_only()
    {
        QVERIFY(MediaFiles::writePicture(bankFile(QStringLiteral("upload/note.png")), {90, 70}));
        QVERIFY(MediaFiles::writePicture(bankFile(QStringLiteral("upload/subject.png")), {40, 40}));
        QVERIFY(MediaFiles::writePage(bankFile(QStringLiteral("flash/d.html")), QStringLiteral("d")));
        // The subject row carries a different picture and an animation whose page exists, yet the
        // paper window must show only the note's picture and create no WebView.
        addPictureQuestion(2, QStringLiteral("subject.png"), QStringLiteral("d"));
        addNote(2, QStringLiteral("note.png"), QStringLiteral("d"));

        Tfdck *window = openPaperWindow(2);
        QVERIFY(messages->requests().isEmpty());
        QCOMPARE(window->pic->fileName(), bankFile(QStringLiteral("upload/note.png")));
        // 90 by 70 fits unscaled, so it is centred: x = (747 - 90) / 2 = 328 and y = (409 - 70) /
        // 2 = 169.
        QCOMPARE(window->pic->drawnRect(), QRect((747 - 90) / 2, (409 - 70) / 2, 90, 70));
        QVERIFY(window->findChildren<WebView *>().isEmpty());
        QVERIFY(!window->q_note.isActive());
    }

    void paper_window_without_picture_stays_empty_data()
    {
        QTest::addColumn<QString>("subpic");
        // None of these rows may raise a message. Each must leave the picture box hidden with a
        // null image: a SQL NULL, the text NULL, a missing file, and a path that climbs out of
        // upload/.
        QTest::newRow("null") << QString();
        QTest::newRow("text_NULL") << QStringLiteral("NULL");
        QTest::newRow("missing_file") << QStringLiteral("gone.png");
        QTest::newRow("leaves_the_folder") << QStringLiteral("../Exam.db");
    }
    void paper_window_without_picture_stays_empty()
    {
        QFETCH(QString, subpic);
        addNote(1, subpic);
        Tfdck *window = openPaperWindow(1);
        QVERIFY(messages->requests().isEmpty());
        QVERIFY(window->pic->image().isNull());
        QVERIFY(!window->pic->isVisible());
    }

    void paper_windows_keep_the_question_they_opened_with()
    {
        QVERIFY(MediaFiles::writePicture(bankFile(QStringLiteral("upload/a.png")), {100, 50}));
        QVERIFY(MediaFiles::writePicture(bankFile(QStringLiteral("upload/b.png")), {50, 100}));
        addNote(1, QStringLiteral("a.png"));
        addNote(2, QStringLiteral("b.png"));
        // Two clicks on the exam window's picture, then the exam moves on.
        Tfdck *first = openPaperWindow(1);
        // The same note opened twice gives two separate windows. All three stay visible, and each
        // keeps its own picture.
        Tfdck *again = openPaperWindow(1);
        Tfdck *later = openPaperWindow(2);
        QCOMPARE(VisibleWindows<Tfdck>().size(), 3);
        QCOMPARE(first->pic->image().size(), QSize(100, 50));
        QCOMPARE(again->pic->image().size(), QSize(100, 50));
        QCOMPARE(later->pic->image().size(), QSize(50, 100));
        QCOMPARE(first->pic->fileName(), bankFile(QStringLiteral("upload/a.png")));
    }

    void database_error_is_reported_and_the_window_opens()
    {
        // Once ado is reset, opening the window must raise exactly one Error request and still
        // show the window, with the picture box hidden.
        ado.reset();
        QPointer<Tllfdck> window = openBankWindow(1);
        QCOMPARE(messages->requests().size(), 1);
        QCOMPARE(messages->requests()[0].kind, Dialogs::Kind::Error);
        QVERIFY(window && window->isVisible());
        QVERIFY(!window->pic->isVisible());
    }

    void screenshot_of_the_enlarge_window()
    {
        QVERIFY(MediaFiles::writeNoEntrySign(bankFile(QStringLiteral("upload/no-entry.png")), 2));
        addPictureQuestion(1, QStringLiteral("no-entry.png"));
        Tllfdck *window = openBankWindow(1);
        // qWait processes pending events, including paints, before the window is grabbed for the
        // screenshot.
        QTest::qWait(100);
        QVERIFY(SaveScreenshot(window, QStringLiteral("enlarge-picture.png")));
    }
};

DRIVETEST_TEST_MAIN(TestEnlarge)
#include "tst_enlarge.moc"
