#pragma once

#include <QString>

// Where a station finds the school server. Kept in "School.ini" beside the learner's store, never in the
// bank. There is no password here: libpq reads it from a password file (pgpass format, owner-only) or the
// school uses TLS client certificates.
struct ServerSettings {
    QString host; // empty: no school server, the station keeps everything on its own store
    int port = 5432;
    QString database = QStringLiteral("drivetest");
    QString user;
    QString sslMode = QStringLiteral("prefer"); // TLS whenever the server offers it
    QString passFile;                           // empty: libpq's own default (~/.pgpass, PGPASSFILE)
    QString sslCert;
    QString sslKey;
    QString sslRootCert;
    int connectTimeoutSeconds = 3; // a station never waits longer than this for a server that is away

    bool configured() const { return !host.isEmpty(); }

    // Why the password file must not be used, in words for the status line; empty when it may (or when
    // there is none). A file others can read is refused: whoever reads it can write any learner's records.
    QString passFileProblem() const;
    // The password file libpq would read: passFile, else PGPASSFILE, else ~/.pgpass.
    QString effectivePassFile() const;
};
