/*
 * Drives the question card through a host window opened on SQL queries against a fixture bank, and
 * checks what each row shows: the numbered title, the type label, four option lines with ticks and
 * red colouring, the explanation, and the picture and animation chosen from files in the bank
 * folder. Table-driven rows build a CardCase, write its files, insert its question and compare
 * every widget against it. Other tests cover the paging buttons, an empty result, rows that cannot
 * be drawn, the size limits of picture decoding, and the PictureBox drawing modes, which they
 * measure by grabbing pixels. init starts a fresh card world for each test and cleanup stops it.
 */
#include "CardWorld.h"
#include "MediaFiles.h"
#include "core/Errors.h"
#include "core/StrEncDec.h"
#include "presentation/Media.h"
#include "presentation/QuestionCard.h"
#include "support/TestSupport.h"
#include "ui/PictureBox.h"
#include "ui/WebView.h"

#include <QBuffer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using Question = FixtureBank::Question;

namespace
{

// A file the case writes before the card is shown, relative to the bank folder: ".html" names a page,
// anything else a picture of bytes bytes (0: whatever the picture takes).
struct CaseFile {
    QString path;
    // Passed to writePicture as the file size. The 4000 and 4001 rows use it to sit on either side
    // of the size at which the card starts stretching the picture.
    qint64 bytes = 0;
    QString linkTo = {}; // not empty: path is a symbolic link to this, relative to path's folder
};

// One row of card_cases: the question stored, the files written before opening, and everything the
// card is expected to show for it. The defaults expect an empty info label, no picture and no
// animation.
struct CardCase {
    Question question;
    QList<CaseFile> files = {};
    QString type = {};      // expected type label; "previous" when the card leaves it alone
    QStringList lines = {}; // the four option lines
    // Any character other than '1' at index i expects lines[i] in black.
    QString red = {};       // one digit per option line, 1 for red
    QString info = {};
    QString animation = {}; // the page the browser shows, relative to the bank folder; empty: no animation
    QString picture = {};   // the picture shown, relative to the bank folder; empty: no picture
    // True when the picture must fill the whole box. False expects it unscaled at the top-left, at
    // the 160 x 100 that writeFiles writes.
    bool stretch = false;
};

// In the rows below, subType 1 is the true/false kind and gets no option texts. Every other
// subType gets the four fixed texts that choiceLines expects behind their letters.
Question choice(int subType, const QString &answer)
{
    Question q{1, 1, subType, QStringLiteral("题目内容"), answer};
    if (subType != 1) {
        q.optA = QStringLiteral("甲");
        q.optB = QStringLiteral("乙");
        q.optC = QStringLiteral("丙");
        q.optD = QStringLiteral("丁");
    }
    return q;
}

// The option lines expected for choice()'s four texts, before any answer tick is appended.
const QStringList choiceLines{QStringLiteral("A、甲"), QStringLiteral("B、乙"), QStringLiteral("C、丙"),
                              QStringLiteral("D、丁")};

// A single-choice question answered B, the baseline most rows vary: only line B carries the tick
// and the red colour. No picture or animation is expected unless the caller sets picture or
// animation afterwards.
CardCase plainCase(const QString &subpic, const QString &dhlj, QList<CaseFile> files)
{
    CardCase c{choice(2, QStringLiteral("B")), std::move(files), QStringLiteral("【单选题】")};
    c.question.subpic = subpic;
    c.question.dhlj = dhlj;
    c.lines = choiceLines;
    c.lines[1] += QStringLiteral("√");
    c.red = QStringLiteral("0100");
    return c;
}

// Lets a row hold an absolute path into the bank folder, which is only known at run time.
QString withBank(QString text, const QString &bank) { return text.replace(QStringLiteral("$BANK"), bank); }

} // namespace

// Lets QTest data columns carry CardCase values and the drawing enum.
Q_DECLARE_METATYPE(CardCase)
Q_DECLARE_METATYPE(PictureBox::Drawing)

class TestQuestionCard : public QObject, CardWorld
{
    Q_OBJECT

  private:
    void addQuestions(const QList<Question> &questions)
    {
        for (const Question &q : questions) bank->addQuestion(q);
    }

