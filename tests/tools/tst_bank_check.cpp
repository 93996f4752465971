/*
 * Tests the tool's check command against a fixture bank that init rebuilds before every test. Each
 * test edits the database or the media folder, runs the tool as a separate process through
 * check(), and compares its output. Standard output starts with the breach lines, then a count
 * line or "No breaches.", then a summary; breachesOf separates out the first part. Exit code 0
 * means no breaches, while 1 means either breaches or a file that cannot be read as a bank. The
 * data-driven tests describe edits as short commands, so one test body can apply every row.
 */
#include "BankToolFixtures.h"

#include "core/StrEncDec.h"
#include "presentation/MediaFiles.h"
#include "support/FixtureBank.h"

#include <QDir>
#include <QtTest>

// A bank that keeps every rule: categories 1 (Subject 1) and 11 (Subject 4), full sets 1-26.
// Ids: set s of Subject 1 holds (s-1)*100 + 1-40 (true/false) and + 41-100 (single choice); set s of
// Subject 4 holds 1000 + (s-11)*50 + 1-20 (true/false), + 21-40 (single), + 41-50 (multiple choice).
// Question 1 shows upload/small.png (4000 bytes), 2 upload/large.jpg (4001 bytes), 3 the animation a-demo.
class TestBankCheck : public QObject
{
    Q_OBJECT

  private:
    // Recreated in init before each test and each data row, so edits made by one row never reach
    // the next. Its folder holds both the database and the media files.
    std::unique_ptr<FixtureBank> bank;

    // Pictures are real ones padded to size bytes, anything else is size bytes of text.
    void writeFile(const QString &relative, qsizetype size)
    {
        // Paths are relative to the bank folder. Only names under upload/ become decodable
        // pictures, which the checker inspects; flash pages only need to exist.
        const QString path = QDir(bank->folder()).filePath(relative);
        if (relative.startsWith(QStringLiteral("upload/")))
            QVERIFY(MediaFiles::writePicture(path, {40, 30}, size));
        else
            QVERIFY(MediaFiles::writeBytes(path, QByteArray(size, 'x')));
    }

    // Adds one fixed set by walking typesAndCounts in order and giving consecutive ids from
    // firstId. For example, set 11 with {{1,20},{2,20},{3,10}} gets ids 1001-1020 as type 1,
    // 1021-1040 as type 2 and 1041-1050 as type 3.
    void addSet(int set, int firstId, int sortId, int examType,
                const QList<std::pair<int, int>> &typesAndCounts)
    {
        int id = firstId;
        for (const auto &[type, count] : typesAndCounts)
            for (int i = 0; i < count; ++i, ++id) {
                // Each title carries its own id, so no two titles match and a duplicate-title
                // breach appears only where a row copies one. The answers fit each type: B for
                // true/false, D for single choice and ACD for multiple choice.
                FixtureBank::Question q{id,
                                        sortId,
                                        type,
                                        QStringLiteral("第%1题：按规定行驶。").arg(id),
                                        type == 1   ? QStringLiteral("B")
                                        : type == 2 ? QStringLiteral("D")
                                                    : QStringLiteral("ACD"),
                                        examType};
                // Only choice questions get options. The empty_option row relies on question 41
                // having all four filled in.
                if (type != 1) q.optA = q.optB = q.optC = q.optD = QStringLiteral("选项");
                // sybz holds the set number 1-26, which the set counts and the
                // set_number_out_of_range row are measured by.
                q.sybz = set;
                // Only questions 1-3 carry media, so the summary counts 2 pictures and 1
                // animation.
                if (id == 1) q.subpic = QStringLiteral("small.png");
                if (id == 2) q.subpic = QStringLiteral("large.jpg");
                if (id == 3) q.dhlj = QStringLiteral("a-demo");
                bank->addQuestion(q);
            }
    }

    // The check's breach lines (everything before its count line).
    static QStringList breachesOf(const ToolRun &run)
    {
        // Collects output lines until the count line or "No breaches.", whichever comes first. On
        // a clean run the first line is "No breaches.", so the list is empty and compares equal to
        // an empty expectation.
        QStringList lines;
        for (const QString &line : run.out.split(QLatin1Char('\n'))) {
            if (line.endsWith(QStringLiteral("breach(es).")) || line == QStringLiteral("No breaches.")) break;
            lines.append(line);
        }
        return lines;
    }

    // Runs the check command on the fixture database as a separate process and returns its exit
    // code and output.
    ToolRun check() { return RunTool({QStringLiteral("check"), bank->databasePath()}); }

