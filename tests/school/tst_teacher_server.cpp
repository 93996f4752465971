/*
 * Tests the teacher's view as it reads the school server with the teacher login: the gate Tjsmm
 * keeps the password on the server, the list Tjsck shows the same figures that LocalRoster gives
 * for the same records, the drill-down copies one learner's records into the progress window
 * without writing them to the PC, and a server that goes away is reported while the list stays.
 * fillServer writes the fixture records through a station login, and configure writes School.ini
 * and starts ExamRoom on the learner store, so TrainerWindows::OpenTeacherGate finds the server.
 * init skips when no test server is reachable, empties it and starts the learner world; cleanup
 * undoes this only when a server was there.
 */
#include "core/Query.h"
#include "review/F_xxjl.h"
#include "school/ExamRoom.h"
#include "school/F_jsck.h"
#include "school/F_jsmm.h"
#include "school/LocalRoster.h"
#include "school/RosterFixture.h"
#include "school/RosterText.h"
#include "school/ServerConnection.h"
#include "school/ServerRoster.h"
#include "school/TeacherPassword.h"
#include "school/TeacherRoutes.h"
#include "support/LearnerWorld.h"
#include "support/SchoolServer.h"
#include "support/TestSupport.h"
#include "support/TrainerWindows.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>

using namespace Teacher;

// The teacher's view on the school server, read as the teacher role: the same figures as a learner store
// holding the same records, the password kept on the server, the drill-down and the CSV file.
class TestTeacherServer : public QObject, private LearnerWorld
{
    Q_OBJECT

    SchoolServer server;

    // A new ServerRoster with the teacher login on each call, so every check reads the server
    // again.
    std::unique_ptr<ServerRoster> teacherSource()
    {
        // The teacher login reads through the ServerRoster the gate is given below.
        return std::make_unique<ServerRoster>(server.settingsFor(QStringLiteral("teacher")));
    }
    // Writes the fixture records through a station login, as a station PC would send them.
    void fillServer()
    {
        ServerConnection station;
        QVERIFY2(station.open(server.settingsFor(QStringLiteral("station_a")), QStringLiteral("station 01")),
                 qPrintable(station.lastError()));
        RosterFixture::WriteTo(station);
    }
    // The gate on the server's password, answered with typed.
    Tjsck *openList(const QString &typed)
    {
        // The gate is given its own ServerRoster; it is shown modeless so the test can type into
        // it.
        auto *gate = new Tjsmm(teacherSource());
        Windows::ShowModeless(gate);
        QTest::keyClicks(gate->edtPassword, typed);
        // The second box is only visible when no password is stored yet, so the same call both
        // sets a first password and enters a stored one.
        if (gate->edtAgain->isVisible()) QTest::keyClicks(gate->edtAgain, typed);
        QTest::mouseClick(gate->btnOk, Qt::LeftButton);
        const QList<Tjsck *> shown = VisibleWindows<Tjsck>();
        // Returns the newest visible list window, or nullptr when the password did not open one.
        return shown.isEmpty() ? nullptr : shown.constLast();
    }
    // Turns a summary into strings so that QCOMPARE of two learners prints a readable difference;
    // each weak category becomes category:wrong/answered.
    static QStringList figures(const LearnerSummary &learner)
    {
        QStringList weakest;
        for (const CategoryShare &share : learner.weakest)
            weakest << QStringLiteral("%1:%2/%3").arg(share.sortId).arg(share.wrong).arg(share.answered());
        return {learner.id,
                learner.name,
                learner.idNumber,
                ScoresText(learner),
                PapersText(learner),
                weakest.join(QLatin1Char(' ')),
                learner.lastActivity.toString(Qt::ISODateWithMs),
                learner.licence};
    }

