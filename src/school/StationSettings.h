#pragma once

#include "ServerSettings.h"

#include <QString>

// A station's own settings, in "School.ini" beside the learner store (a school copies one file to every
// station and changes the number):
//
//   [station]
//   number=07
//   [server]
//   host=school-server.lan
//   port=5432
//   database=drivetest
//   user=station
//   sslmode=prefer
//   passfile=/etc/drivetest/pgpass
//   sslcert=... sslkey=... sslrootcert=...
//   teacher_user=teacher          (the teachers' PC only: the login the teacher's view reads with)
//
// Without a [server] host the station keeps everything on its own store, as a single trainer does.
struct StationSettings {
    QString number = QStringLiteral("01"); // two digits, "01" to "99"
    ServerSettings server;
    // The login role in drivetest_teacher that the teacher's view connects as; empty on a station.
    QString teacherUser;
    // Why the server settings are not used (a password written into the file); empty when they are.
    QString serverProblem;

    static QString DefaultPath(const QString &learnerStorePath);
    // A missing file gives the defaults; a bad station number falls back to "01".
    static StationSettings Load(const QString &path);
    // Raises FileError when the file cannot be written.
    void save(const QString &path) const;

    // "07" for 7 or "07"; empty when text is no station number from 1 to 99.
    static QString NormalisedNumber(const QString &text);
    // "第07号考台", as the exam window shows it.
    QString stationCaption() const;
};
