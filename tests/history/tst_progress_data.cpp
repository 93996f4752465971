/*
 * Checks what the progress window reads: exams read back for one licence group and subject,
 * per-category mastery from each question's latest answer measured against the question bank, the
 * readiness verdict over recent papers, and the CSV export. Each test gets a fresh learner
 * database in a temporary folder and a fixture bank with its own connection, both built in init.
 * The exam and answer helpers advance one shared simulated clock, so every record is newer than
 * the one before it. The newest-first and latest-answer checks depend on that ordering.
 */
#include "history/LearnerStore.h"
#include "history/ProgressData.h"
#include "support/FixtureBank.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Progress;

// What the progress window reads: exams of one licence group and subject, mastery per category against
// the bank, the readiness rule and the CSV export.
class TestProgressData : public QObject
{
    Q_OBJECT

  private:
    // Members are destroyed in reverse order of declaration, so the bank connection closes before
    // the bank, and the store closes before the folder holding Learner.db.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<LearnerStore> store;
    std::unique_ptr<FixtureBank> bank;
    std::unique_ptr<Connection> bankConnection;
    // Simulated time. It is reset in init and pushed forward by the helpers so recorded times
    // strictly increase.
    QDateTime clock;

    // Builds an exam one hour after the previous record. Kinds 2 and 4 are Subject 4 and the
    // others Subject 1. Only kinds 3 and up are judged. Right answers are halved for Subject 4,
    // and wrong is what remains after 3 unanswered: score 85 gives 12 wrong.
    LearnerStore::Exam exam(int kind, const QString &licence, int score, int setNo = 0)
    {
        LearnerStore::Exam e;
        e.id = LearnerStore::NewId();
        clock = clock.addSecs(3600);
        e.endedAt = clock;
        e.kind = kind;
        e.licence = licence;
        e.subject = (kind == 2 || kind == 4) ? 4 : 1;
        e.setNo = setNo;
        e.score = score;
        e.judged = kind >= 3;
        e.passed = score >= 90;
        e.right = e.subject == 4 ? score / 2 : score;
        e.wrong = 100 - score - 3;
        e.unanswered = 3;
        e.secondsUsed = 1234;
        e.endedBy = QStringLiteral("hand-in");
        return e;
    }
    // Records a practice answer for C1 ten seconds after the previous record, giving A when right
    // and B when wrong, so a later call for the same question becomes its latest answer.
    void answer(int subId, int sortId, bool right, int subject = 1)
    {
        LearnerStore::Answer a;
        a.source = QStringLiteral("practice");
        a.subId = subId;
        a.sortId = sortId;
        a.subject = subject;
        a.licence = QStringLiteral("C1");
        a.given = right ? QStringLiteral("A") : QStringLiteral("B");
        a.right = right;
        clock = clock.addSecs(10);
        a.at = clock;
        store->recordAnswer(a);
    }
    // Sets passed only for judged kinds (3 and up). Lower kinds leave it unset, as a fixed set has
    // no pass verdict.
    static ExamRow paper(int score, int kind = 3)
    {
        ExamRow row;
        row.kind = kind;
        row.score = score;
        if (kind >= 3) row.passed = score >= PassScore;
        return row;
    }

