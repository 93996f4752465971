#pragma once

#include "school/ServerSettings.h"

#include <QString>

// The private PostgreSQL server that tests/school/pg_server.sh runs for the school tests (a CTest
// fixture; its folder is in DRIVETEST_PG_DIR). A test asks available() first and skips with
// unavailableReason() when there is no server, so a machine without PostgreSQL says why.
class SchoolServer
{
  public:
    SchoolServer();
    bool available() const { return m_reason.isEmpty(); }
    const QString &unavailableReason() const { return m_reason; }

    // A login role of the fixture: "station_a", "station_b" (stations), "teacher", "admin".
    ServerSettings settingsFor(const QString &role) const;
    // Stops the server (a school's server switched off) and starts it again on the same port. False when
    // the script failed.
    bool stop() const;
    bool start() const;
    // Every learner record gone (as admin), so that each test starts on an empty school.
    void clear() const;
    // One number from the server, read as admin: "SELECT count(*) FROM school.answers".
    int count(const QString &sql) const;

  private:
    bool run(const QString &command) const;
    QString m_folder;
    QString m_reason;
    int m_port = 0;
};
