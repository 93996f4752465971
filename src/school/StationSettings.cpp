/*
 * Reads and writes a station's School.ini through QSettings in INI format. Load starts from the
 * struct's defaults and overrides only what the file holds, normalising the station number and
 * clamping the timeout. A password key is not read; its presence is recorded as serverProblem.
 * save writes the [server] group only when a host is set, then syncs and raises FileError when
 * QSettings reports a failure.
 */
#include "StationSettings.h"

#include "core/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

QString StationSettings::DefaultPath(const QString &learnerStorePath)
{
    // The ini sits in the store file's directory, e.g. /data/learner.db gives /data/School.ini.
    return QFileInfo(learnerStorePath).dir().filePath(QStringLiteral("School.ini"));
}

QString StationSettings::NormalisedNumber(const QString &text)
{
    bool ok = false;
    // toInt fails on anything but a plain integer after trimming, so "7a" or "" give empty; "7"
    // and "07" both become "07" by zero-padding to width 2.
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > 99) return {};
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString StationSettings::stationCaption() const { return QStringLiteral("第%1号考台").arg(number); }

StationSettings StationSettings::Load(const QString &path)
{
    StationSettings settings;
    if (!QFileInfo::exists(path)) return settings;
    QSettings file(path, QSettings::IniFormat);
    const QString number = NormalisedNumber(file.value(QStringLiteral("station/number")).toString());
    if (!number.isEmpty()) settings.number = number;

    ServerSettings &server = settings.server;
    file.beginGroup(QStringLiteral("server"));
    server.host = file.value(QStringLiteral("host")).toString().trimmed();
    // Each lookup passes the current default, so a missing key keeps it; a non-numeric port reads
    // as 0 from toInt.
    server.port = file.value(QStringLiteral("port"), server.port).toInt();
    server.database = file.value(QStringLiteral("database"), server.database).toString();
    server.user = file.value(QStringLiteral("user")).toString();
    server.sslMode = file.value(QStringLiteral("sslmode"), server.sslMode).toString();
    server.passFile = file.value(QStringLiteral("passfile")).toString();
    server.sslCert = file.value(QStringLiteral("sslcert")).toString();
    server.sslKey = file.value(QStringLiteral("sslkey")).toString();
    server.sslRootCert = file.value(QStringLiteral("sslrootcert")).toString();
    settings.teacherUser = file.value(QStringLiteral("teacher_user")).toString().trimmed();
    // Clamped to 2..30 seconds: connect_timeout=1 becomes 2, 120 becomes 30, and a non-number
    // reads 0 and becomes 2.
    server.connectTimeoutSeconds =
        qBound(2, file.value(QStringLiteral("connect_timeout"), server.connectTimeoutSeconds).toInt(), 30);
    // The password belongs in an owner-only password file, never in a settings file anyone may copy.
    if (file.contains(QStringLiteral("password")))
        settings.serverProblem =
            QStringLiteral("%1 中写有服务器密码，已拒绝使用；请删去它，改用密码文件（passfile）")
                .arg(QDir::toNativeSeparators(path));
    file.endGroup();
    return settings;
}

void StationSettings::save(const QString &path) const
{
    QSettings file(path, QSettings::IniFormat);
    file.setValue(QStringLiteral("station/number"), number);
    // Without a host no server keys are written, so a station on its own store saves just its
    // number.
    if (server.configured()) {
        file.beginGroup(QStringLiteral("server"));
        file.setValue(QStringLiteral("host"), server.host);
        file.setValue(QStringLiteral("port"), server.port);
        file.setValue(QStringLiteral("database"), server.database);
        file.setValue(QStringLiteral("user"), server.user);
        file.setValue(QStringLiteral("sslmode"), server.sslMode);
        // These optional keys are skipped when empty rather than written as blank entries.
        for (const auto &[key, value] : {std::pair{"passfile", server.passFile},
                                         {"sslcert", server.sslCert},
                                         {"sslkey", server.sslKey},
                                         {"sslrootcert", server.sslRootCert},
                                         {"teacher_user", teacherUser}})
            if (!value.isEmpty()) file.setValue(QLatin1String(key), value);
        file.endGroup();
    }
    // sync flushes the file so that status() reflects this write; a path that cannot be written
    // shows up there.
    file.sync();
    if (file.status() != QSettings::NoError)
        throw FileError(QStringLiteral("考台设置无法保存：%1").arg(QDir::toNativeSeparators(path)));
}
