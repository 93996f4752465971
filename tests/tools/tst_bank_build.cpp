/*
 * Tests the build command of the bank tool end to end. Before each test, init creates a fresh
 * TinySources tree and a fresh output folder, and the tool is run in-process on them. Results are
 * checked in three ways: by querying the built Exam.db through Connection and Query, by reading
 * the pictures and pages written beside it, and by comparing whole output folders before and after
 * a failing build. setMark writes wrong-answer marks into a built bank, so tests can see that
 * rebuilds keep them by id and that failed builds leave them alone.
 */
#include "BankToolFixtures.h"
#include "support/TmpfsMount.h"

#include "core/BankLock.h"
#include "core/Connection.h"
#include "core/Query.h"
#include "core/StrEncDec.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QtTest>

class TestBankBuild : public QObject
{
    Q_OBJECT

  private:
    // Both are replaced in init before every test, so one test's edits never reach another.
    std::unique_ptr<TinySources> sources;
    std::unique_ptr<QTemporaryDir> output;

    QString outputPath(const QString &relative) const { return QDir(output->path()).filePath(relative); }
    // Builds the current sources into the current output folder, with no options.
    ToolRun build() { return RunTool({QStringLiteral("build"), sources->folder(), output->path()}); }

    // The first row of a query on the built bank, column name -> value.
    QVariantMap row(const QString &sql)
    {
        // A new connection per call, so each query sees the file as the last build left it. An
        // empty map is returned if the bank cannot be opened.
        Connection connection;
        if (!connection.open(outputPath(QStringLiteral("Exam.db")))) return {};
        Query query(&connection);
        query.setSql(sql);
        query.open();
        QVariantMap values;
        // With no row the map is empty. Callers then get invalid QVariants, whose toInt() is 0 and
        // whose isNull() is true.
        if (query.eof()) return values;
        // Only these column names are copied. A count therefore has to be aliased as n to be read,
        // and other columns are not visible to the tests.
        for (const char *column : {"subId", "sortid", "subType", "subTitle", "info", "OptA", "OptD", "answer",
                                   "subpic", "dhlj", "subflash", "examType", "errorSign", "sybz", "n"})
            if (query.hasField(QLatin1String(column)))
                values.insert(QLatin1String(column), query.fieldByName(QLatin1String(column)).value());
        return values;
    }

    void setMark(int subId, int value)
    {
        Connection connection;
        // A failing QVERIFY returns from setMark only; QTest still records the failure for the
        // running test.
        QVERIFY(connection.open(outputPath(QStringLiteral("Exam.db"))));
        Query query(&connection);
        query.setSql(QStringLiteral("UPDATE subject SET errorSign=? WHERE subId=?"));
        // Bind order follows the placeholders: first the errorSign value, then the subId.
        query.bind(value).bind(subId).execute();
    }

  private slots:
    void init()
    {
        sources = std::make_unique<TinySources>();
        output = std::make_unique<QTemporaryDir>();
    }