    // School.ini of this PC: the test server with the station's login and, if given, the teachers'.
    void configure(const QString &teacherUser, int port = 0)
    {
        const ServerSettings station = server.settingsFor(QStringLiteral("station_a"));
        QSettings ini(learnerFolder->filePath(QStringLiteral("School.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("server/host"), station.host);
        ini.setValue(QStringLiteral("server/port"), port ? port : station.port);
        ini.setValue(QStringLiteral("server/database"), station.database);
        ini.setValue(QStringLiteral("server/user"), station.user);
        ini.setValue(QStringLiteral("server/passfile"), station.passFile);
        // The teacher login is written only when given, so one test case can leave it out.
        if (!teacherUser.isEmpty()) ini.setValue(QStringLiteral("server/teacher_user"), teacherUser);
        ini.sync();
        // ExamRoom is started on the learner store and this ini file.
        ExamRoom::Instance().start(store.get(), ini.fileName(), 200);
    }

  private slots:
    void initTestCase() { RegisterTeacherRoutes(); }

    void init()
    {
        if (!server.available()) QSKIP(qPrintable(server.unavailableReason()));
        server.clear();
        // The learner world is started only after the server check, so a skipped test leaves
        // nothing to stop.
        QVERIFY(StartWorld());
    }
    void cleanup()
    {
        // Matches init, which skips before starting anything when no server is available.
        if (!server.available()) return;
        ExamRoom::Instance().stop();
        StopWorld();
    }

    void f9_reads_the_server_as_the_teachers_login_of_this_pc()
    {
        fillServer();
        configure(QStringLiteral("teacher"));
        Tjsmm *gate = TrainerWindows::OpenTeacherGate();
        QVERIFY(gate);
        // The server holds no teacher password yet, so the gate asks for a first one, typed twice.
        QVERIFY(gate->settingFirst());
        QTest::keyClicks(gate->edtPassword, QStringLiteral("jiaolian8"));
        QTest::keyClicks(gate->edtAgain, QStringLiteral("jiaolian8"));
        QTest::mouseClick(gate->btnOk, Qt::LeftButton);
        const QList<Tjsck *> shown = VisibleWindows<Tjsck>();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0]->lblSource->text().contains(QStringLiteral("学校服务器 127.0.0.1/drivetest")));
        // Four rows: the records from before profiles are not written to the server.
        QCOMPARE(shown[0]->tblLearners->rowCount(), 4);
        // The password set through the gate is now stored on the server.
        QVERIFY(!teacherSource()->passwordHash().isEmpty());
    }

    void f9_without_the_teachers_login_or_server_says_why_data()
    {
        QTest::addColumn<QString>("teacherUser");
        QTest::addColumn<bool>("serverAway");
        QTest::addColumn<QString>("said");
        // Without teacher_user in the ini, the message names that missing setting; with the server
        // away it says the teacher view cannot be opened because it cannot connect.
        QTest::newRow("a_station_without_teacher_login")
            << QString() << false << QStringLiteral("teacher_user");
        QTest::newRow("server_away") << QStringLiteral("teacher") << true
                                     << QStringLiteral("教师查看打不开：无法连接");
    }
    void f9_without_the_teachers_login_or_server_says_why()
    {
        QFETCH(QString, teacherUser);
        QFETCH(bool, serverAway);
        configure(teacherUser, serverAway ? 1 : 0);
        // OpenTeacherGate returns nullptr and shows exactly one message instead of a gate.
        QVERIFY(!TrainerWindows::OpenTeacherGate());
        QCOMPARE(messages->texts().size(), 1);
        QFETCH(QString, said);
        QVERIFY2(messages->texts()[0].contains(said), qPrintable(messages->texts()[0]));
        QVERIFY(VisibleWindows<Tjsck>().isEmpty());
    }

    void same_figures_as_a_store_with_the_same_records_data()
    {
        QTest::addColumn<int>("subject");
        QTest::newRow("subject_1") << 1;
        QTest::newRow("subject_4") << 4;
    }
    void same_figures_as_a_store_with_the_same_records()
    {
        QFETCH(int, subject);
        fillServer();
        // The store gets the same fixture records, so the two sources can be compared figure by
        // figure.
        RosterFixture::WriteTo(*store);
        QList<LearnerSummary> local = LocalRoster(*store).roster(subject);
        // The records from before profiles never leave their PC.
        local.removeIf([](const LearnerSummary &learner) { return learner.id.isEmpty(); });
        const QList<LearnerSummary> school = teacherSource()->roster(subject);
        QCOMPARE(school.size(), 4);
        // Rows are compared by index, so both sources must list learners in the same order.
        for (int n = 0; n < school.size(); ++n) QCOMPARE(figures(school[n]), figures(local[n]));
    }

    void password_is_kept_on_the_server_and_a_wrong_one_opens_nothing()
    {
        // Runs on an empty server: the gate's first use sets the password there.
        Tjsck *list = openList(QStringLiteral("jiaolian8"));
        QVERIFY(list);
        list->close();
        const QString stored = teacherSource()->passwordHash();
        QCOMPARE(TeacherPassword::Verify(QStringLiteral("jiaolian8"), stored), TeacherPassword::Check::Match);
        // Nothing of the password is written to the learner store on this PC.
        QCOMPARE(Teacher::LocalRoster(*store).passwordHash(), QString()); // nothing of it on the PC
        // A second first password is refused on the server as well.
        QVERIFY(
            !teacherSource()->setFirstPasswordHash(TeacherPassword::Hash(QStringLiteral("other12"), 1000)));

        messages->clear();
        // A wrong password opens no list and shows one message that the teacher password is not
        // correct.
        QVERIFY(!openList(QStringLiteral("jiaolian9")));
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("教师密码不正确。")});
        // The gate stays open for another try.
        QCOMPARE(VisibleWindows<Tjsmm>().size(), 1);
    }

    void list_drill_down_and_csv_from_the_server()
    {
        fillServer();
        Tjsck *list = openList(QStringLiteral("jiaolian8"));
        QVERIFY(list);
        QCOMPARE(list->tblLearners->rowCount(), 4);
        QVERIFY(list->lblSource->text().contains(QStringLiteral("学校服务器")));

        // 张三's own records, copied from the server for the progress window only.
        for (int row = 0; row < list->tblLearners->rowCount(); ++row)
            if (list->learnerAt(row)->id == RosterFixture::Zhang) list->tblLearners->selectRow(row);
        // Return on the selected row opens that learner's progress window.
        QTest::keyClick(list->tblLearners, Qt::Key_Return);
        const QList<Txxjl *> shown = VisibleWindows<Txxjl>();
        QCOMPARE(shown.size(), 1);
        // Seven exams read from the server: six papers and a fixed set in Subject 1, the newest
        // first with a score of 99 on day 7.
        QCOMPARE(shown[0]->exams().size(), 7);
        QCOMPARE(shown[0]->exams()[0].score, 99);
        QCOMPARE(shown[0]->exams()[0].endedAt, RosterFixture::Day(7));
        Query local(&store->connection());
        local.setSql(
            QStringLiteral("SELECT (SELECT count(*) FROM exams) + (SELECT count(*) FROM answers) AS n"));
        local.open();
        // The local exams and answers tables stay empty, so the drill-down kept the copied records
        // out of this PC's store.
        QCOMPARE(local.asInteger(QStringLiteral("n")), 0); // nothing of it written on this PC
        local.close();
        shown[0]->close();

        const QString path = learnerFolder->filePath(QStringLiteral("名单.csv"));
        QVERIFY(list->ExportTo(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The CSV from the server data has the same quoting as the one from a local store.
        QVERIFY(QString::fromUtf8(bytes).contains(
            QStringLiteral("\r\n\"王五, \"\"小五\"\"\",,,,,,,0,0,未考随机试卷,—,—,科目一\r\n")));
        QVERIFY(QString::fromUtf8(bytes).contains(
            QStringLiteral("\r\n张三,110101199001011234,94,96,91,95,92,5,6,")));
    }

    void server_away_is_said_and_the_list_stays_until_it_is_back()
    {
        fillServer();
        Tjsck *list = openList(QStringLiteral("jiaolian8"));
        QVERIFY(list);
        // The test server is stopped while the list is open.
        QVERIFY(server.stop());
        messages->clear();
        // Refresh fails and shows the first message.
        QTest::mouseClick(list->btnRefresh, Qt::LeftButton);
        // The other subject cannot be read either: the choice stays with the list shown.
        QTest::mouseClick(list->rdbKm4, Qt::LeftButton);
        // The server is started again before any check, so a failing comparison below cannot leave
        // it stopped.
        const bool started = server.start();
        QCOMPARE(messages->texts().size(), 2);
        // The failed switch to Subject 4 leaves the selected subject at 1, matching the rows still
        // shown.
        QCOMPARE(list->subject(), 1);
        QVERIFY2(messages->texts()[0].startsWith(QStringLiteral("学员名单没有读到：")),
                 qPrintable(messages->texts()[0]));
        QCOMPARE(list->tblLearners->rowCount(), 4); // the list as it was
        QVERIFY(started);

        // Connected again at the next reading.
        QTest::mouseClick(list->rdbKm4, Qt::LeftButton);
        QCOMPARE(messages->texts().size(), 2);
        QCOMPARE(list->subject(), 4);
        QCOMPARE(list->tblLearners->rowCount(), 4);
    }
};

DRIVETEST_TEST_MAIN(TestTeacherServer)
#include "tst_teacher_server.moc"