    void writeFiles(const QList<CaseFile> &files)
    {
        for (const CaseFile &file : files) {
            // Links are made with their target text as given, so the targets in the rows are
            // written earlier in the same list. The checks go in order: a link first, then a page
            // by its .html suffix, otherwise a picture.
            const QString path = bankFile(file.path);
            if (!file.linkTo.isEmpty())
                QVERIFY(QFile::link(file.linkTo, path));
            else if (file.path.endsWith(QStringLiteral(".html")))
                QVERIFY(MediaFiles::writePage(path, file.path));
            else
                QVERIFY(MediaFiles::writePicture(path, {160, 100}, file.bytes));
        }
    }

    // Everything the card shows, for comparing before and after.
    QStringList snapshot() const
    {
        const QuestionCard *card = host->card;
        QStringList state;
        for (QLabel *label : {card->lbl2, card->lblTitle, card->lbl3, card->lblOpta, card->lblOptb,
                              card->lblOptc, card->lbloptd, card->lblInfo})
            state << label->text() << label->palette().color(QPalette::WindowText).name();
        state << card->Edit2->text() << card->pic->fileName() << QString::number(card->pic->isVisible())
              << QString::number(card->group->isVisible());
        for (QPushButton *button : {host->btnFirst, host->btnPrior, host->btnNext, host->btnEnd})
            state << QString::number(button->isEnabled());
        return state;
    }

  private slots:
    // Set once for the whole run, before init builds the first card.
    void initTestCase() { WebView::SetPluginPathForTests(QStringLiteral(DRIVETEST_WEBVIEW_PLUGIN)); }

    // QTest calls init and cleanup around every data row as well as every function, so each row
    // gets its own StartCard/StopCard pair.
    void init() { StartCard(); }

    void cleanup() { StopCard(); }

