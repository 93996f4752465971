/*
 * Tests the teacher's roster as read from a learner store with several profiles: the per-learner
 * figures of LocalRoster for one subject, the texts RosterText makes of them, the CSV that
 * RosterCsv and Csv::Field write, and TeacherPassword's salted hash with its checks. init gives
 * every test a new temporary folder and store filled by RosterFixture, so the named learners have
 * the same records each time. The last test points ServerDriver at a plugin folder that does not
 * exist and checks that the password check and ServerConnection both say what is missing.
 */
#include "core/Csv.h"
#include "core/Errors.h"
#include "school/LocalRoster.h"
#include "school/RosterFixture.h"
#include "school/RosterText.h"
#include "school/ServerConnection.h"
#include "school/ServerDriver.h"
#include "school/ServerSettings.h"
#include "school/TeacherPassword.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Teacher;

// The teacher's list read from a learner store (one PC with several profiles), its words, its CSV file,
// and the teacher password's hash.
class TestTeacherRoster : public QObject
{
    Q_OBJECT

  private:
    // Owns the temporary folder that holds the store's file; it is replaced in init, which deletes
    // the previous folder.
    std::unique_ptr<QTemporaryDir> dir;
    // The learner store under test, opened on a file inside dir.
    std::unique_ptr<LearnerStore> store;

    // Returns a pointer into list, so the result is only valid while that list lives; nullptr when
    // no learner has the id.
    static const LearnerSummary *find(const QList<LearnerSummary> &list, const QString &id)
    {
        for (const LearnerSummary &learner : list)
            if (learner.id == id) return &learner;
        return nullptr;
    }
    // Category names keyed by category number, passed to WeakestText and RosterCsv so that the
    // weakest categories appear by name.
    static QHash<int, QString> names()
    {
        return {{1, QStringLiteral("道路交通信号")},
                {2, QStringLiteral("安全行车常识")},
                {3, QStringLiteral("文明驾驶")}};
    }