  private slots:
    void init()
    {
        // BEGIN and COMMIT wrap the many inserts in a single transaction. The media files are
        // written only after the commit.
        bank = std::make_unique<FixtureBank>();
        bank->execute(QStringLiteral("BEGIN"));
        bank->addCategory(1, QStringLiteral("通行规定"));
        bank->addCategory(11, QStringLiteral("安全常识"));
        // Every licence gets the same two ratio rows. Subject 1 draws 40 true/false and 60
        // single-choice questions from category 1 (40 + 60 + 0 = 100). Exam type 3 draws 20 + 20 +
        // 10 = 50 from category 11. The ratio_sum rows each break exactly one of these sums.
        for (const QString &lic : {QStringLiteral("C1"), QStringLiteral("A2"), QStringLiteral("A1")}) {
            bank->addRatio(lic, 1, 1, 40, 60, 0);
            bank->addRatio(lic, 3, 11, 20, 20, 10);
        }
        // Sets 1-10 are Subject 1 with 100 questions each (ids 1-1000). Sets 11-26 are Subject 4
        // with 50 each (ids 1001-1800). Together they give the 1800 questions the summary expects.
        for (int set = 1; set <= 10; ++set) addSet(set, (set - 1) * 100 + 1, 1, 1, {{1, 40}, {2, 60}});
        for (int set = 11; set <= 26; ++set)
            addSet(set, 1000 + (set - 11) * 50 + 1, 11, 2, {{1, 20}, {2, 20}, {3, 10}});
        bank->execute(QStringLiteral("COMMIT"));
        // small.png sits at exactly 4000 bytes and large.jpg one byte over, so the two fall on
        // either side of the size line the summary reports.
        writeFile(QStringLiteral("upload/small.png"), 4000);
        writeFile(QStringLiteral("upload/large.jpg"), 4001);
        // Animation a-demo is shown as a page pair, a-demo.html and a-demox.html. The
        // missing_card_animation_page row removes the second page.
        writeFile(QStringLiteral("flash/a-demo.html"), 10);
        writeFile(QStringLiteral("flash/a-demox.html"), 10);
    }

    void a_bank_that_keeps_every_rule_passes_with_a_summary()
    {
        const ToolRun run = check();
        QVERIFY2(run.exitCode == 0, qPrintable(run.out));
        // The clean verdict comes first, before any summary line.
        QVERIFY(run.out.startsWith(QStringLiteral("No breaches.\n")));
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        QVERIFY(lines.contains(QStringLiteral("Questions: 1800 (Subject 1: 1000, Subject 4: 800)")));
        // Category rows list the id, then the true/false, single, multiple and total counts, then
        // the name. Ten sets of 40 and 60 give 400 and 600; sixteen sets of 20, 20 and 10 give
        // 320, 320 and 160.
        QVERIFY(lines.contains(QStringLiteral("       1    400     600      0   1000  通行规定")));
        QVERIFY(lines.contains(QStringLiteral("      11    320     320    160    800  安全常识")));
        QVERIFY(lines.contains(QStringLiteral("Fixed sets: 26 of 26 hold questions")));
        // Set 12 is the second Subject 4 set, so its Subject 4 number is 12 - 10 = 2.
        QVERIFY(lines.contains(QStringLiteral("  set 12  Subject 4 set 2    50 of 50")));
        // 4000 bytes counts as at or under the line, so small.png shows at natural size while
        // large.jpg, at 4001 bytes, is stretched.
        QVERIFY(lines.contains(
            QStringLiteral("Pictures: 2 questions show 2 files: 1 at or under 4000 bytes (natural size), "
                           "1 above (stretched), 0 missing")));
        QVERIFY(lines.contains(QStringLiteral("Animations: 1 questions show 1 page pairs")));
    }

