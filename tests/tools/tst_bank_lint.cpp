/*
 * Tests the answer-cue report against its limits in two ways. questionsOfShape builds synthetic
 * questions that are passed straight to MakeCueReport, and the test compares the report's text and
 * its aboveLimit count. The remaining tests run the tool itself through RunTool with the lint,
 * build and check commands, on TinySources fixtures edited with replaceOnce. They check exit
 * codes, stdout, stderr and whether Exam.db was written. Every text check goes through hasLine,
 * which needs a whole line to match after whitespace is collapsed.
 */
#include "BankToolFixtures.h"

#include "CueReport.h"

#include <QDir>
#include <QtTest>

namespace
{

// total questions of one shape in category 6 (Subject 1), the first hits of them showing the cue.
std::vector<CueQuestion> questionsOfShape(const QString &shape, int total, int hits)
{
    std::vector<CueQuestion> questions;
    for (int i = 0; i < total; ++i) {
        // Only the first hits questions carry the cue. For example, total 20 and hits 7 give cues
        // on indices 0 to 6 and none on 7 to 19.
        const bool cue = i < hits;
        CueQuestion q;
        // Ids count up from 6001, and sortId 6 matches the one category that
        // each_figure_against_its_limit names in its map.
        q.id = 6001 + i;
        q.sortId = 6;
        q.subject = 1;
        // The default question has subType 2, four options and key B.
        // keys_by_letter_are_counted_per_subject expects this shape to be counted as single
        // choice.
        q.subType = 2;
        q.title = QStringLiteral("第%1题：遇到这种情况应当怎样做？").arg(i + 1);
        q.options = {QStringLiteral("减速慢行"), QStringLiteral("停车等待"), QStringLiteral("鸣喇叭示意"),
                     QStringLiteral("靠右让行")};
        q.answer = QStringLiteral("B");
        // The cue lengthens option B, which is the key, so the key becomes the unique longest
        // option.
        if (shape == QLatin1String("longest")) {
            if (cue) q.options[1] = QStringLiteral("停车等待行人通过后再起步");
        } else if (shape == QLatin1String("tie")) {
            // Options B and C get the same long text, so the key only ties for longest. The "tie"
            // row expects no cue here even with every question hit.
            if (cue) q.options[1] = q.options[2] = QStringLiteral("停车等待行人通过后再起步");
        } else if (shape == QLatin1String("absolute")) {
            // This shape is subType 1 with no options, and the stem holds both words the report
            // counts. Cue questions get key B and the others key A, so hits 15 of 20 gives 5 A and
            // 15 B.
            q.subType = 1;
            q.options.clear();
            q.title = QStringLiteral("第%1题：只要路口没有车辆，就可以不减速通过。").arg(i + 1);
            q.answer = cue ? QStringLiteral("B") : QStringLiteral("A");
        } else if (shape == QLatin1String("picture")) {
            q.hasPicture = true;
            // In picture questions the cue puts the key option's text into the stem.
            if (cue) q.title = QStringLiteral("第%1题：图中这个停车等待的标志是何含义？").arg(i + 1);
        } else if (shape == QLatin1String("animation")) {
            // The exam-page animation text either repeats the key option's text or stays neutral.
            q.examAnimationText =
                cue ? QStringLiteral("前方行人通过，停车等待。") : QStringLiteral("驾驶人应当如何处置？");
        } else if (shape == QLatin1String("picture-multi")) {
            // This is a picture question with subType 3 and keys A and D. The cue stem quotes the
            // text of option D, so it names only one of the two keys.
            q.hasPicture = true;
            q.subType = 3;
            q.answer = QStringLiteral("AD");
            if (cue) q.title = QStringLiteral("第%1题：图中车辆应当靠右让行，还要怎样？").arg(i + 1);
        }
        questions.push_back(q);
    }
    return questions;
}

bool hasLine(const QString &text, const QString &line)
{
    // Splitting on newlines and comparing each line whole stops a fragment from matching in the
    // middle of a longer line. simplified() makes column padding irrelevant.
    for (const QString &candidate : text.split(QLatin1Char('\n')))
        if (candidate.simplified() == line.simplified()) return true;
    return false;
}

} // namespace

class TestBankLint : public QObject
{
    Q_OBJECT

