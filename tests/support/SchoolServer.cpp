/*
 * Locates the PostgreSQL test server through the folder named in DRIVETEST_PG_DIR, and records why
 * it cannot be used when it is absent. Connection settings, start and stop through the fixture
 * script, and admin queries all rely on that folder and the port read from it.
 */
#include "SchoolServer.h"

#include "TestSupport.h"
#include "school/ServerConnection.h"

#include <QDir>
#include <QFile>
#include <QProcess>

SchoolServer::SchoolServer() : m_folder(qEnvironmentVariable("DRIVETEST_PG_DIR"))
{
    UseThisBuildsPlugins();
    // The checks run in order: no folder, then an "unavailable" file whose text becomes the
    // reason, then a port file that must hold a positive number. The first failure sets m_reason,
    // and available() turns false.
    if (m_folder.isEmpty()) {
        m_reason = QStringLiteral("no test server: run the school tests through ctest, which starts one");
        return;
    }
    QFile unavailable(QDir(m_folder).filePath(QStringLiteral("unavailable")));
    if (unavailable.open(QIODevice::ReadOnly)) {
        m_reason = QStringLiteral("no test server: ") + QString::fromUtf8(unavailable.readAll()).trimmed();
        return;
    }
    QFile port(QDir(m_folder).filePath(QStringLiteral("port")));
    // toInt gives 0 for text that is not a number, so a garbled port file gets the same reason as
    // a missing one.
    if (!port.open(QIODevice::ReadOnly) || (m_port = port.readAll().trimmed().toInt()) <= 0)
        m_reason = QStringLiteral("no test server: %1 holds no port").arg(m_folder);
}

ServerSettings SchoolServer::settingsFor(const QString &role) const
{
    ServerSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = m_port;
    settings.database = QStringLiteral("drivetest");
    settings.user = role;
    settings.passFile = QDir(m_folder).filePath(QStringLiteral("pgpass"));
    settings.connectTimeoutSeconds = 2;
    return settings;
}

bool SchoolServer::run(const QString &command) const
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral(DRIVETEST_PG_SCRIPT), {command, m_folder});
    // Success needs the script to finish within 60 seconds, exit normally and return 0. A timeout
    // counts as failure.
    return script.waitForFinished(60000) && script.exitStatus() == QProcess::NormalExit &&
           script.exitCode() == 0;
}

bool SchoolServer::stop() const { return run(QStringLiteral("stop")); }

bool SchoolServer::start() const { return run(QStringLiteral("start")); }

void SchoolServer::clear() const
{
    ServerConnection admin;
    // A failed admin login aborts the whole test run with the connection's error.
    if (!admin.open(settingsFor(QStringLiteral("admin")), QStringLiteral("test")))
        qFatal("test server: %s", qPrintable(admin.lastError()));
    admin.execute(
        QStringLiteral("TRUNCATE school.exam_categories, school.exams, school.answers, school.learners,"
                       " school.teacher_password"));
}

int SchoolServer::count(const QString &sql) const
{
    ServerConnection admin;
    if (!admin.open(settingsFor(QStringLiteral("admin")), QStringLiteral("test")))
        qFatal("test server: %s", qPrintable(admin.lastError()));
    // The value is read from column "count" of row 0, so the query must produce a column by that
    // name, as a bare count(*) does.
    return admin.execute(sql).integer(0, "count");
}
