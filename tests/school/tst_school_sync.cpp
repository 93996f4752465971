/*
 * Runs stations against a real school server and checks that every record of a named learner
 * arrives exactly once, and that it survives the server stopping, resends and refusals. Each
 * Station owns a temporary learner store and a SchoolLink that looks at the store's outbox every
 * 200 ms. Tests write answers and exams through the store, then wait for the outbox to empty and
 * count rows on the server. Other tests pull learners and records onto a second station and check
 * what the local store then holds. Every test is skipped when no server is available, and the
 * server is emptied before each one.
 */
#include "core/Query.h"
#include "history/LearnerProfiles.h"
#include "history/LearnerStore.h"
#include "history/ProgressData.h"
#include "school/RecordSender.h"
#include "school/SchoolLink.h"
#include "school/ServerConnection.h"
#include "support/FixtureBank.h"
#include "support/SchoolServer.h"

#include <QtTest>

namespace
{

// How long a test waits for records to reach the server: the link looks every 200 ms.
constexpr int ArriveMs = 20000;

// One station of the exam room: its own learner store and its link to the school server.
struct Station {
    // Each station gets its own folder, so stores never share a database file.
    QTemporaryDir folder;
    LearnerStore store;
    std::unique_ptr<SchoolLink> link;
    // Starts a day back and moves one second per answer, so answers keep a strict order and stay
    // in the past.
    QDateTime clock = QDateTime::currentDateTimeUtc().addDays(-1);

    Station(const SchoolServer &server, const QString &role, const QString &number)
    {
        // A store that cannot open aborts the whole run, since no test can go on without it.
        if (!store.open(folder.filePath(QStringLiteral("Learner.db"))))
            qFatal("%s", qPrintable(store.lastError()));
        StationSettings settings;
        settings.number = number;
        settings.server = server.settingsFor(role);
        // The link receives the store's database path rather than the store itself, with 200 ms
        // between looks.
        link = std::make_unique<SchoolLink>(store.connection().path(), settings, 200);
    }
    // Reads the column named n, which is why every query passed in aliases its value AS n.
    int count(const QString &sql)
    {
        Query query(&store.connection());
        query.setSql(sql);
        query.open();
        return query.asInteger(QStringLiteral("n"));
    }
    // Rows still in the outbox are records not yet confirmed by the server.
    int waiting() { return count(QStringLiteral("SELECT count(*) AS n FROM outbox")); }

    void answer(int subId, bool right, const QString &source = QStringLiteral("practice"),
                const QString &examId = {})
    {
        LearnerStore::Answer answer;
        answer.source = source;
        answer.subId = subId;
        answer.sortId = 1;
        answer.subject = 1;
        answer.licence = QStringLiteral("C1");
        answer.given = QStringLiteral("A");
        answer.right = right;
        answer.examId = examId;
        // A second apart, as a learner answers: the order of the answers decides the wrong-question book.
        answer.at = clock = clock.addSecs(1);
        store.recordAnswer(answer);
    }
    QString exam(int score)
    {
        LearnerStore::Exam exam;
        exam.id = LearnerStore::NewId();
        exam.endedAt = QDateTime::currentDateTimeUtc();
        exam.kind = 3;
        exam.licence = QStringLiteral("C1");
        exam.subject = 1;
        exam.score = score;
        exam.judged = true;
        exam.passed = score >= 90;
        exam.right = score;
        exam.wrong = 100 - score;
        exam.secondsUsed = 1500;
        exam.endedBy = QStringLiteral("hand-in");
        // For example, a score of 86 gives category 1 with 43 right and 3 wrong, and category 2
        // with 43 right and 11 wrong.
        exam.categories = {{1, score / 2, 3}, {2, score - score / 2, 100 - score - 3}};
        store.recordExam(exam);
        return exam.id;
    }
};

} // namespace

