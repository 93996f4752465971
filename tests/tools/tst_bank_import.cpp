/*
 * Tests the tool's import command, which turns a school CSV of questions into the per-category
 * JSON files of a source folder, and also tests the CSV parser it uses. init gives each test a
 * fresh TinySources folder. import() writes the CSV beside that folder and runs the tool as a
 * separate process, and cleanup deletes the CSV. Good imports are checked by reading the written
 * files back and running build on the result. Bad imports are checked by the messages on standard
 * error and by an unchanged folder snapshot.
 */
#include "BankToolFixtures.h"

#include "CsvReader.h"
#include "SourceReader.h"

#include <QDir>
#include <QDirIterator>
#include <QtTest>

namespace
{

// The fifteen columns the importer expects. A header that lacks one or adds another is refused.
const QByteArray Header = "id,category_id,category_name,subject,type,title,option_a,option_b,option_c,option_"
                          "d,answer,explanation,picture,animation,set\n";
const QByteArray GoodRow = "1001,1,道路通行规定,1,判断,驾驶机动车在路口遇红灯应当停车等待。,,,,,正确,"
                           "红灯禁止通行。,p-small.png,,1\n";

// Every file of a folder with its content, to prove that nothing was written.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Keys are paths relative to the folder and include hidden files and subfolders, so comparing
    // two snapshots catches any file added, removed or changed.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), FileBytes(path));
    }
    return files;
}

} // namespace

class TestBankImport : public QObject
{
    Q_OBJECT

  private:
    std::unique_ptr<TinySources> sources;

    ToolRun import(const QByteArray &csv)
    {
        // The CSV goes one level above the source folder, so writing it never shows in that
        // folder's snapshot. The tool gets the CSV path and the folder to update.
        sources->write(QStringLiteral("../school.csv"), csv);
        return RunTool(
            {QStringLiteral("import"), sources->path(QStringLiteral("../school.csv")), sources->folder()});
    }

  private slots:
    void init() { sources = std::make_unique<TinySources>(); }
    // The CSV lies outside the fixture folder, so it is removed here by name.
    void cleanup() { QFile::remove(sources->path(QStringLiteral("../school.csv"))); }

    void csv_records_data()
    {
        QTest::addColumn<QString>("text");
        // Each record is written as its starting line and its fields joined by |, which shows
        // where line numbers and empty fields land.
        QTest::addColumn<QString>("records"); // "LINE:field|field" per record, separated by " / "
        QTest::newRow("crlf") << "a,b\r\nc,d\r\n"
                              << "1:a|b / 2:c|d";
        QTest::newRow("quoted_comma_quote_and_line_break")
            << "\"x,y\",\"he said \"\"hi\"\"\"\n\"one\r\ntwo\",z\nlast,row"
            << "1:x,y|he said \"hi\" / 2:one\ntwo|z / 4:last|row";
        QTest::newRow("blank_lines_skipped") << "a\n\nb\n"
                                             << "1:a / 3:b";
        // Three empty fields, quoted or not, separated by two commas.
        QTest::newRow("empty_fields") << ",\"\",\n"
                                      << "1:||";
    }
    void csv_records()
    {
        QFETCH(QString, text);
        QFETCH(QString, records);
        QStringList problems;
        QStringList parsed;
        // ParseCsv reports problems through the list, and all of these inputs must parse without
        // any.
        for (const CsvRecord &record : ParseCsv(text, problems))
            parsed.append(QStringLiteral("%1:%2").arg(record.line).arg(record.fields.join(QLatin1Char('|'))));
        QVERIFY(problems.isEmpty());
        QCOMPARE(parsed.join(QStringLiteral(" / ")), records);
    }