    void each_breach_is_reported_data()
    {
        // Each change is either an SQL statement run on the database or a file command handled by
        // each_breach_is_reported: remove FILE, picture FILE WxH with an optional byte count,
        // write FILE TEXT, or link FILE TARGET.
        QTest::addColumn<QStringList>("changes"); // SQL statements, "remove FILE" or "picture FILE WxH"
        QTest::addColumn<QStringList>("breaches");
        const TitleKey &key = BuildTitleKey();
        QByteArray invalidUtf8; // 0xFF 0xFE can start no UTF-8 sequence
        // Each byte is XORed with the matching key byte and the result is written as hex. A title
        // decipher that XORs with the same key then gets 0xFF 0xFE back. The hex itself is valid,
        // unlike in the 4G41 row; only the deciphered bytes fail as UTF-8.
        invalidUtf8.append(char(0xFF ^ key[0])).append(char(0xFE ^ key[1]));
        const QString notUtf8 = QString::fromLatin1(invalidUtf8.toHex());

        // pdt goes from 40 to 39, so A2's Subject 1 rows add up to 39 + 60 = 99.
        QTest::newRow("ratio_sum_subject_1")
            << QStringList{"UPDATE ratio SET pdt=39 WHERE licId='A2' AND examType=1"}
            << QStringList{"ratio: A2 Subject 1 rows add up to 99 questions, not 100"};
        // dxt goes from 10 to 11, so A1's exam type 3 rows add up to 20 + 20 + 11 = 51.
        QTest::newRow("ratio_sum_subject_4")
            << QStringList{"UPDATE ratio SET dxt=11 WHERE licId='A1' AND examType=3"}
            << QStringList{"ratio: A1 Subject 4 rows add up to 51 questions, not 50"};
        // Category 2 exists but holds no questions. C1 moves one true/false draw from category 1
        // to category 2, which keeps its sum at 39 + 60 + 1 = 100, so only the shortage is
        // reported.
        QTest::newRow("short_category")
            << QStringList{"INSERT INTO sort VALUES (2, '交通信号')",
                           "UPDATE ratio SET pdt=39 WHERE licId='C1' AND examType=1",
                           "INSERT INTO ratio VALUES ('C1', 1, 2, 1, 0, 0)"}
            << QStringList{"category 2: 0 true/false questions, but ratio C1 Subject 1 asks for 1"};
        // Question 41 is the first single-choice question of set 1, and question 1041 is the first
        // multiple-choice question of set 11. Question 1 is true/false, where lower-case a is
        // rejected.
        QTest::newRow("single_answer_E")
            << QStringList{"UPDATE subject SET answer='E' WHERE subId=41"}
            << QStringList{
                   "question 41: answer \"E\" does not fit a single-choice question (one letter A-D)"};
        QTest::newRow("multi_answer_of_one_letter")
            << QStringList{"UPDATE subject SET answer='C' WHERE subId=1041"}
            << QStringList{"question 1041: answer \"C\" does not fit a multiple-choice question (two to four "
                           "letters A-D in that order)"};
        QTest::newRow("judge_answer_lower_case")
            << QStringList{"UPDATE subject SET answer='a' WHERE subId=1"}
            << QStringList{"question 1: answer \"a\" does not fit a true/false question (A or B)"};
        QTest::newRow("empty_option") << QStringList{"UPDATE subject SET OptC=NULL WHERE subId=41"}
                                      << QStringList{"question 41: option C is empty"};
        // 4G41 is not hexadecimal, so it cannot even be deciphered. Both title rows expect the
        // same breach.
        QTest::newRow("title_not_hexadecimal")
            << QStringList{"UPDATE subject SET subTitle='4G41' WHERE subId=2"}
            << QStringList{"question 2: the title does not decipher to UTF-8 text"};
        QTest::newRow("title_not_utf8")
            << QStringList{QStringLiteral("UPDATE subject SET subTitle='%1' WHERE subId=2").arg(notUtf8)}
            << QStringList{"question 2: the title does not decipher to UTF-8 text"};
        QTest::newRow("title_empty") << QStringList{"UPDATE subject SET subTitle='' WHERE subId=3"}
                                     << QStringList{"question 3: the title is empty"};
        // Question 1001 takes question 1's title. The breach names the later id and points back to
        // the earlier one.
        QTest::newRow("duplicate_title") << QStringList{"UPDATE subject SET subTitle=(SELECT subTitle FROM "
                                                        "subject WHERE subId=1) WHERE subId=1001"}
                                         << QStringList{"question 1001: the same title as question 1"};
        QTest::newRow("missing_picture") << QStringList{"remove upload/small.png"}
                                         << QStringList{"question 1: picture upload/small.png is missing"};
        // A plain 654 x 409 PNG stays under 4000 bytes, so the card would draw it unscaled and
        // overflow its 320 x 200 area. A picture of exactly 320 x 200 passes.
        QTest::newRow("picture_beyond_the_card_in_few_bytes")
            << QStringList{"picture upload/small.png 654x409"}
            << QStringList{
                   "question 1: picture upload/small.png is 654 x 409 in no more than 4000 bytes: the "
                   "card draws it at that natural size, beyond its 320 x 200 picture area"};
        QTest::newRow("picture_of_the_card_size_in_few_bytes")
            << QStringList{"picture upload/small.png 320x200"} << QStringList{};
        QTest::newRow("missing_card_animation_page")
            << QStringList{"remove flash/a-demox.html"}
            << QStringList{"question 3: animation page flash/a-demox.html is missing"};
        // The text replaces the picture's bytes. The reason after the colon is the image reader's
        // own message.
        QTest::newRow("picture_that_cannot_be_decoded")
            << QStringList{"write upload/small.png not a picture at all"}
            << QStringList{
                   "question 1: picture upload/small.png cannot be decoded: Unsupported image format"};
        // A width of 4097 is one past the 4096 limit. The next row shows that 4096 itself passes,
        // even when padded to 5000 bytes and so stretched.
        QTest::newRow("picture_wider_than_shown")
            << QStringList{"picture upload/small.png 4097x20"}
            << QStringList{
                   "question 1: picture upload/small.png is too large to show: 4097 x 20 pixels, at most "
                   "4096 x 4096"};
        QTest::newRow("picture_at_the_largest_size_shown")
            << QStringList{"picture upload/small.png 4096x20 5000"} << QStringList{};
        // A symbolic link to a file outside the bank folder counts as missing, while a link to
        // another file inside upload/ is accepted.
        QTest::newRow("picture_linked_from_outside")
            << QStringList{"picture outside.png 40x30", "link upload/small.png ../outside.png"}
            << QStringList{"question 1: picture upload/small.png is missing"};
        QTest::newRow("picture_linked_inside")
            << QStringList{"picture upload/other.png 40x30", "link upload/small.png other.png"}
            << QStringList{};
        QTest::newRow("animation_page_linked_from_outside")
            << QStringList{"write outside.html <p>", "link flash/a-demox.html ../outside.html"}
            << QStringList{"question 3: animation page flash/a-demox.html is missing"};
        // Only upper-case NULL or a blank name means no file. Lower-case null is taken as a real
        // file name under upload/.
        QTest::newRow("name_null_in_lower_case_is_a_file_name")
            << QStringList{"UPDATE subject SET subpic='null' WHERE subId=1"}
            << QStringList{"question 1: picture upload/null is missing"};
        QTest::newRow("NULL_and_blank_name_no_file")
            << QStringList{"UPDATE subject SET subpic='NULL' WHERE subId=1",
                           "UPDATE subject SET dhlj=' ' WHERE subId=3"}
            << QStringList{};
        // Moving question 5 to Subject 4 breaks two rules at once: its category's ratio subject
        // and its set's subject. Both are reported, in that order.
        QTest::newRow("wrong_examType")
            << QStringList{"UPDATE subject SET examType=2 WHERE subId=5"}
            << QStringList{
                   "question 5: examType 2 is Subject 4, but the ratio draws category 1 for Subject 1",
                   "question 5: in set 1 (Subject 1 set 1), but the question is Subject 4"};
        // examType 3 is a ratio-table value, not a question one. Only this single breach is
        // expected for question 1005.
        QTest::newRow("examType_of_the_ratio_table")
            << QStringList{"UPDATE subject SET examType=3 WHERE subId=1005"}
            << QStringList{"question 1005: examType 3 is not 1 (Subject 1) or 2 (Subject 4)"};
        QTest::newRow("category_not_in_sort")
            << QStringList{"UPDATE subject SET sortid=5 WHERE subId=7"}
            << QStringList{"question 7: category 5 is not in the sort table"};
        // Deleting the last question of set 1 leaves 99. Moving all of set 26 to set 0 empties it,
        // which reads as missing rather than partial, and set 0 itself raises no breach.
        QTest::newRow("partial_set") << QStringList{"DELETE FROM subject WHERE subId=100"}
                                     << QStringList{"set 1 (Subject 1 set 1): partial, 99 of 100 questions"};
        QTest::newRow("missing_set") << QStringList{"UPDATE subject SET sybz=0 WHERE sybz=26"}
                                     << QStringList{"set 26 (Subject 4 set 16): missing, 0 of 50 questions"};
        // Question 1050, the last of set 11, moves to set 27, which does not exist. This flags the
        // question and also leaves set 11 one short.
        QTest::newRow("set_number_out_of_range")
            << QStringList{"UPDATE subject SET sybz=27 WHERE subId=1050"}
            << QStringList{"question 1050: set 27 does not exist (1-26)",
                           "set 11 (Subject 4 set 1): partial, 49 of 50 questions"};
    }
    void each_breach_is_reported()
    {
        QFETCH(QStringList, changes);
        QFETCH(QStringList, breaches);
        const QDir folder(bank->folder());
        for (const QString &change : changes) {
            const QStringList words = change.split(QLatin1Char(' '));
            // Commands are split on single spaces, so file names and sizes must contain none. Only
            // write joins the remaining words back into its text.
            if (words[0] == QLatin1String("remove")) {
                QVERIFY(QFile::remove(folder.filePath(words[1])));
            } else if (words[0] == QLatin1String("picture")) { // a plain PNG, a few hundred bytes
                // A plain white PNG makes a small file. An optional fourth word pads it to that
                // byte count with resize, which moves it above the 4000-byte line while the
                // checker still reads its dimensions.
                const QStringList size = words[2].split(QLatin1Char('x'));
                QImage plain(size[0].toInt(), size[1].toInt(), QImage::Format_RGB32);
                plain.fill(Qt::white);
                QVERIFY(plain.save(folder.filePath(words[1])));
                if (words.size() > 3) { // padded to that many bytes: a picture the card stretches
                    QFile file(folder.filePath(words[1]));
                    QVERIFY(file.resize(words[3].toLongLong()));
                }
            } else if (words[0] == QLatin1String("write")) { // write FILE TEXT...
                // Removing the fixture's file first lets write replace it, and lets link create
                // its symbolic link on a name that already exists, which QFile::link would
                // otherwise refuse.
                QFile::remove(folder.filePath(words[1]));
                QVERIFY(MediaFiles::writeBytes(folder.filePath(words[1]),
                                               words.mid(2).join(QLatin1Char(' ')).toUtf8()));
            } else if (words[0] == QLatin1String("link")) { // link FILE TARGET (relative to FILE's folder)
                QFile::remove(folder.filePath(words[1]));
                QVERIFY(QFile::link(words[2], folder.filePath(words[1])));
            } else {
                // Anything else is SQL, run directly on the bank.
                bank->execute(change);
            }
        }
        const ToolRun run = check();
        // The breach lines must match exactly and in order. The exit code follows from whether any
        // breach is expected, and the summary is printed either way.
        QCOMPARE(breachesOf(run), breaches);
        QCOMPARE(run.exitCode, breaches.isEmpty() ? 0 : 1);
        QVERIFY(run.out.contains(QStringLiteral("Questions: "))); // the summary follows the breaches
    }