  private slots:
    // Uses the plugins of this build, so the tests do not pick up plugins installed elsewhere.
    void initTestCase() { UseThisBuildsPlugins(); }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        store = std::make_unique<LearnerStore>();
        QVERIFY2(store->open(dir->filePath(QStringLiteral("Learner.db"))), qPrintable(store->lastError()));
        // RosterFixture fills the store with the same learners and records every time, so the
        // expected figures below stay fixed.
        RosterFixture::WriteTo(*store);
    }

    void figures_per_learner_data()
    {
        QTest::addColumn<int>("subject");
        QTest::addColumn<QString>("learner");
        QTest::addColumn<QList<int>>("scores");
        QTest::addColumn<int>("passed");
        QTest::addColumn<int>("sat");
        QTest::addColumn<QString>("weakest");
        // A lastDay of -1 stands for a learner with no activity and is compared against a null
        // QDateTime.
        QTest::addColumn<int>("lastDay"); // -1: never active
        QTest::addColumn<QString>("readiness");
        QTest::addColumn<QString>("licence");

        // Five newest of six papers; the fixed set and the Subject 4 paper are no Subject 1 paper. Weakest:
        // exam tallies and practice answers added up; the exam's own answers (category 4) not counted
        // twice; category 5 has too few answers to be called weak.
        QTest::newRow("papers_practice_and_tallies")
            << 1 << RosterFixture::Zhang << QList<int>{94, 96, 91, 95, 92} << 5 << 6
            << QStringLiteral("安全行车常识 75%；文明驾驶 50%；道路交通信号 47%") << 8
            << QStringLiteral("可以预约") << QStringLiteral("C1");
        // In Subject 4 the same learner has one paper with 50: nothing passed out of one sat, and
        // fewer than five papers for a readiness judgement.
        QTest::newRow("other_subject")
            << 4 << RosterFixture::Zhang << QList<int>{50} << 0 << 1 << QStringLiteral("—") << 8
            << QStringLiteral("不满 5 次") << QStringLiteral("C1");
        // The practice answer after his paper is his last activity.
        QTest::newRow("activity_from_answers")
            << 4 << RosterFixture::Li << QList<int>{95} << 1 << 1 << QStringLiteral("—") << 10
            << QStringLiteral("不满 5 次") << QStringLiteral("A2");
        // A learner without a paper in the subject has no scores, no licence and the readiness
        // text for a learner who has sat no random paper, yet his last activity still comes from
        // his records in other subjects.
        QTest::newRow("no_paper_in_subject")
            << 1 << RosterFixture::Li << QList<int>{} << 0 << 0 << QStringLiteral("—") << 10
            << QStringLiteral("未考随机试卷") << QString();
        // A profile with no records has no activity at all, so lastActivity stays null.
        QTest::newRow("profile_without_records")
            << 1 << RosterFixture::Wang << QList<int>{} << 0 << 0 << QStringLiteral("—") << -1
            << QStringLiteral("未考随机试卷") << QString();
        // The records written before profiles existed form one entry with an empty id and are
        // counted like a learner.
        QTest::newRow("before_profiles") << 1 << QString() << QList<int>{60} << 0 << 1 << QStringLiteral("—")
                                         << 3 << QStringLiteral("不满 5 次") << QStringLiteral("C1");
    }
    void figures_per_learner()
    {
        QFETCH(int, subject);
        QFETCH(QString, learner);
        LocalRoster source(*store);
        const QList<LearnerSummary> list = source.roster(subject);
        // Five entries: four profiles and the single entry for records from before profiles.
        QCOMPARE(list.size(), 5); // four profiles and the records from before profiles
        const LearnerSummary *found = find(list, learner);
        QVERIFY(found);
        QTEST(found->lastScores, "scores");
        QTEST(found->papersPassed, "passed");
        QTEST(found->papersSat, "sat");
        QTEST(WeakestText(*found, names()), "weakest");
        QTEST(ReadinessText(*found), "readiness");
        QTEST(found->licence, "licence");
        QFETCH(int, lastDay);
        // Day(n) is the fixture's timestamp for day n; a lastDay below zero is turned into a null
        // QDateTime.
        QCOMPARE(found->lastActivity, lastDay < 0 ? QDateTime() : RosterFixture::Day(lastDay));
    }

    void texts_name_the_learner()
    {
        const QList<LearnerSummary> list = LocalRoster(*store).roster(1);
        // The id number is added in full-width brackets when one is stored and left out when there
        // is none.
        QCOMPARE(LearnerText(*find(list, RosterFixture::Zhang)),
                 QStringLiteral("张三（110101199001011234）"));
        QCOMPARE(LearnerText(*find(list, RosterFixture::Li)), QStringLiteral("李四"));
        // The entry with an empty id gets its own label instead of a name.
        QCOMPARE(LearnerText(*find(list, QString())), QStringLiteral("（未选学员时的记录）"));
        // Scores are joined by two spaces, newest order kept as in lastScores.
        QCOMPARE(ScoresText(*find(list, RosterFixture::Zhang)), QStringLiteral("94  96  91  95  92"));
        // PapersText writes passed and sat as "5 / 6".
        QCOMPARE(PapersText(*find(list, RosterFixture::Zhang)), QStringLiteral("5 / 6"));
        QCOMPARE(ActivityText(*find(list, RosterFixture::Wang)), QStringLiteral("—"));
    }

    void csv_is_quoted_guarded_and_opens_in_a_spreadsheet()
    {
        const QList<LearnerSummary> list = LocalRoster(*store).roster(1);
        const QByteArray csv = RosterCsv(list, 1, names());
        // The UTF-8 byte order mark at the start lets a spreadsheet read the Chinese text as
        // UTF-8.
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        // mid(3) drops the three byte order mark bytes before the text is split at CRLF line ends.
        const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
        // The file ends with CRLF, so splitting leaves one empty string after the five learner
        // lines.
        QCOMPARE(lines.size(), 1 + 5 + 1); // header, five learners, the empty rest after the last CRLF
        QVERIFY(lines.last().isEmpty());
        QVERIFY(lines[0].startsWith(QStringLiteral("学员,身份证号,最近第1次成绩,")));
        // The line is expected in full: name, id number, five scores, passed, sat, readiness,
        // weakest categories, last activity as ActivityText writes it, and the subject name.
        QVERIFY(lines.contains(QStringLiteral("张三,110101199001011234,94,96,91,95,92,5,6,可以预约,"
                                              "安全行车常识 75%；文明驾驶 50%；道路交通信号 47%,%1,科目一")
                                   .arg(ActivityText(*find(list, RosterFixture::Zhang)))));
        // A comma and quotes in a name: one quoted field with its quotes doubled.
        QVERIFY(lines.contains(QStringLiteral("\"王五, \"\"小五\"\"\",,,,,,,0,0,未考随机试卷,—,—,科目一")));
        // What a learner typed never runs as a spreadsheet formula.
        QVERIFY(lines.contains(QStringLiteral("'=1+2,'@7,,,,,,0,0,未考随机试卷,—,—,科目一")));
    }

    // A field is quoted when it holds a comma, a quote, a line feed or a carriage return, with any
    // quote inside doubled; an empty text stays an empty field, not "".
    void csv_fields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "张三"
                               << "张三";
        QTest::newRow("comma") << "a,b"
                               << "\"a,b\"";
        QTest::newRow("quote") << "say \"hi\""
                               << "\"say \"\"hi\"\"\"";
        QTest::newRow("line_break") << "a\nb"
                                    << "\"a\nb\"";
        QTest::newRow("carriage_return") << "a\rb"
                                         << "\"a\rb\"";
        QTest::newRow("empty") << ""
                               << "";
    }
    void csv_fields()
    {
        QFETCH(QString, text);
        QTEST(Csv::Field(text), "field");
    }

    void password_hash_checks_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("check");
        // 1000 rounds keep the test fast; Verify reads the round count from the stored text, so it
        // checks this hash too.
        const QString hash = TeacherPassword::Hash(QStringLiteral("教练密码123"), 1000);
        // The hash is '$'-separated with four parts; the rows below build broken hashes by
        // changing one part at a time.
        const QStringList parts = hash.split(QLatin1Char('$'));
        using C = TeacherPassword::Check;
        QTest::newRow("right") << hash << QStringLiteral("教练密码123") << int(C::Match);
        QTest::newRow("wrong") << hash << QStringLiteral("教练密码124") << int(C::Mismatch);
        // An empty typed password is a mismatch, not an unreadable hash.
        QTest::newRow("empty") << hash << QString() << int(C::Mismatch);
        QTest::newRow("not_a_hash") << QStringLiteral("教练密码123") << QStringLiteral("教练密码123")
                                    << int(C::Unreadable);
        // Check has three results: Match, Mismatch, and Unreadable for a stored text that cannot
        // be taken as a hash at all.
        QTest::newRow("other_scheme") << QStringList{"md5", parts[1], parts[2], parts[3]}.join('$')
                                      << QStringLiteral("教练密码123") << int(C::Unreadable);
        // A round count of 1 is refused as unreadable rather than checked with too few rounds.
        QTest::newRow("too_few_rounds") << QStringList{parts[0], "1", parts[2], parts[3]}.join('$')
                                        << QStringLiteral("教练密码123") << int(C::Unreadable);
        // Only the first 20 characters of the last part are kept, and the shortened key makes the
        // hash unreadable.
        QTest::newRow("key_cut_short")
            << QStringList{parts[0], parts[1], parts[2], parts[3].left(20)}.join('$')
            << QStringLiteral("教练密码123") << int(C::Unreadable);
    }
    void password_hash_checks()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(int, check);
        QCOMPARE(int(TeacherPassword::Verify(typed, stored)), check);
    }

    void password_is_salted_slow_and_kept_once()
    {
        const QString first = TeacherPassword::Hash(QStringLiteral("secret1"));
        const QString second = TeacherPassword::Hash(QStringLiteral("secret1"));
        // Hashing the same password twice gives two different texts, since each hash has its own
        // salt.
        QVERIFY(first != second); // a salt of its own each time
        QVERIFY(!first.contains(QStringLiteral("secret1")));
        // The first two parts are the scheme and the round count, so Verify knows how many rounds
        // to redo.
        QCOMPARE(first.section(QLatin1Char('$'), 0, 1),
                 QStringLiteral("pbkdf2-sha256$%1").arg(TeacherPassword::Iterations));
        // The default round count must be at least 600000.
        QVERIFY(TeacherPassword::Iterations >= 600000);

        LocalRoster source(*store);
        // A new store has no teacher password, and passwordHash returns an empty string.
        QCOMPARE(source.passwordHash(), QString());
        QVERIFY(source.setFirstPasswordHash(first));
        // setFirstPasswordHash writes only when no hash is stored yet and returns false otherwise,
        // so the first password cannot be overwritten this way.
        QVERIFY(!source.setFirstPasswordHash(second)); // the first one set stays
        QCOMPARE(source.passwordHash(), first);
        QCOMPARE(TeacherPassword::Verify(QStringLiteral("secret1"), source.passwordHash()),
                 TeacherPassword::Check::Match);
    }

    void without_the_server_plugin_passwords_and_connections_say_what_is_missing()
    {
        // The hash is made before the plugin path is changed below.
        const QString stored = TeacherPassword::Hash(QStringLiteral("secret1"), 1000);
        // The folder named here does not exist, so the server plugin cannot be found.
        ServerDriver::SetPluginPathForTests(dir->filePath(QStringLiteral("no-server-plugin")));
        // The scope guard restores the default path however the test ends, even when a QVERIFY
        // returns early.
        const auto restore = qScopeGuard([] { ServerDriver::SetPluginPathForTests(QString()); });
        const QString missing = QStringLiteral("缺少学校服务器的连接模块");
        try {
            // Without the plugin, Verify throws an AppError rather than returning a Check value.
            TeacherPassword::Verify(QStringLiteral("secret1"), stored);
            QFAIL("a password was checked without the crypto");
        } catch (const AppError &error) {
            QVERIFY2(error.message().startsWith(missing), qPrintable(error.message()));
        }
        // Settings built by hand with no password file; open must fail on the missing module
        // before anything else.
        ServerSettings settings;
        settings.host = QStringLiteral("localhost");
        settings.database = QStringLiteral("drivetest");
        settings.user = QStringLiteral("station");
        ServerConnection connection;
        QVERIFY(!connection.open(settings, QStringLiteral("test")));
        QVERIFY2(connection.lastError().startsWith(missing), qPrintable(connection.lastError()));
        // A failed open leaves the connection closed.
        QVERIFY(!connection.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestTeacherRoster)
#include "tst_teacher_roster.moc"