    void good_rows_replace_and_add_category_files()
    {
        // Category 11 gets no rows from the CSV, so its file must stay byte for byte the same.
        const QByteArray unchanged = sources->read(QStringLiteral("questions/11-cases.json"));
        // The CSV starts with a UTF-8 byte order mark and mixes Chinese and English type names,
        // answer words and letters in either case, a quoted CRLF in an explanation, and NULL as a
        // picture. Its ids are out of order: 1001, 1003, 1002.
        const ToolRun run =
            import("\xEF\xBB\xBF" + Header + GoodRow +
                   "1003,1,道路通行规定,科目一,judge,\"行车中\"\"抢行\"\"可以节省时间，值得提倡。\",,,,,错,"
                   "\"抢行危害安全，\r\n应当文明礼让。\",,,\n"
                   "1002,1,道路通行规定,1,单选,遇到这种情况，应当怎样做？,停车,\"减速, "
                   "观察\",加速,鸣喇叭,b,,NULL,,\n"
                   "12001,12,安全行车,4,多选,下列哪些做法是安全的？,系安全带,开车打电话,保持车距,疲劳驾驶,"
                   "\"C, A\",,,a-demo,12\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        QCOMPARE(sources->read(QStringLiteral("questions/11-cases.json")), unchanged);
        // Category 12 had no file, so one is created. The answer "C, A" is stored as the sorted
        // letters AC, and empty fields such as the picture and the explanation are left out.
        QCOMPARE(QString::fromUtf8(sources->read(QStringLiteral("questions/12-imported.json"))),
                 QStringLiteral(R"({
  "sortID": 12,
  "sortName": "安全行车",
  "subject": 4,
  "questions": [
    {
      "id": 12001,
      "type": "multi",
      "title": "下列哪些做法是安全的？",
      "options": ["系安全带", "开车打电话", "保持车距", "疲劳驾驶"],
      "answer": "AC",
      "animation": "a-demo",
      "set": 12
    }
  ]
}
)"));
        // Category 1's file is replaced by the CSV's three rows. They are read back in id order
        // 1001, 1002, 1003, even though the CSV listed 1003 before 1002.
        SourceCategory replaced;
        QStringList problems;
        QVERIFY(ReadCategoryFile(sources->folder(), QStringLiteral("questions/01-rules.json"), replaced,
                                 problems));
        QVERIFY(problems.isEmpty());
        QCOMPARE(replaced.name, QStringLiteral("道路通行规定"));
        QCOMPARE(replaced.questions.size(), size_t(3));
        const SourceQuestion &first = replaced.questions[0];
        QCOMPARE(first.id, 1001);
        // The good row's answer word becomes A, and 错 on the judge row becomes B.
        QCOMPARE(first.answer, QStringLiteral("A"));
        QCOMPARE(first.picture, QStringLiteral("p-small.png"));
        QCOMPARE(first.set, 1);
        const SourceQuestion &single = replaced.questions[1];
        QCOMPARE(single.id, 1002);
        // The quoted comma stays part of option B.
        QCOMPARE(single.options.value(1), QStringLiteral("减速, 观察"));
        QCOMPARE(single.answer, QStringLiteral("B"));
        // NULL in the picture column means no picture, and an empty explanation stays a null
        // string rather than an empty one.
        QVERIFY(single.picture.isEmpty());
        QVERIFY(single.info.isNull());
        const SourceQuestion &judge = replaced.questions[2];
        QCOMPARE(judge.title, QStringLiteral("行车中\"抢行\"可以节省时间，值得提倡。"));
        QCOMPARE(judge.answer, QStringLiteral("B"));
        // The CRLF inside the quoted explanation is stored as a single line break.
        QCOMPARE(judge.info, QStringLiteral("抢行危害安全，\n应当文明礼让。"));

        // The imported sources must also build, so the import's output has to be valid input for
        // the build command.
        QTemporaryDir output;
        const ToolRun built = RunTool({QStringLiteral("build"), sources->folder(), output.path()});
        QVERIFY2(built.exitCode == 0, qPrintable(built.err));
    }

    // One bad row after a good one (on line 2): the reason names line 3 and no file changes.
    void a_bad_row_writes_nothing_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("unknown_type")
            << QByteArray("1003,1,道路通行规定,1,填空,题目甲。,,,,,A,,,,\n")
            << QStringList{"line 3: type \"填空\" is not 判断, 单选, 多选, judge, single or multi"};
        QTest::newRow("judge_answer_yes")
            << QByteArray("1003,1,道路通行规定,1,判断,题目甲。,,,,,是,,,,\n")
            << QStringList{"line 3: answer \"是\" does not fit a true/false question (A or B)"};
        QTest::newRow("judge_with_options")
            << QByteArray("1003,1,道路通行规定,1,判断,题目甲。,对,错,,,A,,,,\n")
            << QStringList{
                   "line 3: a true/false question takes no options; leave option_a to option_d empty"};
        QTest::newRow("single_answer_E")
            << QByteArray("1003,1,道路通行规定,1,单选,题目甲？,甲,乙,丙,丁,E,,,,\n")
            << QStringList{"line 3: answer \"E\" does not fit a single-choice question (one letter A-D)"};
        QTest::newRow("multi_one_letter")
            << QByteArray("1003,1,道路通行规定,1,多选,题目甲？,甲,乙,丙,丁,A,,,,\n")
            << QStringList{"line 3: answer \"A\" does not fit a multiple-choice question (two to four "
                           "letters A-D in that order)"};
        // "A,C,A" is reduced to its letters and sorted to AAC before the check, and the repeated A
        // then fails it.
        QTest::newRow("multi_letter_twice")
            << QByteArray("1003,1,道路通行规定,1,多选,题目甲？,甲,乙,丙,丁,\"A,C,A\",,,,\n")
            << QStringList{"line 3: answer \"AAC\" does not fit a multiple-choice question (two to four "
                           "letters A-D in that order)"};
        QTest::newRow("option_d_missing")
            << QByteArray("1003,1,道路通行规定,1,单选,题目甲？,甲,乙,丙,,A,,,,\n")
            << QStringList{"line 3: option D is empty"};
        // Ids of category 1 must lie in 1001-1999, so 2003 is outside.
        QTest::newRow("id_outside_category")
            << QByteArray("2003,1,道路通行规定,1,判断,题目甲。,,,,,A,,,,\n")
            << QStringList{"line 3: id outside its category's range 1001-1999"};
        QTest::newRow("id_not_a_number") << QByteArray("abc,1,道路通行规定,1,判断,题目甲。,,,,,A,,,,\n")
                                         << QStringList{"line 3: id \"abc\" is not a whole number"};
        QTest::newRow("subject_of_other_category")
            << QByteArray("1003,1,道路通行规定,4,判断,题目甲。,,,,,A,,,,\n")
            << QStringList{"line 3: subject 4 does not fit category 1, which is in Subject 1"};
        // Category ids run 1-9 for Subject 1 and 11-17 for Subject 4, so 10 belongs to neither.
        QTest::newRow("unknown_category")
            << QByteArray("10003,10,其他,1,判断,题目甲。,,,,,A,,,,\n")
            << QStringList{"line 3: category_id \"10\" is not a category (1-9 Subject 1, 11-17 Subject 4)"};
        // Set 11 is the first Subject 4 set, so a Subject 1 question cannot use it.
        QTest::newRow("set_of_other_subject")
            << QByteArray("1003,1,道路通行规定,1,判断,题目甲。,,,,,A,,,,11\n")
            << QStringList{"line 3: set 11 is Subject 4 set 1, but the question is in Subject 1"};
        // A picture name is looked up as an svg of the same base name under pictures/ in the
        // sources, so gone.png needs pictures/gone.svg.
        QTest::newRow("picture_without_svg")
            << QByteArray("1003,1,道路通行规定,1,判断,题目甲。,,,,,A,,gone.png,,\n")
            << QStringList{"line 3: picture gone.png: pictures/gone.svg is missing"};
        QTest::newRow("animation_without_pages")
            << QByteArray("1003,1,道路通行规定,1,判断,题目甲。,,,,,A,,,a-gone,\n")
            << QStringList{"line 3: animation a-gone: flash/a-gone.html is missing"};
        QTest::newRow("id_twice") << QByteArray("1001,1,道路通行规定,1,判断,题目甲。,,,,,A,,,,\n")
                                  << QStringList{"line 3: id 1001 is already on line 2"};
        QTest::newRow("title_twice")
            << QByteArray("1003,1,道路通行规定,1,判断,驾驶机动车在路口遇红灯应当停车等待。,,,,,A,,,,\n")
            << QStringList{"line 3: the same title as line 2"};
        // Titles are also compared with the categories the import keeps, here question 11002 of
        // questions/11-cases.json.
        QTest::newRow("title_of_a_category_kept")
            << QByteArray("1003,1,道路通行规定,1,判断,雾天行驶应当开启雾灯和危险报警闪光灯。,,,,,A,,,,\n")
            << QStringList{"line 3: the same title as question 11002 in questions/11-cases.json"};
        QTest::newRow("category_named_twice")
            << QByteArray("1003,1,通行规定,1,判断,题目甲。,,,,,A,,,,\n")
            << QStringList{"line 3: category 1 is named \"通行规定\" here but \"道路通行规定\" on line 2"};
        // A row's field count must equal the header's 15.
        QTest::newRow("too_few_fields") << QByteArray("1003,1,道路通行规定,1,判断\n")
                                        << QStringList{"line 3: 5 fields, the header has 15"};
        QTest::newRow("quote_inside_unquoted_field")
            << QByteArray("1003,1,道路通行规定,1,判断,他说\"好\",,,,,A,,,,\n")
            << QStringList{
                   "line 3: a quote inside unquoted field 6 (quote the field and write the quote twice)"};
        QTest::newRow("quote_not_closed") << QByteArray("1003,1,道路通行规定,1,判断,\"没有结束,,,,,A,,,,\n")
                                          << QStringList{"line 3: a quoted field is not closed"};
        QTest::newRow("lines_count_breaks_inside_fields")
            << QByteArray("1003,1,道路通行规定,1,判断,题目甲。,,,,,A,\"第一行\n第二行\",,,\n1004,1,"
                          "道路通行规定,1,判断,题目乙。,,,,,C,,,,\n")
            << QStringList{"line 5: answer \"C\" does not fit a true/false question (A or B)"};
        QTest::newRow("every_bad_row_reported")
            << QByteArray("1003,1,道路通行规定,1,单选,题目甲？,甲,乙,丙,丁,E,,,,\n1004,1,道路通行规定,1,判断,"
                          "题目乙。,,,,,A,,,,\n"
                          "1005,1,道路通行规定,1,判断,题目丙。,,,,,X,,,,\n")
            << QStringList{"line 3: answer \"E\" does not fit a single-choice question (one letter A-D)",
                           "line 5: answer \"X\" does not fit a true/false question (A or B)"};
    }
    void a_bad_row_writes_nothing()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, messages);
        // The last stderr line must end with the nothing-written verdict, the lines before it must
        // be exactly the reasons, and the folder must match its snapshot byte for byte.
        const QMap<QString, QByteArray> before = snapshot(sources->folder());
        const ToolRun run = import(Header + GoodRow + rows);
        QCOMPARE(run.exitCode, 1);
        QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(lines.last().endsWith(QStringLiteral("nothing written")));
        lines.removeLast();
        QCOMPARE(lines, messages);
        QCOMPARE(snapshot(sources->folder()), before);
    }

    void the_header_names_every_column_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("message");
        // The three rows are: set dropped, remark added, and no header at all. With no header the
        // good row is read as the header, so its first field 1001 is an unknown column.
        QTest::newRow("set_missing") << QByteArray(Header).replace(",set\n", "\n")
                                     << "line 1: column \"set\" is missing";
        QTest::newRow("unknown_column")
            << QByteArray(Header).replace("\n", ",remark\n") << "line 1: unknown column \"remark\"";
        QTest::newRow("no_header") << QByteArray() << "line 1: unknown column \"1001\"";
    }
    void the_header_names_every_column()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, message);
        const QMap<QString, QByteArray> before = snapshot(sources->folder());
        const ToolRun run = import(header + GoodRow);
        QCOMPARE(run.exitCode, 1);
        // Only one stderr line needs to match the message; other lines may appear around it.
        QVERIFY2(run.err.split(QLatin1Char('\n')).contains(message), qPrintable(run.err));
        QCOMPARE(snapshot(sources->folder()), before);
    }
};

QTEST_MAIN(TestBankImport)
#include "tst_bank_import.moc"