  private slots:
    // Runs before every test function, so no exam or answer leaks from one test into the next.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        store = std::make_unique<LearnerStore>();
        QVERIFY2(store->open(dir->filePath(QStringLiteral("Learner.db"))), qPrintable(store->lastError()));
        bank = std::make_unique<FixtureBank>();
        bank->fillStandard();
        bankConnection = std::make_unique<Connection>();
        QVERIFY(bankConnection->open(bank->databasePath()));
        clock = QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);
    }

    void readiness_data()
    {
        // For example, -95 becomes a kind-1 paper scoring 95, which the readiness rule must skip.
        QTest::addColumn<QList<int>>("scores"); // newest first; negative: a fixed set of that score
        QTest::addColumn<int>("verdict");
        QTest::addColumn<int>("papers");
        QTest::addColumn<int>("average");
        QTest::addColumn<int>("passed");
        using V = Readiness::Verdict;
        QTest::newRow("no_exams") << QList<int>{} << int(V::NoPapers) << 0 << 0 << 0;
        QTest::newRow("fixed_sets_only") << QList<int>{-100, -95} << int(V::NoPapers) << 0 << 0 << 0;
        QTest::newRow("three_papers") << QList<int>{95, 96, 97} << int(V::TooFew) << 3 << 96 << 3;
        QTest::newRow("five_passed_average_92")
            << QList<int>{92, 92, 92, 92, 92} << int(V::Ready) << 5 << 92 << 5;
        QTest::newRow("five_passed_average_91")
            << QList<int>{90, 90, 92, 92, 91} << int(V::Close) << 5 << 91 << 5;
        // 91 + 4×92 = 459, and 459/5 = 91.8 is shown as 92, yet the expected verdict stays Close,
        // whereas an exact 92 in the row above is Ready.
        QTest::newRow("rounding_does_not_make_ready")
            << QList<int>{91, 92, 92, 92, 92} << int(V::Close) << 5 << 92 << 5;
        // 489/5 = 97.8 shows as 98, but one paper under 90 keeps the verdict at Close.
        QTest::newRow("one_failed_high_average")
            << QList<int>{100, 100, 100, 100, 89} << int(V::Close) << 5 << 98 << 4;
        QTest::newRow("two_failed") << QList<int>{100, 100, 100, 89, 88} << int(V::NotReady) << 5 << 95 << 3;
        QTest::newRow("four_passed_low_average")
            << QList<int>{90, 90, 90, 90, 60} << int(V::NotReady) << 5 << 84 << 4;
        // Only the five newest papers count, so the two scores of 10 at the end never lower the
        // average.
        QTest::newRow("only_latest_five_count")
            << QList<int>{95, 95, 95, 95, 95, 10, 10} << int(V::Ready) << 5 << 95 << 5;
        QTest::newRow("fixed_sets_between_are_skipped")
            << QList<int>{95, -20, 95, 95, -30, 95, 95} << int(V::Ready) << 5 << 95 << 5;
    }
    void readiness()
    {
        QFETCH(QList<int>, scores);
        QFETCH(int, verdict);
        QFETCH(int, papers);
        QFETCH(int, average);
        QFETCH(int, passed);
        QList<ExamRow> exams;
        // Negative entries turn into unjudged fixed-set papers. All others are judged random
        // papers.
        for (int score : scores) exams << (score < 0 ? paper(-score, 1) : paper(score));
        const Readiness r = JudgeReadiness(exams);
        QCOMPARE(int(r.verdict), verdict);
        QCOMPARE(r.papers, papers);
        QCOMPARE(r.average, average);
        QCOMPARE(r.passed, passed);
        // The summary sentence is only checked when there were papers to summarise.
        if (r.papers > 0)
            QVERIFY(r.sentence().startsWith(QStringLiteral("最近 %1 次模拟考试：平均 %2 分，%3 次合格")
                                                .arg(r.papers)
                                                .arg(r.average)
                                                .arg(r.passed)));
    }

    void readiness_sentences_differ_by_verdict()
    {
        QSet<QString> endings;
        // The five lists cover no papers, too few, all passed at 95, all passed at 90 and all
        // failed.
        for (const QList<int> &scores : {QList<int>{}, QList<int>{95}, QList<int>{95, 95, 95, 95, 95},
                                         QList<int>{90, 90, 90, 90, 90}, QList<int>{50, 50, 50, 50, 50}}) {
            QList<ExamRow> exams;
            for (int s : scores) exams << paper(s);
            const QString sentence = JudgeReadiness(exams).sentence();
            // With section index -2 the text keeps the last two pieces split on "。", which is the
            // final sentence when the text ends in "。". Five distinct endings mean each verdict
            // has its own wording.
            endings.insert(sentence.section(QStringLiteral("。"), -2));
        }
        QCOMPARE(endings.size(), 5);
    }

    void exams_of_one_group_and_subject_newest_first()
    {
        // Five exams are recorded. The A2 one and the kind-4 (Subject 4) one must not appear in
        // the C1 Subject 1 list.
        QVERIFY(store->recordExam(exam(3, QStringLiteral("C1"), 85)));
        // A kind-1 fixed set, number 4. The helper still marks it passed, but it is unjudged.
        QVERIFY(store->recordExam(exam(1, QStringLiteral("C1"), 97, 4)));
        QVERIFY(store->recordExam(exam(3, QStringLiteral("A2"), 99)));
        QVERIFY(store->recordExam(exam(4, QStringLiteral("C1"), 92)));
        LearnerStore::Exam last = exam(3, QStringLiteral("C1"), 93);
        last.endedBy = QStringLiteral("time-out");
        QVERIFY(store->recordExam(last));

        // Expected newest first: 93, then the fixed set, then 85.
        const QList<ExamRow> rows =
            ProgressData(store->connection(), *bankConnection, QString()).exams(QStringLiteral("C1"), 1);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].score, 93);
        QCOMPARE(rows[0].endedBy, QStringLiteral("time-out"));
        QCOMPARE(rows[0].endedAt, last.endedAt);
        QCOMPARE(rows[0].passed, std::optional<bool>(true));
        QCOMPARE(rows[1].kind, 1);
        QCOMPARE(rows[1].setNo, 4);
        QCOMPARE(rows[1].passed, std::optional<bool>()); // a fixed set has no verdict
        QCOMPARE(rows[2].score, 85);
        QCOMPARE(rows[2].passed, std::optional<bool>(false));
        QCOMPARE(rows[2].unanswered, 3);
        QCOMPARE(rows[2].secondsUsed, 1234);
        QCOMPARE(ProgressData(store->connection(), *bankConnection, QString())
                     .exams(QStringLiteral("A1"), 1)
                     .size(),
                 0);
    }

    // Mastery uses each question's latest answer and the category the bank gives it now, ranks
    // weakest accuracy first, and leaves out categories a C1 paper does not draw on.
    void mastery_counts_latest_answers_against_the_bank()
    {
        // Category 1 (subIds 1-8): 1 right then wrong, 2 wrong then right, 3 right -> 2 of 3 right.
        answer(1, 1, true);
        answer(2, 1, false);
        answer(3, 1, true);
        answer(1, 1, false);
        answer(2, 1, true);
        // Category 2 (9-14): 9 right.
        answer(9, 2, true);
        // Category 3 (15-18) is not in a C1 paper; a removed question is skipped.
        answer(15, 3, false);
        answer(9999, 1, false);
        // A question the bank now files under category 2 counts there, whatever was recorded.
        answer(10, 1, false);
        // Subject 4 answers stay out of Subject 1.
        answer(19, 11, false, 4);

        const QList<CategoryMastery> list =
            ProgressData(store->connection(), *bankConnection, QString()).mastery(QStringLiteral("C1"), 1);
        // Category 2 is seen 2 times (9 right, 10 wrong) out of 6 in the bank, giving 50%.
        // Category 1 has 2 of 3 right, and 66.7 rounds to 67.
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].sortId, 2); // 1 of 2 right: weaker than 2 of 3
        QCOMPARE(list[0].inBank, 6);
        QCOMPARE(list[0].seen, 2);
        QCOMPARE(list[0].latestRight, 1);
        QCOMPARE(list[0].accuracy(), 50);
        QCOMPARE(list[1].sortId, 1);
        QCOMPARE(list[1].name, QStringLiteral("道路通行规定"));
        QCOMPARE(list[1].inBank, 8);
        QCOMPARE(list[1].seen, 3);
        QCOMPARE(list[1].latestRight, 2);
        QCOMPARE(list[1].accuracy(), 67);

        // A2 papers also draw category 3, whose single wrong answer puts it first at 0%.
        const QList<CategoryMastery> goods =
            ProgressData(store->connection(), *bankConnection, QString()).mastery(QStringLiteral("A2"), 1);
        QCOMPARE(goods.size(), 3);
        QCOMPARE(goods[0].sortId, 3); // 0 of 1 right comes first
    }

    // Only question 11 is answered. Category 2 comes first, then the unpractised 1 and 3 in bank
    // order, each with an accuracy of 0.
    void mastery_puts_categories_never_practised_last_in_bank_order()
    {
        answer(11, 2, true);
        const QList<CategoryMastery> list =
            ProgressData(store->connection(), *bankConnection, QString()).mastery(QStringLiteral("A2"), 1);
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].sortId, 2);
        QCOMPARE(list[1].sortId, 1);
        QCOMPARE(list[2].sortId, 3);
        QVERIFY(!list[1].practised());
        QCOMPARE(list[1].accuracy(), 0);
    }

    // The CSV starts with a UTF-8 byte order mark and ends each line with CRLF.
    void csv_opens_in_a_spreadsheet()
    {
        ExamRow row = paper(92);
        row.endedAt = QDateTime(QDate(2026, 12, 3), QTime(1, 2, 3), Qt::UTC);
        row.right = 92;
        row.wrong = 5;
        row.unanswered = 3;
        row.secondsUsed = 65;
        row.endedBy = QStringLiteral("time-out");
        ExamRow set = paper(80, 2);
        set.setNo = 3;
        set.endedAt = row.endedAt.addDays(-1);
        set.endedBy = QStringLiteral("hand-in");
        // The subject argument 4 sets the 科目 column for every row.
        const QByteArray csv = ExamsCsv({row, set}, QStringLiteral("C1"), 4);

        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4); // header, two rows, and the empty text after the last line end
        QCOMPARE(lines[0], QStringLiteral("日期,科目,车型,类型,得分,合格,答对,答错,未答,用时,结束方式"));
        QCOMPARE(lines[1],
                 DateText(row.endedAt) + QStringLiteral(",科目四,C1,随机试卷,92,合格,92,5,3,1:05,时间到"));
        QCOMPARE(lines[2],
                 DateText(set.endedAt) + QStringLiteral(",科目四,C1,固定套题 第3套,80,—,0,0,0,0:00,交卷"));
        QVERIFY(lines[3].isEmpty());
    }

    void csv_quotes_what_would_split_a_field()
    {
        ExamRow row = paper(90);
        row.endedBy = QStringLiteral("hand-in, \"late\"");
        // mid(3) drops the byte order mark.
        const QString text = QString::fromUtf8(ExamsCsv({row}, QStringLiteral("A1"), 1).mid(3));
        // A field holding a comma is wrapped in quotes, with each inner quote doubled as in
        // standard CSV.
        QVERIFY(text.contains(QStringLiteral(",\"hand-in, \"\"late\"\"\"\r\n")));
    }
};

// No widgets are needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestProgressData)
#include "tst_progress_data.moc"