  private slots:
    // Each row gives the shape, the number of questions, how many of them carry the cue, report
    // lines that must appear, and the number of figures expected above their limits.
    void each_figure_against_its_limit_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("hits");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("aboveLimit");

        // The arguments fill in hits, total, share and verdict, with the category's name standing
        // between the share and the verdict.
        const QString category = QStringLiteral("category 6 %1 of %2 %3 安全行车 %4");
        // 7 of 20 is 35.0 %, exactly the subject limit. The limit is only breached above it, so
        // the verdict is ok.
        QTest::newRow("longest_key_at_the_subject_limit")
            << "longest" << 20 << 7
            << QStringList{"Subject 1 7 of 20 35.0 % ok", category.arg("7", "20", "35.0 %", "ok")} << 0;
        // 8 of 20 is 40 %, which is above the subject's 35 % but within the category's 45 %, so
        // one figure is counted.
        QTest::newRow("longest_key_above_the_subject_limit")
            << "longest" << 20 << 8
            << QStringList{"Subject 1 8 of 20 40.0 % ABOVE 35 %", category.arg("8", "20", "40.0 %", "ok")}
            << 1;
        // 10 of 20 is 50 %, which breaches both the subject and the category limit, giving 2.
        QTest::newRow("longest_key_above_the_category_limit")
            << "longest" << 20 << 10
            << QStringList{"Subject 1 10 of 20 50.0 % ABOVE 35 %",
                           category.arg("10", "20", "50.0 %", "ABOVE 45 %")}
            << 2;
        // A category with 19 questions is reported but not judged. The subject is still judged at
        // 100 %, so the count stays at 1.
        QTest::newRow("small_category_is_not_judged")
            << "longest" << 19 << 19
            << QStringList{"Subject 1 19 of 19 100.0 % ABOVE 35 %",
                           category.arg("19", "19", "100.0 %", "(not judged: fewer than 20)")}
            << 1;
        QTest::newRow("key_tied_for_longest_is_no_cue")
            << "tie" << 20 << 20 << QStringList{"Subject 1 0 of 20 0.0 % ok"} << 0;
        // Both counted words appear in every stem. Columns are stems, A keys, B keys, the larger
        // share and whether that share is A. Here 15 B keys make 75 %, which sits at the limit.
        QTest::newRow("absolute_word_at_the_limit")
            << "absolute" << 20 << 15
            << QStringList{"只要 20 5 15 75.0 % false ok", "可以 20 5 15 75.0 % false ok"} << 0;
        // With hits 4 there are 16 A keys, which is 80 % true. Both words breach the limit, giving
        // 2.
        QTest::newRow("absolute_word_above_the_limit")
            << "absolute" << 20 << 4 << QStringList{"只要 20 16 4 80.0 % true ABOVE 75 %"} << 2;
        QTest::newRow("absolute_word_in_few_stems_is_not_judged")
            << "absolute" << 19 << 19 << QStringList{"只要 19 0 19 100.0 % false (not judged: fewer than 20)"}
            << 0;
        // Picture stems are limited to 5 %, so 1 of 20 passes and 2 of 20 fails. The category line
        // for pictures is information only and adds nothing to the count.
        QTest::newRow("picture_stem_naming_the_key_at_the_limit")
            << "picture" << 20 << 1 << QStringList{"Subject 1 1 of 20 5.0 % ok"} << 0;
        QTest::newRow("picture_stem_naming_the_key_above_the_limit")
            << "picture" << 20 << 2
            << QStringList{"Subject 1 2 of 20 10.0 % ABOVE 5 %", "category 6 2 of 20 10.0 % (information)"}
            << 1;
        QTest::newRow("animation_exam_page_neutral")
            << "animation" << 20 << 0 << QStringList{"Subject 1 0 of 20 0.0 % ok"} << 0;
        // The animation limit is 0 %, so a single exam page showing the key is above it.
        QTest::newRow("animation_exam_page_showing_the_key")
            << "animation" << 20 << 1 << QStringList{"Subject 1 1 of 20 5.0 % ABOVE 0 %"} << 1;
        QTest::newRow("picture_stem_naming_one_key_of_several")
            << "picture-multi" << 20 << 2 << QStringList{"Subject 1 2 of 20 10.0 % ABOVE 5 %"} << 1;
    }

    void each_figure_against_its_limit()
    {
        QFETCH(QString, shape);
        QFETCH(int, total);
        QFETCH(int, hits);
        QFETCH(QStringList, lines);
        QFETCH(int, aboveLimit);
        // Only category 6 gets a name here. CueOptions() supplies the default limits that the rows
        // above assume.
        const CueReport report = MakeCueReport(questionsOfShape(shape, total, hits),
                                               {{6, QStringLiteral("安全行车")}}, CueOptions());
        for (const QString &line : lines)
            QVERIFY2(hasLine(report.text, line), qPrintable(line + "\n" + report.text));
        QCOMPARE(report.aboveLimit, aboveLimit);
    }

    void keys_by_letter_are_counted_per_subject()
    {
        // Trace: 4 true/false questions with 1 keyed B and 3 keyed A, then 4 singles keyed B. The
        // first single is re-keyed A and the second is moved to Subject 4.
        std::vector<CueQuestion> questions = questionsOfShape(QStringLiteral("absolute"), 4, 1);
        std::vector<CueQuestion> singles = questionsOfShape(QStringLiteral("longest"), 4, 0);
        singles[0].answer = QStringLiteral("A");
        singles[1].subject = 4;
        questions.insert(questions.end(), singles.begin(), singles.end());
        const QString text = MakeCueReport(questions, {}, CueOptions()).text;
        // Subject 1 has three singles keyed A, B and B, which gives 33.3 % and 66.7 %. Its
        // true/false split is 3 of 4 A, or 75 %, against 25 %.
        QVERIFY2(hasLine(text, "single choice A 33.3 %, B 66.7 %, C 0.0 %, D 0.0 %"), qPrintable(text));
        QVERIFY(hasLine(text, "true/false 正确 75.0 %, 错误 25.0 %"));
        QVERIFY(hasLine(text, "multiple none"));
        // The second single-choice line belongs to Subject 4, whose one question is keyed B.
        QVERIFY(hasLine(text, "single choice A 0.0 %, B 100.0 %, C 0.0 %, D 0.0 %"));
    }

    // The same report from the sources and from the bank built of them, whose titles are enciphered.
    void sources_and_built_bank_give_the_same_report()
    {
        TinySources sources;
        // The edit gives one case question's stem longer text. The check below expects it to be
        // counted against the 5 % picture limit in Subject 4.
        QVERIFY(sources.replaceOnce(QStringLiteral("questions/11-cases.json"), "看到这个信号时",
                                    "看到这个停车等待信号时"));
        QTemporaryDir output;
        const ToolRun build = RunTool({QStringLiteral("build"), sources.folder(), output.path()});
        QVERIFY2(build.exitCode == 0, qPrintable(build.err));
        const ToolRun fromSources = RunTool({QStringLiteral("lint"), sources.folder()});
        const ToolRun fromBank = RunTool({QStringLiteral("lint"), QDir(output.path()).filePath("Exam.db")});
        QCOMPARE(fromSources.exitCode, 0);
        QCOMPARE(fromBank.exitCode, 0);
        // The two outputs must match in full, so linting the built bank must read its titles just
        // as the sources read.
        QCOMPARE(fromBank.out, fromSources.out);
        QVERIFY2(hasLine(fromBank.out, "Subject 4 1 of 1 100.0 % ABOVE 5 %"), qPrintable(fromBank.out));
        // Category 1 holds one question, well under 20, so it is listed but not judged.
        QVERIFY(hasLine(fromBank.out, "category 1 0 of 1 0.0 % 通行规定 (not judged: fewer than 20)"));
    }

    // Only the exam page counts: the card shows the answer anyway.
    void animation_exam_page_may_not_show_the_key_data()
    {
        // The columns give text in flash/a-demo.html to be replaced, its replacement, and the line
        // expected under the exam-page heading.
        QTest::addColumn<QByteArray>("from"); // in the animation's page
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("line");
        QTest::newRow("on_the_card_page")
            << QByteArray("<p>caption one</p>") << QByteArray("<p>开启危险报警闪光灯</p>")
            << "Subject 4 0 of 1 0.0 % ok";
        // The key is split by a <b> tag and is still found, so markup is ignored when matching.
        QTest::newRow("on_the_exam_page")
            << QByteArray("<p>neutral</p>") << QByteArray("<p>开启危险<b>报警闪光灯</b></p>")
            << "Subject 4 1 of 1 100.0 % ABOVE 0 %";
        // Text inside an HTML comment is not shown, so it does not count as showing the key.
        QTest::newRow("in_a_comment_of_the_exam_page")
            << QByteArray("<p>neutral</p>") << QByteArray("<!-- 开启危险报警闪光灯 --><p>neutral</p>")
            << "Subject 4 0 of 1 0.0 % ok";
    }

    void animation_exam_page_may_not_show_the_key()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, line);
        TinySources sources; // question 11001 shows a-demo; its first key is 开启危险报警闪光灯
        QVERIFY(sources.replaceOnce(QStringLiteral("flash/a-demo.html"), from, to));
        QTemporaryDir output;
        QCOMPARE(RunTool({QStringLiteral("build"), sources.folder(), output.path()}).exitCode, 0);
        // Both the sources folder and the bank built from them must give the same verdict.
        for (const QString &bank : {sources.folder(), QDir(output.path()).filePath("Exam.db")}) {
            const ToolRun run = RunTool({QStringLiteral("lint"), bank});
            // The text after the heading is taken first. Its second line, the first one after the
            // heading's own line, is the Subject 4 figure.
            const QString report = run.out.section(QStringLiteral("whose exam page"), 1);
            QVERIFY2(hasLine(report.section(QLatin1Char('\n'), 1, 1), line), qPrintable(run.out));
        }
    }

    void strict_fails_above_a_limit_data()
    {
        // These arguments are appended after the sources folder.
        QTest::addColumn<QStringList>("arguments"); // after "lint SOURCES"
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("shown");
        // Without --strict, figures above their limits are reported but the exit code stays 0.
        QTest::newRow("report_only") << QStringList{} << 0 << "2 cue figure(s) above their limits.";
        QTest::newRow("strict") << QStringList{"--strict"} << 1 << "2 cue figure(s) above their limits.";
        QTest::newRow("strict_with_the_ids") << QStringList{"--strict", "--ids"} << 1 << "ids: 1002";
        // Raising both limits to 100 clears the figures. The row also checks both the "=value"
        // form and the separate-argument form.
        QTest::newRow("strict_with_limits_raised")
            << QStringList{"--strict", "--longest-subject=100", "--picture-key", "100"} << 0
            << "No cue figure above its limit.";
        // With --words the report counts the listed words. The minimum of 1 lets a single stem be
        // judged: 1 stem keyed A is 100 %, which is above 75 %.
        QTest::newRow("words_of_the_school") << QStringList{"--words=减速,雾灯", "--absolute-word-minimum=1"}
                                             << 0 << "减速 1 1 0 100.0 % true ABOVE 75 %";
    }

    void strict_fails_above_a_limit()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, shown);
        TinySources sources; // question 1002 is keyed on its unique longest option ...
        // Three edits are made. The key option becomes the unique longest, the stem repeats that
        // option's text, and a picture is added. Together they give the two figures the rows
        // expect.
        QVERIFY(sources.replaceOnce(QStringLiteral("questions/01-rules.json"), "\"停车让行\"",
                                    "\"停车让行后通过\""));
        QVERIFY(sources.replaceOnce(QStringLiteral("questions/01-rules.json"), "图中标志表示什么？",
                                    "图中标志表示什么？停车让行后通过吗？"));
        QVERIFY(sources.replaceOnce(
            QStringLiteral("questions/01-rules.json"), "\"set\": 1",
            "\"set\": 1, \"picture\": \"p-small.png\"")); // ... and names it with a picture
        const ToolRun run = RunTool(QStringList{QStringLiteral("lint"), sources.folder()} + arguments);
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.out + run.err));
        QVERIFY2(hasLine(run.out, shown), qPrintable(run.out));
    }

    void check_runs_the_report_and_fails_strictly()
    {
        TinySources sources;
        QVERIFY(sources.replaceOnce(QStringLiteral("questions/11-cases.json"), "\"停车等待\"",
                                    "\"停车等待绿灯\""));
        QTemporaryDir output;
        QCOMPARE(RunTool({QStringLiteral("build"), sources.folder(), output.path()}).exitCode, 0);
        const QString bank = QDir(output.path()).filePath("Exam.db");
        const ToolRun plain = RunTool({QStringLiteral("check"), bank});
        const ToolRun strict = RunTool({QStringLiteral("check"), QStringLiteral("--strict"), bank});
        // The tiny bank breaches the set sizes either way; strictness adds the cue figure.
        QCOMPARE(strict.exitCode, 1);
        QVERIFY2(hasLine(plain.out, "Subject 4 1 of 1 100.0 % ABOVE 35 %"), qPrintable(plain.out));
        // Strictness changes only the exit code. The printed report is the same.
        QCOMPARE(strict.out, plain.out);
        // The cue report must appear after the set-size breach summary and before the question
        // statistics.
        const int report = int(plain.out.indexOf("Answer cues"));
        QVERIFY(report > plain.out.indexOf("breach(es)."));
        QVERIFY(report < plain.out.indexOf("Questions: "));
    }

    void strict_build_writes_nothing_above_a_limit_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("report_not_asked_for") << QStringList{} << 0;
        QTest::newRow("strict") << QStringList{"--strict"} << 1;
        QTest::newRow("strict_with_the_limit_raised")
            << QStringList{"--strict", "--longest-subject=100"} << 0;
    }

    void strict_build_writes_nothing_above_a_limit()
    {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        TinySources sources; // question 11003 is keyed on its unique longest option
        QVERIFY(sources.replaceOnce(QStringLiteral("questions/11-cases.json"), "\"停车等待\"",
                                    "\"停车等待绿灯\""));
        QTemporaryDir output;
        const ToolRun run = RunTool(QStringList{QStringLiteral("build")} + options +
                                    QStringList{sources.folder(), output.path()});
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
        // Exam.db must exist exactly when the build succeeded. A strict failure writes nothing.
        QCOMPARE(QFileInfo::exists(QDir(output.path()).filePath("Exam.db")), exitCode == 0);
        // Successful rows have no failure messages to check.
        if (exitCode == 0) return;
        QVERIFY2(hasLine(run.err, "Subject 4 1 of 1 100.0 % ABOVE 35 %"), qPrintable(run.err));
        // The failure is reported on stderr, naming the sources folder and stating that the
        // earlier output was kept.
        QVERIFY(run.err.contains(sources.folder() + ": 1 answer-cue figure(s) above their limits"));
        QVERIFY(run.err.contains("Exam.db, upload/ and flash/ left as they were"));
    }

    void bad_input_is_refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Usage errors exit with 2, while a path that does not exist exits with 1.
        QTest::newRow("unknown_option")
            << QStringList{"lint", "--loud", "bank"} << 2 << "unknown option \"--loud\"";
        QTest::newRow("share_above_100") << QStringList{"lint", "--picture-key=120", "bank"} << 2
                                         << "--picture-key takes a percentage from 0 to 100, not \"120\"";
        QTest::newRow("minimum_not_a_number")
            << QStringList{"check", "--absolute-word-minimum", "x", "Exam.db"} << 2
            << "--absolute-word-minimum takes a number of questions of at least 1, not \"x\"";
        // The option is the last argument, so there is nothing after it to take as its value.
        QTest::newRow("value_missing")
            << QStringList{"lint", "bank", "--longest-subject"} << 2 << "--longest-subject needs a value";
        QTest::newRow("no_path") << QStringList{"lint", "--strict"} << 2
                                 << "lint needs SOURCES_DIR or EXAM_DB";
        QTest::newRow("path_missing") << QStringList{"lint", "/nonexistent/bank"} << 1
                                      << "/nonexistent/bank: no such sources folder or bank file";
    }

    void bad_input_is_refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const ToolRun run = RunTool(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // A refused run must print nothing on stdout.
        QVERIFY(run.out.isEmpty());
    }

    void unreadable_sources_give_no_report()
    {
        TinySources sources;
        // A truncated JSON file must stop the run with a file:line error rather than produce a
        // partial report.
        sources.write(QStringLiteral("questions/01-rules.json"), "{ \"sortID\": 1,");
        const ToolRun run = RunTool({QStringLiteral("lint"), sources.folder()});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("questions/01-rules.json:1:"), qPrintable(run.err));
        QVERIFY(run.err.contains("no report"));
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_MAIN(TestBankLint)
#include "tst_bank_lint.moc"