    void card_cases_data()
    {
        QTest::addColumn<CardCase>("c");

        // Answer A on a true/false question ticks and reddens only the first fixed line. The last
        // two lines stay empty.
        CardCase trueFalse{choice(1, QStringLiteral("A")),
                           {},
                           QStringLiteral("【判断题】"),
                           {QStringLiteral("正确√"), QStringLiteral("错误"), QString(), QString()},
                           QStringLiteral("1000")};
        QTest::newRow("true_false_answer_A") << trueFalse;

        CardCase falseAnswer{choice(1, QStringLiteral("B")),
                             {},
                             QStringLiteral("【判断题】"),
                             {QStringLiteral("正确"), QStringLiteral("错误√"), QString(), QString()},
                             QStringLiteral("0100")};
        QTest::newRow("true_false_answer_B") << falseAnswer;

        // A true/false row with option texts still shows only the two fixed lines.
        CardCase judgeWithOptions = trueFalse;
        judgeWithOptions.question.optA = QStringLiteral("甲");
        judgeWithOptions.question.optC = QStringLiteral("丙");
        QTest::newRow("true_false_ignores_options") << judgeWithOptions;

        CardCase single = plainCase({}, {}, {});
        QTest::newRow("single_B") << single;

        // Red digits 1011 mark lines A, C and D, the letters of the answer.
        CardCase multi{choice(3, QStringLiteral("ACD")),
                       {},
                       QStringLiteral("【多选题】"),
                       choiceLines,
                       QStringLiteral("1011")};
        for (int i : {0, 2, 3}) multi.lines[i] += QStringLiteral("√");
        QTest::newRow("multi_ACD") << multi;

        CardCase unordered = multi;
        // Answer letters are matched one by one, so DCA must give the same ticks and colours as
        // ACD.
        unordered.question.answer = QStringLiteral("DCA");
        QTest::newRow("multi_letters_in_any_order") << unordered;

        CardCase nullAndEmpty = single;
        nullAndEmpty.question.optC = QString();          // NULL: empty line without its prefix
        nullAndEmpty.question.optD = QStringLiteral(""); // empty text: the prefix alone
        // Line C is expected empty and line D shows only its letter and separator. Line B keeps
        // its tick.
        nullAndEmpty.lines[2] = QString();
        nullAndEmpty.lines[3] = QStringLiteral("D、");
        QTest::newRow("option_null_and_option_empty") << nullAndEmpty;

        // card_cases writes "previous" into the type label before opening, so an unknown subType 4
        // that leaves the label untouched shows up.
        CardCase otherType = single;
        otherType.question.subType = 4;
        otherType.type = QStringLiteral("previous");
        QTest::newRow("unknown_type_keeps_type_label") << otherType;

        CardCase info = single;
        info.question.info = QStringLiteral("  看清标志。 ");
        // The prefix ends in three spaces and the stored text keeps its own two leading spaces and
        // its trailing space, so five spaces stand between the newline and the text.
        info.info = QStringLiteral("难点分析：\n     看清标志。 ");
        QTest::newRow("info_kept_as_stored") << info;

        CardCase blankInfo = single;
        // Only whitespace and a control character, so the info label is expected empty, as for
        // NULL.
        blankInfo.question.info = QStringLiteral(" \t\r\n\x01 ");
        QTest::newRow("info_blank") << blankInfo;

        CardCase nullInfo = single; // NULL
        QTest::newRow("info_null") << nullInfo;

        // 4000 bytes still draws at natural size (0, 0, 160, 100). The next row, one byte larger
        // at 4001, expects the picture stretched over the whole box.
        CardCase natural = plainCase(QStringLiteral("p.png"), {}, {{QStringLiteral("upload/p.png"), 4000}});
        natural.picture = QStringLiteral("upload/p.png");
        QTest::newRow("picture_4000_bytes_natural") << natural;

        CardCase stretched = plainCase(QStringLiteral("p.png"), {}, {{QStringLiteral("upload/p.png"), 4001}});
        stretched.picture = QStringLiteral("upload/p.png");
        stretched.stretch = true;
        QTest::newRow("picture_4001_bytes_stretched") << stretched;

        // A named picture with no file behind it leaves the picture box hidden.
        QTest::newRow("picture_missing") << plainCase(QStringLiteral("gone.png"), {}, {});
        // Even with a real file named NULL in upload, the text NULL means no picture.
        QTest::newRow("picture_text_NULL")
            << plainCase(QStringLiteral("NULL"), {}, {{QStringLiteral("upload/NULL")}});
        // A subpic made only of whitespace counts as no picture.
        QTest::newRow("picture_blank") << plainCase(QStringLiteral(" \t"), {}, {});
        // The file exists at the bank root, but a name that climbs out of upload is not shown,
        // with either separator.
        QTest::newRow("picture_up_a_folder")
            << plainCase(QStringLiteral("../outside.png"), {}, {{QStringLiteral("outside.png")}});
        QTest::newRow("picture_backslash_up_a_folder")
            << plainCase(QStringLiteral("..\\outside.png"), {}, {{QStringLiteral("outside.png")}});
        // A name with a folder part is not shown, even though the file exists inside upload.
        QTest::newRow("picture_in_subfolder")
            << plainCase(QStringLiteral("inner/p.png"), {}, {{QStringLiteral("upload/inner/p.png")}});
        // upload/p.png is a link whose target lies outside upload. The card refuses it although
        // the name itself is plain.
        QTest::newRow("picture_linked_from_outside")
            << plainCase(QStringLiteral("p.png"), {},
                         {{QStringLiteral("outside.png")},
                          {QStringLiteral("upload/p.png"), 0, QStringLiteral("../outside.png")}});
        // A link whose target stays inside upload is shown, and the reported fileName is the
        // link's path, not real.png.
        CardCase linkedInside = plainCase(QStringLiteral("p.png"), {},
                                          {{QStringLiteral("upload/real.png")},
                                           {QStringLiteral("upload/p.png"), 0, QStringLiteral("real.png")}});
        linkedInside.picture = QStringLiteral("upload/p.png");
        QTest::newRow("picture_linked_inside") << linkedInside;
        // A page link that points outside flash is refused in the same way as a picture link.
        QTest::newRow("page_linked_from_outside")
            << plainCase({}, QStringLiteral("d"),
                         {{QStringLiteral("dx.html")},
                          {QStringLiteral("flash/dx.html"), 0, QStringLiteral("../dx.html")}});
        // card_cases replaces $BANK with the bank folder, so this is an absolute path to an
        // existing upload file. The card still shows no picture.
        QTest::newRow("picture_absolute_path")
            << plainCase(QStringLiteral("$BANK/upload/p.png"), {}, {{QStringLiteral("upload/p.png")}});

        // dhlj "d" leads the browser to flash/dx.html. Only that page exists here, and it is
        // enough.
        CardCase cardPage = plainCase({}, QStringLiteral("d"), {{QStringLiteral("flash/dx.html")}});
        cardPage.animation = QStringLiteral("flash/dx.html");
        QTest::newRow("card_page_present_large_missing") << cardPage;
        // With only flash/d.html present the card shows no animation, so the x page is the one
        // required.
        QTest::newRow("large_page_only")
            << plainCase({}, QStringLiteral("d"), {{QStringLiteral("flash/d.html")}});
        // NULL as page text shows nothing, even though flash/NULLx.html exists.
        QTest::newRow("page_text_NULL")
            << plainCase({}, QStringLiteral("NULL"), {{QStringLiteral("flash/NULLx.html")}});
        // A page name that climbs out of flash is not shown, although dx.html exists at the bank
        // root.
        QTest::newRow("page_up_a_folder")
            << plainCase({}, QStringLiteral("../d"), {{QStringLiteral("dx.html")}});

        // 9000 bytes is over the 4000-byte line, so the picture is stretched. With both media
        // present, the animation frame must cover the middle of the picture.
        CardCase both =
            plainCase(QStringLiteral("p.png"), QStringLiteral("d"),
                      {{QStringLiteral("upload/p.png"), 9000}, {QStringLiteral("flash/dx.html")}});
        both.picture = QStringLiteral("upload/p.png");
        both.animation = QStringLiteral("flash/dx.html");
        both.stretch = true;
        QTest::newRow("both_media") << both;
    }
    void card_cases()
    {
        QFETCH(CardCase, c);
        // Expanded before the files are written and the question is stored, so the stored subpic
        // holds the real folder.
        c.question.subpic = withBank(c.question.subpic, bank->folder());
        writeFiles(c.files);
        bank->addQuestion(c.question);
        QuestionCard *card = host->card;
        // Seeded so that rows with an unknown type can show the card leaves this label untouched.
        card->lbl3->setText(QStringLiteral("previous"));

        host->open(QStringLiteral("SELECT * FROM subject WHERE subId=?"), {c.question.subId});
        // No dialog may be requested for any of these rows. On failure the requested message texts
        // are printed.
        QVERIFY2(messages->requests().isEmpty(), qPrintable(messages->texts().join(QLatin1Char('\n'))));

        QCOMPARE(card->lblTitle->text(), QStringLiteral("1、题目内容"));
        QCOMPARE(card->lbl3->text(), c.type);
        const QList<QLabel *> lines{card->lblOpta, card->lblOptb, card->lblOptc, card->lbloptd};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(lines[i]->text(), c.lines[i]);
            // The accessible name of each option line must equal its visible text.
            QCOMPARE(AccessibleName(lines[i]), c.lines[i]);
            const QColor expected = c.red[i] == QLatin1Char('1') ? QColor(Qt::red) : QColor(Qt::black);
            QCOMPARE(lines[i]->palette().color(QPalette::WindowText), expected);
        }
        QCOMPARE(card->lblInfo->text(), c.info);