    // The trainer refuses a file without every table and column it uses; a check that passed it would
    // promise a bank the trainer cannot open.
    void a_bank_without_the_trainer_tables_fails_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("missing");
        // Both missing tables are named in one reason, joined by a comma.
        QTest::newRow("no_notes_and_Exercise") << QStringList{"DROP TABLE notes", "DROP TABLE Exercise"}
                                               << QStringLiteral("no table notes, table Exercise");
        // SQLite refuses to drop a column that an index uses, so both indexes on errorSign are
        // dropped first.
        QTest::newRow("no_errorSign")
            << QStringList{"DROP INDEX subject_exam_error", "DROP INDEX subject_error",
                           "ALTER TABLE subject DROP COLUMN errorSign"}
            << QStringLiteral("no column subject.errorSign");
    }
    void a_bank_without_the_trainer_tables_fails()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, missing);
        for (const QString &change : changes) bank->execute(change);
        const ToolRun run = check();
        QCOMPARE(run.exitCode, 1);
        // The reason goes to standard error as one line: the database path, then the list of what
        // is missing.
        QCOMPARE(run.err, bank->databasePath() + QStringLiteral(": not a question bank: ") + missing +
                              QLatin1Char('\n'));
    }

    void a_file_that_is_no_bank_fails()
    {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("Exam.db"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("SQLite format? no.");
        file.close();
        // A file that is not SQLite and a path that does not exist both give exit code 1. Only the
        // cannot-be-opened prefix is compared, so the rest of the message may differ.
        for (const QString &target : {path, QDir(folder.path()).filePath(QStringLiteral("absent.db"))}) {
            const ToolRun run = RunTool({QStringLiteral("check"), target});
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.startsWith(target + QStringLiteral(": cannot be opened")), qPrintable(run.err));
        }
    }
};

QTEST_MAIN(TestBankCheck)
#include "tst_bank_check.moc"