// Stations and the school server: every record of a named learner reaches the server once, whether the
// server was there all along or went away in the middle; a learner goes on at another station.
class TestSchoolSync : public QObject
{
    Q_OBJECT

    SchoolServer server;

  private slots:
    void init()
    {
        // Tests need a live server; without one they are skipped rather than failed.
        if (!server.available()) QSKIP(qPrintable(server.unavailableReason()));
        server.clear();
    }
    void cleanup()
    {
        // A test that stopped the server leaves it running for the next.
        if (server.available()) server.start();
    }

    void two_stations_writing_at_once_deliver_every_record_once()
    {
        Station first(server, QStringLiteral("station_a"), QStringLiteral("01"));
        Station second(server, QStringLiteral("station_b"), QStringLiteral("02"));
        // Each station chooses its own profile, so the server ends with two learners.
        first.store.setCurrentLearner(LearnerProfiles::Add(first.store, QStringLiteral("张三"), {}).id);
        second.store.setCurrentLearner(LearnerProfiles::Add(second.store, QStringLiteral("李四"), {}).id);
        // The unnamed learner's records stay on the PC.
        Station *stations[] = {&first, &second};
        for (int i = 0; i < 300; ++i) {
            // Each station writes 300 answers over subIds 1 to 40, with every third one wrong.
            for (Station *station : stations) station->answer(i % 40 + 1, i % 3 != 0);
            if (i % 100 == 99)
                for (Station *station : stations) station->exam(80 + i / 100);
            // Letting events run mid-loop makes the links send while the stores are still being
            // written.
            if (i % 50 == 0) QCoreApplication::processEvents(); // the links send while we write
        }
        first.store.setCurrentLearner(QString());
        // This answer belongs to nobody, so the server must still count 600 answers, not 601.
        first.answer(1, true);

        QTRY_COMPARE_WITH_TIMEOUT(first.waiting() + second.waiting(), 0, ArriveMs);
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.learners")), 2);
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.answers")), 600);
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.exams")), 6);
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.exam_categories")), 12);
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.answers WHERE station='02'")), 300);
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.answers a JOIN school.learners l"
                                             " ON l.id=a.learnerId WHERE l.name='张三' AND a.station='01'")),
                 300);
        // After delivery the link reports itself online over TLS.
        QCOMPARE(first.link->status().state, SchoolStatus::State::Online);
        QVERIFY(first.link->status().tls);
    }

    void the_server_stopped_in_the_middle_of_an_exam_gets_every_record_once_when_back()
    {
        Station station(server, QStringLiteral("station_a"), QStringLiteral("03"));
        station.store.setCurrentLearner(LearnerProfiles::Add(station.store, QStringLiteral("王五"), {}).id);
        const QString examId = LearnerStore::NewId();
        // Forty answers of one paper reach the server before it stops.
        for (int i = 1; i <= 40; ++i) station.answer(i, true, QStringLiteral("random"), examId);
        QTRY_COMPARE_WITH_TIMEOUT(station.waiting(), 0, ArriveMs);
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.answers")), 40);

        QVERIFY(server.stop());
        // The exam goes on: every answer and the hand-in are kept on the station.
        for (int i = 41; i <= 100; ++i) station.answer(i, i % 10 != 0, QStringLiteral("random"), examId);
        LearnerStore::Exam exam;
        exam.id = examId;
        exam.endedAt = QDateTime::currentDateTimeUtc();
        exam.kind = 3;
        exam.licence = QStringLiteral("C1");
        exam.subject = 1;
        exam.score = 94;
        exam.judged = exam.passed = true;
        exam.endedBy = QStringLiteral("hand-in");
        exam.categories = {{1, 50, 2}, {2, 44, 4}};
        QVERIFY(station.store.recordExam(exam));
        QTRY_COMPARE_WITH_TIMEOUT(station.link->status().state, SchoolStatus::State::Away, ArriveMs);
        // 61 waiting records are the 60 answers plus the handed-in exam.
        QTRY_COMPARE_WITH_TIMEOUT(station.link->status().waiting, 61, ArriveMs);
        QVERIFY2(station.link->status().text().contains(QStringLiteral("61 条记录先存在本机")),
                 qPrintable(station.link->status().text()));
        // The station's own store keeps all 100 answers regardless of the server.
        QCOMPARE(station.count(QStringLiteral("SELECT count(*) AS n FROM answers")), 100);

        QVERIFY(server.start());
        QTRY_COMPARE_WITH_TIMEOUT(station.waiting(), 0, ArriveMs);
        QTRY_COMPARE_WITH_TIMEOUT(station.link->status().state, SchoolStatus::State::Online, ArriveMs);
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.answers")), 100);
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.exams")), 1);
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.exam_categories")), 2);
        // All 100 answers point at the single exam id.
        QCOMPARE(server.count(QStringLiteral("SELECT count(DISTINCT examId) FROM school.answers")), 1);

        // A send whose confirmation was lost on the way (the records went, the outbox still lists them)
        // is sent again and still counts once.
        station.store.connection().executeScript(
            QStringLiteral("INSERT INTO outbox (kind, id) SELECT 'answer', id FROM answers;"
                           "INSERT INTO outbox (kind, id) SELECT 'exam', id FROM exams"));
        // `sendNow` skips the wait for the next 200 ms look.
        station.link->sendNow();
        QTRY_COMPARE_WITH_TIMEOUT(station.waiting(), 0, ArriveMs);
        // The resent rows arrive again, but the server still counts each id once.
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.answers")), 100);
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.exams")), 1);
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.exam_categories")), 2);
    }

    void a_learner_goes_on_at_another_station()
    {
        // The standard bank gives ProgressData a question bank to read exams against.
        std::unique_ptr<FixtureBank> bank = std::make_unique<FixtureBank>();
        bank->fillStandard();
        Connection bankConnection;
        QVERIFY(bankConnection.open(bank->databasePath()));

        Station first(server, QStringLiteral("station_a"), QStringLiteral("01"));
        const LearnerProfile zhao =
            LearnerProfiles::Add(first.store, QStringLiteral("赵六"), QStringLiteral("110105199001011234"));
        first.store.setCurrentLearner(zhao.id);
        // A score of 86 is below 90, so the paper is recorded as not passed.
        const QString examId = first.exam(86);
        first.answer(3, false, QStringLiteral("random"), examId); // marks question 3 in the book
        first.answer(4, false, QStringLiteral("random"), examId); // marked, then redone right twice
        first.answer(4, true, QStringLiteral("redo"));
        first.answer(4, true, QStringLiteral("redo"));
        first.answer(5, true);
        QTRY_COMPARE_WITH_TIMEOUT(first.waiting(), 0, ArriveMs);

        // A fresh store with no profiles, which is why exactly one learner is pulled.
        Station second(server, QStringLiteral("station_b"), QStringLiteral("02"));
        QSignalSpy learners(second.link.get(), &SchoolLink::learnersPulled);
        second.link->pullLearners();
        QVERIFY(learners.wait(ArriveMs));
        // `learnersPulled` reports how many learners came down.
        QCOMPARE(learners.first().first().toInt(), 1);
        const QList<LearnerProfile> list = LearnerProfiles::All(second.store);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().name, QStringLiteral("赵六"));
        QCOMPARE(list.first().idNumber, QStringLiteral("110105199001011234"));

        QSignalSpy records(second.link.get(), &SchoolLink::recordsPulled);
        second.store.setCurrentLearner(zhao.id);
        second.link->pullRecords(zhao.id);
        QVERIFY(records.wait(ArriveMs));
        QCOMPARE(records.first().at(1).toInt(), 6); // one exam and five answers
        const QList<Progress::ExamRow> exams =
            Progress::ProgressData(second.store.connection(), bankConnection, zhao.id)
                .exams(QStringLiteral("C1"), 1);
        QCOMPARE(exams.size(), 1);
        QCOMPARE(exams.first().score, 86);
        QCOMPARE(exams.first().passed, std::optional<bool>(false));
        // The exam's two category rows come along with it.
        QCOMPARE(second.count(QStringLiteral("SELECT count(*) AS n FROM exam_categories")), 2);
        // The book as it stands at the first station: 3 marked, 4 redone out of it.
        QCOMPARE(second.count(QStringLiteral("SELECT group_concat(subId) AS n FROM wrong_book")), 3);
        // What came from the server is not sent back.
        QCOMPARE(second.waiting(), 0);

        // Pulled again: nothing new.
        records.clear();
        second.link->pullRecords(zhao.id);
        QVERIFY(records.wait(ArriveMs));
        // A second pull of the same learner brings down no new records.
        QCOMPARE(records.first().at(1).toInt(), 0);

        // What the learner does here reaches the server under their name, from station 02.
        second.answer(7, true);
        QTRY_COMPARE_WITH_TIMEOUT(second.waiting(), 0, ArriveMs);
        // Only the new answer is sent from station 02; the pulled records were not re-queued.
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.answers WHERE station='02'")), 1);
        QCOMPARE(server.count(QStringLiteral("SELECT count(DISTINCT learnerId) FROM school.answers")), 1);
    }

    void a_learner_chosen_while_the_server_is_away_gets_their_records_when_it_is_back()
    {
        Station first(server, QStringLiteral("station_a"), QStringLiteral("01"));
        const LearnerProfile sun = LearnerProfiles::Add(first.store, QStringLiteral("孙八"), {});
        first.store.setCurrentLearner(sun.id);
        first.exam(95);
        QTRY_COMPARE_WITH_TIMEOUT(first.waiting(), 0, ArriveMs);

        QVERIFY(server.stop());
        Station second(server, QStringLiteral("station_b"), QStringLiteral("02"));
        // Keeps the profile with the same id, so the pull asks for the first station's learner.
        LearnerProfiles::Keep(second.store, sun); // on this station's list from an earlier sitting
        QSignalSpy records(second.link.get(), &SchoolLink::recordsPulled);
        second.link->pullRecords(sun.id);
        QVERIFY(records.wait(ArriveMs));
        // While the server is away the pull reports zero records and the store stays empty.
        QCOMPARE(records.takeFirst().at(1).toInt(), 0);
        QCOMPARE(second.count(QStringLiteral("SELECT count(*) AS n FROM exams")), 0);

        QVERIFY(server.start());
        // No second `pullRecords` call is made; the signal fires again once the server is back.
        QVERIFY(records.wait(ArriveMs));
        QCOMPARE(records.takeFirst().at(1).toInt(), 1);
        QCOMPARE(second.count(QStringLiteral("SELECT score AS n FROM exams")), 95);
    }

    void a_record_the_server_refuses_is_kept_and_the_rest_go()
    {
        Station station(server, QStringLiteral("station_a"), QStringLiteral("04"));
        station.store.setCurrentLearner(LearnerProfiles::Add(station.store, QStringLiteral("钱七"), {}).id);
        station.answer(1, true);
        station.answer(2, true, QStringLiteral("random"),
                       QStringLiteral("not-a-uuid")); // the server wants a UUID
        station.answer(3, true);
        // The link counts the refused record and goes on with the others.
        QTRY_COMPARE_WITH_TIMEOUT(station.link->status().refused, 1, ArriveMs);
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM school.answers")), 2);
        // The refused row stays in the outbox with the server's reason, which mentions the uuid.
        QCOMPARE(
            station.count(QStringLiteral("SELECT count(*) AS n FROM outbox WHERE refused LIKE '%uuid%'")), 1);
        QVERIFY2(station.link->status().text().contains(QStringLiteral("1 条记录被服务器拒收")),
                 qPrintable(station.link->status().text()));
    }
};

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSchoolSync)
#include "tst_school_sync.moc"