        // The animation group is visible exactly when a page is expected. When it is, the browser
        // must exist and show that file.
        QCOMPARE(card->group->isVisible(), !c.animation.isEmpty());
        if (!c.animation.isEmpty()) {
            QVERIFY(card->WebBrowser1);
            QCOMPARE(card->WebBrowser1->currentFile(), bankFile(c.animation));
        }
        QCOMPARE(card->pic->isVisible(), !c.picture.isEmpty());
        if (!c.picture.isEmpty()) {
            QCOMPARE(card->pic->fileName(), bankFile(c.picture));
            QCOMPARE(card->pic->stretch(), c.stretch);
            // A stretched picture fills the widget's rect. Otherwise it sits unscaled at the
            // top-left, at the written 160 x 100.
            QCOMPARE(card->pic->drawnRect(), c.stretch ? card->pic->rect() : QRect(0, 0, 160, 100));
        }
        if (!c.animation.isEmpty() && !c.picture.isEmpty()) {
            // The frame lies in front: the middle of the shared area belongs to the animation.
            QWidget *area = card->pic->parentWidget();
            // childAt returns the deepest widget at the centre, so it must be the group itself or
            // one of its children.
            QWidget *top = area->childAt(area->rect().center());
            QVERIFY(top == card->group || card->group->isAncestorOf(top));
        }
    }

    // Exercise rows go through the same card. The title is stored enciphered like a subject title,
    // and both A and B are ticked, so the ticks follow the answer column AB, not da.
    void exercise_rows_show_like_subject_rows()
    {
        MediaFiles::writePicture(bankFile(QStringLiteral("upload/e.png")), {50, 40});
        bank->execute(
            QStringLiteral("INSERT INTO Exercise (subId, answer, da, subType, subTitle, optA, optB, optC, "
                           "optD, subPic, info, dhlj)"
                           " VALUES (9, 'AB', 'A', 3, '%1', '甲', '乙', '丙', '丁', 'e.png', '看清', NULL)")
                .arg(EncipherText(QStringLiteral("练习题"))));
        // answer<>da selects the inserted row, where AB differs from A.
        host->open(QStringLiteral("SELECT * FROM Exercise WHERE answer<>da"));
        QuestionCard *card = host->card;
        QCOMPARE(card->lblTitle->text(), QStringLiteral("1、练习题"));
        QCOMPARE(card->lblOpta->text(), QStringLiteral("A、甲√"));
        QCOMPARE(card->lblOptb->text(), QStringLiteral("B、乙√"));
        QCOMPARE(card->lblOptc->text(), QStringLiteral("C、丙"));
        QCOMPARE(card->lblInfo->text(), QStringLiteral("难点分析：\n   看清"));
        QCOMPARE(card->pic->fileName(), bankFile(QStringLiteral("upload/e.png")));
    }

    void navigation_by_position_data()
    {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("moves");       // next() calls after opening
        // One digit per button: the first row disables the backward pair, the last row the forward
        // pair, and a single row disables all four.
        QTest::addColumn<QString>("enabled"); // first, prior, next, end
        QTest::newRow("first_of_three") << 3 << 0 << QStringLiteral("0011");
        QTest::newRow("middle_of_three") << 3 << 1 << QStringLiteral("1111");
        QTest::newRow("last_of_three") << 3 << 2 << QStringLiteral("1100");
        QTest::newRow("one_row") << 1 << 0 << QStringLiteral("0000");
    }
    void navigation_by_position()
    {
        QFETCH(int, questions);
        QFETCH(int, moves);
        QFETCH(QString, enabled);
        for (int id = 1; id <= questions; ++id) {
            Question q = choice(2, QStringLiteral("A"));
            q.subId = id;
            // Each row gets its own title, so the shown title proves which row is on the card.
            q.title = QStringLiteral("第%1道").arg(id);
            bank->addQuestion(q);
        }
        host->open(QStringLiteral("SELECT * FROM subject ORDER BY subId"));
        for (int i = 0; i < moves; ++i) QTest::mouseClick(host->btnNext, Qt::LeftButton);
        // After moves clicks of Next the card sits on row moves + 1, for example 2 after one
        // click. The position label, the jump box and the title number must all agree on it.
        const int n = moves + 1;
        QCOMPARE(host->lbl2->text(), QStringLiteral("第【%1】题").arg(n));
        QCOMPARE(host->Edit2->text(), QString::number(n));
        QCOMPARE(host->card->lblTitle->text(), QStringLiteral("%1、第%1道").arg(n));
        const QList<QPushButton *> buttons{host->btnFirst, host->btnPrior, host->btnNext, host->btnEnd};
        for (int i = 0; i < 4; ++i)
            QVERIFY2(buttons[i]->isEnabled() == (enabled[i] == QLatin1Char('1')),
                     qPrintable(buttons[i]->text()));
    }

    void empty_result_shows_the_empty_card()
    {
        MediaFiles::writePicture(bankFile(QStringLiteral("upload/p.png")), {80, 60});
        // A picture question is shown first, so the empty result has to clear what is already on
        // screen.
        CardCase shown = plainCase(QStringLiteral("p.png"), {}, {});
        shown.question.info = QStringLiteral("解释");
        bank->addQuestion(shown.question);
        host->open(QStringLiteral("SELECT * FROM subject"));
        QVERIFY(host->card->pic->isVisible());

        // No row has sortid 99, so the result is empty.
        host->open(QStringLiteral("SELECT * FROM subject WHERE sortid=99"));
        QVERIFY(messages->requests().isEmpty());
        QuestionCard *card = host->card;
        QCOMPARE(card->lblTitle->text(), QStringLiteral("没有试题"));
        for (QLabel *label :
             {card->lbl3, card->lblOpta, card->lblOptb, card->lblOptc, card->lbloptd, card->lblInfo})
            QVERIFY2(label->text().isEmpty(), qPrintable(label->objectName()));
        QVERIFY(!card->pic->isVisible());
        QVERIFY(!card->group->isVisible());
        for (QPushButton *button : {host->btnFirst, host->btnPrior, host->btnNext, host->btnEnd})
            QVERIFY(!button->isEnabled());
        QCOMPARE(host->lbl1->text(), QStringLiteral("共【0】题"));
    }

    void undrawable_rows_are_shown_with_a_note_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("title_not_hex") << QStringLiteral("title");
        QTest::newRow("picture_not_decodable") << QStringLiteral("picture");
    }
    // The card and the position always agree: the question is shown with what can be drawn.
    void undrawable_rows_are_shown_with_a_note()
    {
        QFETCH(QString, fault);
        MediaFiles::writePicture(bankFile(QStringLiteral("upload/good.png")), {80, 60});
        // 6000 'x' bytes do not decode as a picture.
        MediaFiles::writeBytes(bankFile(QStringLiteral("upload/bad.png")), QByteArray(6000, 'x'));
        CardCase good = plainCase(QStringLiteral("good.png"), {}, {});
        good.question.info = QStringLiteral("解释");
        bank->addQuestion(good.question);
        Question bad = choice(3, QStringLiteral("CD"));
        bad.subId = 2;
        bad.info = QStringLiteral("另一个解释");
        // Only the picture fault gives row 2 a picture. The title fault instead overwrites the
        // stored title with text whose G and Z are not hex digits.
        if (fault == QStringLiteral("picture")) bad.subpic = QStringLiteral("bad.png");
        bank->addQuestion(bad);
        if (fault == QStringLiteral("title"))
            bank->execute(QStringLiteral("UPDATE subject SET subTitle='4G5Z' WHERE subId=2"));

        host->open(QStringLiteral("SELECT * FROM subject ORDER BY subId"));
        const QuestionCard *card = host->card;
        // Row 2 must be reached and numbered even though part of it cannot be drawn, and its
        // explanation must still show.
        QTest::mouseClick(host->btnNext, Qt::LeftButton);
        QCOMPARE(host->lbl2->text(), QStringLiteral("第【2】题"));
        QCOMPARE(card->lblInfo->text(), QStringLiteral("难点分析：\n   另一个解释"));
        // A bad picture is shown quietly: the box stays visible with no image and a note, and no
        // dialog is requested. A bad title becomes a placeholder title with exactly one error
        // dialog.
        if (fault == QStringLiteral("picture")) {
            QVERIFY(messages->requests().isEmpty());
            QVERIFY(card->pic->isVisible() && card->pic->image().isNull());
            QCOMPARE(card->pic->note(), QStringLiteral("（图片无法显示）"));
        } else {
            QCOMPARE(card->lblTitle->text(), QStringLiteral("2、（题目无法读取）"));
            QCOMPARE(messages->requests().size(), 1);
            QCOMPARE(messages->requests()[0].kind, Dialogs::Kind::Error);
        }
        // Back and forth: still in step, and said once.
        QTest::mouseClick(host->btnPrior, Qt::LeftButton);
        // Back on row 1, the good picture is loaded again.
        QVERIFY(!card->pic->image().isNull());
        QTest::mouseClick(host->btnNext, Qt::LeftButton);
        QCOMPARE(host->lbl2->text(), QStringLiteral("第【2】题"));
        // Returning to row 2 must not add a second request for the same bad title.
        QVERIFY(messages->requests().size() <= 1);
    }

    // The pictures the trainer refuses, each with a reason the learner can read; the bank tool's check
    // refuses the same ones.
    void pictures_that_cannot_be_shown_are_refused_data()
    {
        // An empty content column means a generated picture of the given size, padded to padTo
        // when that is not zero.
        QTest::addColumn<QByteArray>("content"); // empty: a picture of size
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qint64>("padTo");
        QTest::addColumn<QString>("reason"); // empty: the picture is shown
        // 4096 pixels per side is the limit: 4096 x 16 decodes, and one more in either dimension
        // is refused with the size in the reason.
        QTest::newRow("largest_shown") << QByteArray() << QSize(4096, 16) << qint64(0) << QString();
        QTest::newRow("too_wide") << QByteArray() << QSize(4097, 16) << qint64(0)
                                  << QStringLiteral(
                                         "图片太大（4097 x 16 像素），最多只能显示 4096 x 4096 像素的图片");
        QTest::newRow("too_tall") << QByteArray() << QSize(16, 5000) << qint64(0)
                                  << QStringLiteral("图片太大（16 x 5000 像素）");
        // 8 * 1024 * 1024 + 1 = 8388609 bytes, so a 16 x 16 picture padded one byte past that size
        // is refused for its file size alone.
        QTest::newRow("file_too_large") << QByteArray() << QSize(16, 16) << qint64(8 * 1024 * 1024 + 1)
                                        << QStringLiteral("图片文件太大（8388609 字节）");
        // Only the leading part of the reason is checked for content that fails to decode.
        QTest::newRow("not_a_picture")
            << QByteArray("just text") << QSize() << qint64(0) << QStringLiteral("原因：");
        QByteArray truncated;
        {
            QBuffer buffer(&truncated);
            buffer.open(QIODevice::WriteOnly);
            // The pixels vary with x, y and x ^ y so that the PNG holds real compressed data.
            // Cutting the file in half keeps its PNG header but ends it early.
            QImage image(200, 200, QImage::Format_RGB32);
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x) image.setPixel(x, y, qRgb(x, y, x ^ y));
            image.save(&buffer, "PNG");
        }
        truncated.truncate(truncated.size() / 2);
        QTest::newRow("truncated_png") << truncated << QSize() << qint64(0) << QStringLiteral("原因：");
    }
    void pictures_that_cannot_be_shown_are_refused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QSize, size);
        QFETCH(qint64, padTo);
        QFETCH(QString, reason);
        const QString path = bankFile(QStringLiteral("upload/p.png"));
        if (content.isEmpty())
            QVERIFY(MediaFiles::writePicture(path, size, padTo));
        else
            QVERIFY(MediaFiles::writeBytes(path, content));
        if (reason.isEmpty()) {
            // An accepted picture must decode to exactly the written size.
            QCOMPARE(Media::DecodePicture(path).size(), size);
            return;
        }
        // A refusal is thrown as FileError. Its message must begin with the fixed heading and the
        // native path, then contain the row's reason.
        try {
            Media::DecodePicture(path);
            QFAIL("the picture must be refused");
        } catch (const FileError &error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("无法读取试题图片。\n文件：") +
                                                QDir::toNativeSeparators(path)),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        }
    }

    // The box emits clicked while a picture is shown. Once the next row, which has no picture,
    // hides it, a further click adds nothing.
    void picture_click_only_while_shown()
    {
        MediaFiles::writePicture(bankFile(QStringLiteral("upload/p.png")), {80, 60});
        Question with = plainCase(QStringLiteral("p.png"), {}, {}).question;
        Question without = choice(1, QStringLiteral("B"));
        without.subId = 2;
        addQuestions({with, without});
        host->open(QStringLiteral("SELECT * FROM subject ORDER BY subId"));
        PictureBox *pic = host->card->pic;
        QSignalSpy clicks(pic, &PictureBox::clicked);
        QTest::mouseClick(pic, Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);
        QTest::mouseClick(host->btnNext, Qt::LeftButton);
        QVERIFY(!pic->isVisible());
        QTest::mouseClick(pic, Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);
    }

    void picture_box_drawing_data()
    {
        using D = PictureBox::Drawing;
        QTest::addColumn<D>("drawing");
        QTest::addColumn<QSize>("picture");
        // Fit scales by the smaller ratio. 100 x 100 scales by min(3.2, 2) = 2 to 200 x 200,
        // centred at x = 60. 640 x 200 scales by 0.5 to 320 x 100, at y = 50.
        QTest::addColumn<QRect>("drawn"); // in a 320 x 200 box
        QTest::newRow("fill_ignores_aspect") << D::Fill << QSize(100, 100) << QRect(0, 0, 320, 200);
        // Centred natural size gives (320 - 100) / 2 = 110 and (200 - 50) / 2 = 75. A 400 x 300
        // picture gives the negative offsets -40 and -50 and is cut at the box edges.
        QTest::newRow("natural_centred_small")
            << D::NaturalCentred << QSize(100, 50) << QRect(110, 75, 100, 50);
        QTest::newRow("natural_centred_large_is_cut")
            << D::NaturalCentred << QSize(400, 300) << QRect(-40, -50, 400, 300);
        QTest::newRow("natural_top_left") << D::NaturalTopLeft << QSize(400, 300) << QRect(0, 0, 400, 300);
        QTest::newRow("fit_scales_up") << D::Fit << QSize(100, 100) << QRect(60, 0, 200, 200);
        QTest::newRow("fit_scales_down") << D::Fit << QSize(640, 200) << QRect(0, 50, 320, 100);
        // NaturalOrShrink keeps 100 x 100 as it is, centred at 110, 50. It shrinks 640 x 800 by
        // min(0.5, 0.25) = 0.25 to 160 x 200, at x = 80.
        QTest::newRow("shrink_keeps_small")
            << D::NaturalOrShrink << QSize(100, 100) << QRect(110, 50, 100, 100);
        QTest::newRow("shrink_scales_large")
            << D::NaturalOrShrink << QSize(640, 800) << QRect(80, 0, 160, 200);
    }
    void picture_box_drawing()
    {
        QFETCH(PictureBox::Drawing, drawing);
        QFETCH(QSize, picture);
        QFETCH(QRect, drawn);
        // The box sits in a white frame, so that anything drawn outside it would show.
        QWidget frame;
        frame.resize(360, 240);
        frame.setAutoFillBackground(true);
        QPalette white = frame.palette();
        white.setColor(QPalette::Window, Qt::white);
        frame.setPalette(white);
        auto *box = new PictureBox(&frame);
        // Both drawing arguments get the row's mode, so the expected rect holds whichever of the
        // two the box uses for this picture.
        box->setDrawing(drawing, drawing);
        box->setGeometry(20, 20, 320, 200);
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::blue);
        box->setImage(image, QStringLiteral("x.png"));
        QCOMPARE(box->drawnRect(), drawn);

        const QImage shot = frame.grab().toImage();
        // The visible part of drawn, moved into frame coordinates, must be blue at its centre.
        // Points (10, 10) and (350, 230) lie outside the box's 20..339 x 20..219 and must stay
        // white, so nothing spills past the box even when the picture is larger.
        const QRect visible = drawn.intersected(box->rect()).translated(20, 20);
        QCOMPARE(shot.pixelColor(visible.center()), QColor(Qt::blue));
        QCOMPARE(shot.pixelColor(10, 10), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(350, 230), QColor(Qt::white));
    }

    // A 4 x 2 checkerboard is grabbed from a 20 x 20 box, and each shot pixel must equal the
    // checker pixel at the same place. So the picture must be drawn unscaled from the top-left,
    // with no blending between neighbours.
    void natural_size_is_pixel_exact()
    {
        QImage checker(4, 2, QImage::Format_RGB32);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 2; ++y) checker.setPixelColor(x, y, (x + y) % 2 ? Qt::black : Qt::white);
        PictureBox box;
        box.setDrawing(PictureBox::Drawing::Fill, PictureBox::Drawing::NaturalTopLeft);
        box.resize(20, 20);
        box.setImage(checker, QStringLiteral("c.png"));
        const QImage shot = box.grab().toImage();
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 2; ++y) QCOMPARE(shot.pixelColor(x, y), checker.pixelColor(x, y));
    }

    void screenshot_of_a_picture_question()
    {
        QVERIFY(MediaFiles::writeNoEntrySign(bankFile(QStringLiteral("upload/no-entry.png"))));

        // A picture question followed by a plain one. The screenshot is saved only once the
        // picture box is visible.
        Question q = FixtureBank::NoEntrySignQuestion(1, 1);
        Question next = choice(1, QStringLiteral("B"));
        next.subId = 2;
        addQuestions({q, next});
        host->open(QStringLiteral("SELECT * FROM subject ORDER BY subId"));
        QVERIFY(host->card->pic->isVisible());
        QTest::qWait(100); // let the layouts settle as a shown window would
        QVERIFY(SaveScreenshot(host.get(), QStringLiteral("card-picture.png")));
    }
};

DRIVETEST_TEST_MAIN(TestQuestionCard)
#include "tst_question_card.moc"