    void command_line_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // the start of what out (exit code 0) or err shows
        // Help goes to out with exit code 0. Every usage error goes to err with exit code 2.
        QTest::newRow("help")
            << QStringList{"--help"} << 0
            << "Usage:\n  drivetest-bank build [--strict [ANSWER-CUE OPTIONS]] SOURCES_DIR OUTPUT_DIR\n";
        QTest::newRow("no_command") << QStringList{} << 2 << "drivetest-bank: no command given\n";
        QTest::newRow("unknown_command")
            << QStringList{"compile"} << 2 << "drivetest-bank: unknown command \"compile\"\n";
        QTest::newRow("build_without_output") << QStringList{"build", "bank"} << 2
                                              << "drivetest-bank: build needs SOURCES_DIR and OUTPUT_DIR\n";
        QTest::newRow("check_with_two_files")
            << QStringList{"check", "a.db", "b.db"} << 2 << "drivetest-bank: check needs EXAM_DB\n";
    }
    void command_line()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        const ToolRun run = RunTool(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // Only the start is compared, so later lines of help or error text may change. Both
        // streams are printed when the check fails.
        QVERIFY2((exitCode == 0 ? run.out : run.err).startsWith(output), qPrintable(run.out + run.err));
    }

    void writes_the_tables_from_the_sources()
    {
        const ToolRun run = build();
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        // Not the owner-only permissions of a temporary file.
        QVERIFY(
            QFileInfo(outputPath(QStringLiteral("Exam.db"))).permissions().testFlag(QFileDevice::ReadOther));

        const QVariantMap judge = row(QStringLiteral("SELECT * FROM subject WHERE subId=1001"));
        QCOMPARE(judge.value("subType").toInt(), 1);
        // Titles are stored enciphered. The raw column must differ from the source text and
        // DecipherText must turn it back into that text.
        QVERIFY(judge.value("subTitle").toString() !=
                QStringLiteral("机动车通过没有信号灯的路口应当减速慢行。"));
        QCOMPARE(DecipherText(judge.value("subTitle").toString()),
                 QStringLiteral("机动车通过没有信号灯的路口应当减速慢行。"));
        // A true/false question has no options, so OptA is NULL rather than an empty string.
        QVERIFY(judge.value("OptA").isNull());
        QCOMPARE(judge.value("subpic").toString(), QStringLiteral("p-small.png"));
        QVERIFY(judge.value("dhlj").isNull());
        QVERIFY(judge.value("subflash").isNull());
        // The expected examType is 1 for Subject 1 here and 2 for Subject 4 below; the Subject 4
        // ratio row uses examType 3.
        QCOMPARE(judge.value("examType").toInt(), 1);
        QCOMPARE(judge.value("errorSign").toInt(), 0);
        // The expected sybz is 0 for 1001, which has no "set" key, and 1 for 1002, whose source
        // has "set": 1.
        QCOMPARE(judge.value("sybz").toInt(), 0);

        const QVariantMap single = row(QStringLiteral("SELECT * FROM subject WHERE subId=1002"));
        QCOMPARE(single.value("OptD").toString(), QStringLiteral("会车让行"));
        QCOMPARE(single.value("answer").toString(), QStringLiteral("B"));
        QCOMPARE(single.value("sybz").toInt(), 1);
        QVERIFY(single.value("subpic").isNull());

        const QVariantMap multi = row(QStringLiteral("SELECT * FROM subject WHERE subId=11001"));
        QCOMPARE(multi.value("sortid").toInt(), 11);
        QCOMPARE(multi.value("subType").toInt(), 3);
        QCOMPARE(multi.value("examType").toInt(), 2);
        QCOMPARE(multi.value("dhlj").toString(), QStringLiteral("a-demo"));
        // 11002 has no info key in its source and is expected to be stored as NULL.
        QVERIFY(row(QStringLiteral("SELECT * FROM subject WHERE subId=11002")).value("info").isNull());

        // Two questions from category 1 plus three from category 11 make 5.
        QCOMPARE(row(QStringLiteral("SELECT count(*) AS n FROM subject")).value("n").toInt(), 5);
        QCOMPARE(row(QStringLiteral("SELECT count(*) AS n FROM sort WHERE sortID=11 AND sortName='案例分析'"))
                     .value("n")
                     .toInt(),
                 1);
        QCOMPARE(
            row(QStringLiteral("SELECT count(*) AS n FROM ratio WHERE licId='C1' AND examType=3 AND dxt=1"))
                .value("n")
                .toInt(),
            1);
        // The sources hold no notes or exercises, so these tables must exist but stay empty.
        QCOMPARE(row(QStringLiteral("SELECT count(*) AS n FROM notes")).value("n").toInt(), 0);
        QCOMPARE(row(QStringLiteral("SELECT count(*) AS n FROM Exercise")).value("n").toInt(), 0);
    }

    // Pictures are stored as large as the enlarge windows show them (747 x 409 at most), which the card
    // stretches down: unless the file would be so small that the card draws it at its natural size.
    void renders_pictures_for_the_enlarge_window_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("svg"); // empty: the fixture's own drawing
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("aboveNaturalSizeBytes");
        QString stripes;
        // Sixteen stripes at x = 10, 30, ..., 310, with tops at 20 + x % 60 (30, 50, 70, then
        // repeating), plus a line of text. This is the detailed drawing that the table below
        // expects to exceed 4000 bytes.
        for (int x = 10; x < 320; x += 20)
            stripes += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"9\" height=\"120\" fill=\"#%3\"/>\n")
                           .arg(x)
                           .arg(20 + x % 60)
                           .arg(x % 40 ? QStringLiteral("1565c0") : QStringLiteral("c62828"));
        const QByteArray detailed =
            (QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" "
                            "height=\"200\">\n") +
             stripes +
             QStringLiteral("<text x=\"20\" y=\"190\" font-family=\"Noto Sans CJK SC\" "
                            "font-size=\"24\">前方学校 注意儿童</text>\n</svg>\n"))
                .toUtf8();
        // One flat rectangle on a 160 x 100 canvas: the row using it expects a PNG of 4000 bytes
        // or less, kept at 160 x 100.
        const QByteArray plain = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"100\">"
                                 "<rect x=\"40\" y=\"20\" width=\"80\" height=\"60\" fill=\"#c00\"/></svg>";
        // Both fixture pictures have a 1.6 aspect ratio, so fitting into 747 x 409 gives the same
        // size: 409 * 320 / 200 = 654.4, which becomes 654 x 409.
        QTest::newRow("detailed_png_enlarged") << "p-small" << detailed << QSize(654, 409) << true;
        QTest::newRow("round_png_enlarged") << "p-small" << QByteArray() << QSize(654, 409) << true;
        QTest::newRow("plain_png_at_its_own_size") << "p-small" << plain << QSize(160, 100) << false;
        QTest::newRow("jpeg_enlarged") << "p-photo" << QByteArray() << QSize(654, 409) << true;
    }

    void renders_pictures_for_the_enlarge_window()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, svg);
        QFETCH(QSize, size);
        QFETCH(bool, aboveNaturalSizeBytes);
        // An empty svg column keeps the fixture's own drawing.
        if (!svg.isEmpty()) sources->write(QStringLiteral("pictures/%1.svg").arg(file), svg);
        QVERIFY2(build().exitCode == 0, "build failed");

        const bool jpeg = file == QLatin1String("p-photo");
        const QString path = outputPath(QStringLiteral("upload/%1.%2").arg(file, jpeg ? "jpg" : "png"));
        QImageReader reader(path);
        // QImageReader reads the format from the file's contents, so a PNG merely named .jpg would
        // not pass.
        QCOMPARE(reader.format(), jpeg ? QByteArray("jpeg") : QByteArray("png"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), size);
        // 4000 bytes is the size line this test uses to tell an enlarged picture from one kept at
        // its natural size.
        QCOMPARE(QFileInfo(path).size() > 4000, aboveNaturalSizeBytes);
        if (aboveNaturalSizeBytes) // the enlarge window's picture box fits it without scaling it up
            QCOMPARE(QSize(320, 200).scaled(747, 409, Qt::KeepAspectRatio), image.size());
        // Point (2, 2) lies outside every drawing, so it shows only the background.
        const QPoint corner(2, 2);
        if (jpeg)
            QVERIFY(qRed(image.pixel(corner)) > 245 && qGreen(image.pixel(corner)) > 245); // white behind it
        else
            QCOMPARE(qAlpha(image.pixel(corner)), 0); // PNG keeps the SVG's transparency
        if (!jpeg && !svg.contains("<text"))          // the middle of the red drawing
            QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(0xcc, 0, 0));
    }

    void writes_both_pages_of_an_animation_from_its_one_page_data()
    {
        QTest::addColumn<QByteArray>("handDrawnCardPage"); // flash/a-demox.html in the sources, if any
        QTest::addColumn<QByteArray>("cardPage");
        const QByteArray generated =
            "<!DOCTYPE html>\n<title>demo</title>\n<p>scene</p>\n<p>caption one</p>\n"
            "<p>more scene</p>\n<p>caption two</p>\n\n</html>\n";
        QTest::newRow("card_page_written") << QByteArray() << generated;
        // A hand-drawn a-demox.html in the sources is copied as it is, instead of being generated.
        QTest::newRow("card_page_drawn_by_hand")
            << QByteArray("<p>by hand</p>") << QByteArray("<p>by hand</p>");
    }

    void writes_both_pages_of_an_animation_from_its_one_page()
    {
        QFETCH(QByteArray, handDrawnCardPage);
        QFETCH(QByteArray, cardPage);
        // Only the hand-drawn row writes a card page into the sources; the other row relies on
        // generation.
        if (!handDrawnCardPage.isEmpty())
            sources->write(QStringLiteral("flash/a-demox.html"), handDrawnCardPage);
        const ToolRun run = build();
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(FileBytes(outputPath(QStringLiteral("flash/a-demox.html"))), cardPage);
        // The exam page shows the neutral caption instead of what only the card may show.
        QCOMPARE(FileBytes(outputPath(QStringLiteral("flash/a-demo.html"))),
                 QByteArray("<!DOCTYPE html>\n<title>demo</title>\n<p>scene</p>\n<p>neutral</p>\n<p>more "
                            "scene</p>\n</html>\n"));
    }

    // Each broken source is reported with its place and reason; the bank already built stays byte for byte.
    void broken_sources_change_nothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>(
            "from"); // empty: the file gets the text "to", or is removed if that is empty too
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");
        const QString one = QStringLiteral("questions/01-rules.json");
        const QString eleven = QStringLiteral("questions/11-cases.json");

        QTest::newRow("malformed_json")
            << one << QByteArray("\"answer\": \"A\",") << QByteArray("\"answer\": \"A\"")
            << "questions/01-rules.json:11: unterminated object";
        QTest::newRow("unknown_category_in_ratio")
            << "ratio.json" << QByteArray("\"sortID\": 11,") << QByteArray("\"sortID\": 12,")
            << "ratio.json:4: unknown category 12";
        QTest::newRow("judge_answer_C")
            << one << QByteArray("\"answer\": \"A\",") << QByteArray("\"answer\": \"C\",")
            << "questions/01-rules.json: question 1001: answer \"C\" does not fit a true/false question (A "
               "or B)";
        // The letters of a multiple-choice answer must rise in order, so DA fails even though A
        // and D are both options.
        QTest::newRow("multi_answer_out_of_order")
            << eleven << QByteArray("\"ABD\"") << QByteArray("\"DA\"")
            << "questions/11-cases.json: question 11001: answer \"DA\" does not fit a multiple-choice "
               "question (two to four letters A-D in that order)";
        // Removes 1002's fourth option, leaving three.
        QTest::newRow("single_with_three_options")
            << one << QByteArray(", \"会车让行\"]") << QByteArray("]")
            << "questions/01-rules.json: question 1002: 3 options, a single-choice question needs 4";
        // Adds two options to 11002, a true/false question, on the line before its set.
        QTest::newRow("judge_with_options")
            << eleven << QByteArray("\"answer\": \"A\",\n      \"set\"")
            << QByteArray("\"options\": [\"对\", \"错\"], \"answer\": \"A\", \"set\"")
            << "questions/11-cases.json: question 11002: a true/false question takes no options, found 2";
        // Empty from and to delete the file. The error is reported against the question that names
        // the picture, not against the SVG.
        QTest::newRow("missing_picture_svg")
            << "pictures/p-small.svg" << QByteArray() << QByteArray()
            << "questions/01-rules.json: question 1001: picture p-small.png: pictures/p-small.svg is missing";
        QTest::newRow("missing_animation_page")
            << "flash/a-demo.html" << QByteArray() << QByteArray()
            << "questions/11-cases.json: question 11001: animation a-demo: flash/a-demo.html is missing";
        QTest::newRow("card_only_without_its_end")
            << "flash/a-demo.html" << QByteArray("<!-- /card-only -->\n</html>") << QByteArray("</html>")
            << "questions/11-cases.json: question 11001: animation a-demo: flash/a-demo.html:5: <!-- "
               "card-only --> without its <!-- /card-only -->";
        QTest::newRow("card_only_inside_card_only")
            << "flash/a-demo.html" << QByteArray("<!-- /card-only --><!-- exam-only -->")
            << QByteArray("<!-- card-only --><!-- exam-only -->")
            << "questions/11-cases.json: question 11001: animation a-demo: flash/a-demo.html:4: <!-- "
               "card-only --> without its <!-- /card-only -->";
        QTest::newRow("blocks_of_both_kinds_crossed")
            << "flash/a-demo.html" << QByteArray("<!-- /card-only --><!-- exam-only -->")
            << QByteArray("<!-- /exam-only --><!-- exam-only -->")
            << "questions/11-cases.json: question 11001: animation a-demo: flash/a-demo.html:4: <!-- "
               "card-only --> without its <!-- /card-only -->";
        QTest::newRow("card_only_end_alone")
            << "flash/a-demo.html" << QByteArray("<p>scene</p>")
            << QByteArray("<p>scene</p><!-- /card-only -->")
            << "questions/11-cases.json: question 11001: animation a-demo: flash/a-demo.html:3: <!-- "
               "/card-only --> without a <!-- card-only --> before it";
        // Gives 11002 the title of 1001, so titles must be unique across files, not only within
        // one.
        QTest::newRow("duplicate_title") << eleven << QByteArray("雾天行驶应当开启雾灯和危险报警闪光灯。")
                                         << QByteArray("机动车通过没有信号灯的路口应当减速慢行。")
                                         << "questions/11-cases.json: question 11002: duplicate title, the "
                                            "same as question 1001 in questions/01-rules.json";
        // Renames 11003 to 11001 inside the same file.
        QTest::newRow("duplicate_id") << eleven << QByteArray("\"id\": 11003") << QByteArray("\"id\": 11001")
                                      << "questions/11-cases.json: question 11001: duplicate id, already "
                                         "used in questions/11-cases.json";
        // Category 1 owns ids 1001 to 1999, so 2002 lies outside it.
        QTest::newRow("id_outside_its_category")
            << one << QByteArray("\"id\": 1002") << QByteArray("\"id\": 2002")
            << "questions/01-rules.json: question 2002: id outside its category's range 1001-1999";
        // Sets 1 to 10 belong to Subject 1 and 11 to 26 to Subject 4; 27 is in neither range.
        QTest::newRow("set_out_of_range") << one << QByteArray("\"set\": 1") << QByteArray("\"set\": 27")
                                          << "questions/01-rules.json: question 1002: set 27 is out of range "
                                             "(1-10 for Subject 1, 11-26 for Subject 4)";
        // A valid set number of the wrong subject gets its own message.
        QTest::newRow("set_of_the_other_subject")
            << eleven << QByteArray("\"set\": 11") << QByteArray("\"set\": 3")
            << "questions/11-cases.json: question 11002: set 3 is Subject 1 set 3, but the question is in "
               "Subject 4";
        // Keys are checked against known names, so a misspelt optional key fails instead of being
        // ignored.
        QTest::newRow("misspelt_key") << one << QByteArray("\"picture\"") << QByteArray("\"pictrue\"")
                                      << "questions/01-rules.json: question 1001: unknown key \"pictrue\"";
        QTest::newRow("category_in_the_wrong_subject")
            << one << QByteArray("\"subject\": 1") << QByteArray("\"subject\": 4")
            << "questions/01-rules.json: category 1 belongs to Subject 1, but \"subject\" is 4";
        // Writes an unterminated SVG, which must fail on its own file before any question refers
        // to it.
        QTest::newRow("svg_that_does_not_parse")
            << "pictures/p-small.svg" << QByteArray() << QByteArray("<svg width=\"160\"")
            << "pictures/p-small.svg: not a valid SVG picture";
    }
    void broken_sources_change_nothing()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        // The intact sources are built first, so there is a bank for the broken build to leave
        // untouched.
        QVERIFY2(build().exitCode == 0, "the intact sources must build");
        // The mark makes the bank differ from a fresh build, so a broken build that still replaced
        // it would be caught.
        setMark(1001, 1);
        const QByteArray before = FileBytes(outputPath(QStringLiteral("Exam.db")));
        // Hidden files are listed too, so temporary files left in the folder by a failed build
        // would show up.
        const QStringList filesBefore = QDir(output->path()).entryList(QDir::Files | QDir::Hidden);

        // Mirrors the columns' rule: with from, one replacement; with only to, the whole file is
        // overwritten; with neither, the file is deleted.
        if (!from.isEmpty())
            QVERIFY(sources->replaceOnce(file, from, to));
        else if (!to.isEmpty())
            sources->write(file, to);
        else
            sources->remove(file);
        const ToolRun run = build();

        QCOMPARE(run.exitCode, 1);
        // The message must match one whole line of err, not just appear somewhere inside it.
        QVERIFY2(run.err.split(QLatin1Char('\n')).contains(message), qPrintable(run.err));
        // The old bank must be unchanged byte for byte, including the mark set above.
        QCOMPARE(FileBytes(outputPath(QStringLiteral("Exam.db"))), before);
        QCOMPARE(QDir(output->path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
    }

    void rebuilding_keeps_wrong_answer_marks_by_id()
    {
        QVERIFY(build().exitCode == 0);
        setMark(1001, 1);
        // Marks of 1 and 2 on different ids show that each value is kept as it is, not just as a
        // flag.
        setMark(11003, 2);
        setMark(11002, 1);
        // 11002 leaves the bank, 1001 gets a new title: marks follow the id, not the text.
        QVERIFY(sources->replaceOnce(QStringLiteral("questions/11-cases.json"), QByteArray("\"id\": 11002"),
                                     QByteArray("\"id\": 11004")));
        QVERIFY(sources->replaceOnce(QStringLiteral("questions/01-rules.json"), QByteArray("减速慢行"),
                                     QByteArray("减速或停车")));

        const ToolRun run = build();
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // 1001 keeps its mark although its title changed.
        QCOMPARE(
            row(QStringLiteral("SELECT errorSign FROM subject WHERE subId=1001")).value("errorSign").toInt(),
            1);
        QCOMPARE(
            row(QStringLiteral("SELECT errorSign FROM subject WHERE subId=11003")).value("errorSign").toInt(),
            2);
        // The renamed question arrives unmarked; the mark of 11002 leaves with it.
        QCOMPARE(
            row(QStringLiteral("SELECT errorSign FROM subject WHERE subId=11004")).value("errorSign").toInt(),
            0);
        // Exactly two marks remain, on 1001 and 11003.
        QCOMPARE(
            row(QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign > 0")).value("n").toInt(),
            2);
    }

    void an_old_file_that_is_no_bank_is_replaced()
    {
        QFile old(outputPath(QStringLiteral("Exam.db")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Any bytes that are not a SQLite database.
        old.write("this is not a database at all, but it is in the way");
        old.close();

        const ToolRun run = build();
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // All five questions unmarked, as after a first build.
        QCOMPARE(
            row(QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign=0")).value("n").toInt(), 5);
    }

    // Everything a build may change in the output folder, file by file, for comparing before and after.
    QMap<QString, QByteArray> outputFiles() const
    {
        // Folders are stored as a "<folder>" placeholder so empty ones count too. Keys are
        // relative paths, and QMap keeps them sorted, so two snapshots compare directly.
        QMap<QString, QByteArray> files;
        QDirIterator it(output->path(), QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(output->path()).relativeFilePath(path);
            files.insert(relative, it.fileInfo().isDir() ? QByteArray("<folder>") : FileBytes(path));
        }
        return files;
    }

    void a_bank_in_use_by_a_trainer_is_not_rebuilt()
    {
        QVERIFY(build().exitCode == 0);
        setMark(1001, 1);
        const QMap<QString, QByteArray> before = outputFiles();
        // The lock is held by this test process, so the error names this process's pid.
        BankLock trainer(outputPath(QStringLiteral("Exam.db"))); // what a running trainer holds
        QCOMPARE(trainer.tryHold(), BankLock::State::Held);
        QVERIFY(sources->replaceOnce(QStringLiteral("questions/01-rules.json"), QByteArray("减速慢行"),
                                     QByteArray("减速或停车")));

        const ToolRun run = build();
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(
            run.err.startsWith(outputPath(QStringLiteral("Exam.db")) +
                               QStringLiteral(": a running trainer (process %1) is using this bank; close it "
                                              "and build again\n")
                                   .arg(QCoreApplication::applicationPid())),
            qPrintable(run.err));
        // The lock file created next to the bank is the only new entry; every other file keeps its
        // bytes.
        QStringList expected = before.keys() << QStringLiteral("Exam.db.lock");
        expected.sort();
        QCOMPARE(outputFiles().keys(), expected);
        for (const QString &file : before.keys()) QCOMPARE(outputFiles().value(file), before.value(file));
    }

    void marks_that_cannot_be_read_stop_the_build()
    {
        QVERIFY(build().exitCode == 0);
        setMark(1001, 1);
        const QMap<QString, QByteArray> before = outputFiles();
        // Another program holds the bank locked for writing longer than the tool waits.
        Connection other;
        QVERIFY(other.open(outputPath(QStringLiteral("Exam.db"))));
        // BEGIN EXCLUSIVE shuts out readers as well as writers, so the tool cannot read the marks.
        // The update stays uncommitted.
        other.executeScript(
            QStringLiteral("BEGIN EXCLUSIVE; UPDATE subject SET errorSign=2 WHERE subId=1001"));

        const ToolRun run = build();
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(
            run.err.startsWith(outputPath(QStringLiteral("Exam.db")) +
                               QStringLiteral(": the wrong-answer marks cannot be read, so the bank is not "
                                              "rebuilt: database is locked")),
            qPrintable(run.err));
        // The rollback throws away errorSign=2, so the mark of 1 is what the next build must keep.
        other.executeScript(QStringLiteral("ROLLBACK"));
        other.close();
        QCOMPARE(outputFiles(), before);

        const ToolRun again = build();
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        // The single mark on 1001 is reported as kept.
        QVERIFY(again.out.endsWith(QStringLiteral("1 wrong-answer marks kept\n")));
    }

    // Writes fail for want of space at every step in turn, on a small file system of its own: each
    // failure ends the build with the file named and leaves the old bank, pictures and pages as they were;
    // with room enough the build is complete.
    void a_full_disk_fails_the_build_and_keeps_the_old_bank()
    {
        // 1 MiB, small enough for the filler below to squeeze a build.
        TmpfsMount disk(1024 * 1024);
        if (!disk.isMounted()) QSKIP(qPrintable(disk.whyNot()));
        // A subfolder that the first build creates inside the mount.
        const QString folder = disk.path() + QStringLiteral("/trainer");
        const auto buildThere = [&] { return RunTool({QStringLiteral("build"), sources->folder(), folder}); };
        QVERIFY(buildThere().exitCode == 0);
        {
            Connection connection;
            QVERIFY(connection.open(folder + QStringLiteral("/Exam.db")));
            // The mark is written directly, and the connection closes at the end of the block,
            // before the rebuild.
            connection.executeScript(QStringLiteral("UPDATE subject SET errorSign=1 WHERE subId=1001"));
        }
        // The title change makes a successful rebuild differ from the old bank.
        QVERIFY(sources->replaceOnce(QStringLiteral("questions/01-rules.json"), QByteArray("减速慢行"),
                                     QByteArray("减速或停车")));
        // Same as outputFiles, but rooted at the folder on the small file system. The filler lies
        // outside this folder, so it never appears here.
        const auto snapshot = [&] {
            QMap<QString, QByteArray> files;
            QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                files.insert(QDir(folder).relativeFilePath(path),
                             it.fileInfo().isDir() ? QByteArray("<folder>") : FileBytes(path));
            }
            return files;
        };
        const QMap<QString, QByteArray> before = snapshot();

        int failures = 0;
        bool built = false;
        // Free space grows from 0 in steps of 4096 up to 512 KiB, so successive builds run out of
        // room at later and later writes. The loop ends at the first build that succeeds.
        for (qint64 room = 0; room <= 512 * 1024 && !built; room += 4096) {
            QVERIFY(disk.leaveFree(room));
            const ToolRun run = buildThere();
            // The filler is removed after every run, so the disk is back to its full size whether
            // the build failed or not.
            disk.removeFiller();
            if (run.exitCode == 0) {
                built = true;
                break;
            }
            ++failures;
            QCOMPARE(run.exitCode, 1);
            // err must contain the output folder's path, which names the file it could not write.
            QVERIFY2(run.err.contains(folder), qPrintable(run.err)); // names the file it could not write
            QVERIFY2(run.err.endsWith(QStringLiteral("left as they were\n")), qPrintable(run.err));
            // After each failure the whole folder is identical to its state before the first try.
            QCOMPARE(snapshot(), before);
        }
        // More than three failing amounts of room are required before the first success.
        QVERIFY(failures > 3);
        QVERIFY(built);
        const QMap<QString, QByteArray> after = snapshot();
        // The successful build leaves the same set of files and folders as before.
        QCOMPARE(after.keys(), before.keys());
        for (const QString &file : after.keys())
            if (!file.startsWith(QStringLiteral("Exam.db")))
                QVERIFY2(!after.value(file).isEmpty(), qPrintable(file));
        Connection connection;
        QVERIFY(connection.open(folder + QStringLiteral("/Exam.db")));
        Query query(&connection);
        query.setSql(QStringLiteral("SELECT errorSign FROM subject WHERE subId=1001"));
        query.open();
        // The mark set before the failures survives the final rebuild.
        QCOMPARE(query.asInteger(QStringLiteral("errorSign")), 1);
    }

    void a_killed_build_leaves_nothing_behind_on_the_next_run()
    {
        QVERIFY(build().exitCode == 0);
        // What a build killed while writing leaves: its staging folder, and a temporary bank of older tools.
        QVERIFY(QDir(output->path()).mkpath(QStringLiteral(".drivetest-bank-Ab12Cd/upload")));
        QFile picture(outputPath(QStringLiteral(".drivetest-bank-Ab12Cd/upload/p-small.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.close();
        QFile old(outputPath(QStringLiteral(".Exam.db.x1Y2z3")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("half a bank");
        old.close();

        const ToolRun run = build();
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Only Exam.db, flash and upload remain; both hidden leftovers must be gone.
        QCOMPARE(QDir(output->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("Exam.db"), QStringLiteral("flash"), QStringLiteral("upload")}));
    }
};

QTEST_MAIN(TestBankBuild)
#include "tst_bank_build.moc"
