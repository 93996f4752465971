/*
 * Reads and writes the learners table. All and Find map rows to profiles, and Problem checks input
 * in the learner's words. Add returns an existing match or inserts a new profile with its outbox
 * row, and Keep stores a server's profile without queueing it.
 */
#include "LearnerProfiles.h"

#include "LearnerStore.h"
#include "core/Errors.h"
#include "core/Query.h"

#include <QRegularExpression>

namespace
{

LearnerProfile rowAt(const Query &rows)
{
    LearnerProfile profile;
    profile.id = rows.asString(QStringLiteral("id"));
    profile.name = rows.asString(QStringLiteral("name"));
    profile.idNumber = rows.asString(QStringLiteral("idNumber"));
    // An unreadable createdAt gives an invalid QDateTime.
    profile.createdAt = QDateTime::fromString(rows.asString(QStringLiteral("createdAt")), Qt::ISODateWithMs);
    return profile;
}

// Surrounding spaces go and a trailing x becomes X, so the same number typed either way matches
// one profile.
QString normalisedIdNumber(const QString &idNumber) { return idNumber.trimmed().toUpper(); }

} // namespace

QList<LearnerProfile> LearnerProfiles::All(LearnerStore &store)
{
    Query rows(&store.connection());
    rows.setSql(
        QStringLiteral("SELECT id, name, idNumber, createdAt FROM learners ORDER BY name, idNumber, id"));
    rows.open();
    QList<LearnerProfile> profiles;
    profiles.reserve(rows.RecordCount());
    for (rows.first(); !rows.eof(); rows.next()) profiles << rowAt(rows);
    return profiles;
}

std::optional<LearnerProfile> LearnerProfiles::Find(LearnerStore &store, const QString &id)
{
    Query row(&store.connection());
    row.setSql(QStringLiteral("SELECT id, name, idNumber, createdAt FROM learners WHERE id=?"));
    row.bind(id);
    row.open();
    if (!row.RecordCount()) return std::nullopt;
    return rowAt(row);
}

QString LearnerProfiles::Problem(const QString &name, const QString &idNumber)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("请填写姓名。");
    // size() counts UTF-16 units, so a name of 20 common Chinese characters passes and one of 21
    // is too long.
    if (trimmed.size() > MaxNameLength) return QStringLiteral("姓名太长：最多 %1 个字。").arg(MaxNameLength);
    const QString number = normalisedIdNumber(idNumber);
    // Either 17 digits followed by a digit or X, or exactly 15 digits; an empty number skips the
    // check.
    static const QRegularExpression resident(QStringLiteral("^(\\d{17}[\\dX]|\\d{15})$"));
    if (!number.isEmpty() && !resident.match(number).hasMatch())
        return QStringLiteral("身份证号应为 18 位（最后一位可以是 X），或 15 位数字；也可以不填。");
    return {};
}

LearnerProfile LearnerProfiles::Add(LearnerStore &store, const QString &name, const QString &idNumber)
{
    const QString problem = Problem(name, idNumber);
    if (!problem.isEmpty()) throw AppError(problem);
    LearnerProfile profile;
    profile.name = name.trimmed();
    profile.idNumber = normalisedIdNumber(idNumber);

    // The lookup and the insert share one transaction, so the row and its outbox entry are written
    // together.
    Connection::Transaction transaction(store.connection());
    Query row(&store.connection());
    row.setSql(QStringLiteral("SELECT id, name, idNumber, createdAt FROM learners WHERE name=? AND"
                              " coalesce(idNumber, '')=? ORDER BY createdAt LIMIT 1"));
    row.bind(profile.name).bind(profile.idNumber);
    row.open();
    // A match returns before anything is inserted.
    if (row.RecordCount()) return rowAt(row);
    row.close();

    profile.id = LearnerStore::NewId();
    profile.createdAt = QDateTime::currentDateTimeUtc();
    Query insert(&store.connection());
    insert.setSql(QStringLiteral("INSERT INTO learners (id, name, idNumber, createdAt) VALUES (?, ?, ?, ?)"));
    insert.bind(profile.id)
        .bind(profile.name)
        .bind(profile.idNumber.isEmpty() ? QVariant() : QVariant(profile.idNumber))
        .bind(LearnerStore::Timestamp(profile.createdAt));
    insert.execute();
    // Queued in the same transaction; OR IGNORE keeps an id that is already queued from failing
    // the add.
    insert.setSql(QStringLiteral("INSERT OR IGNORE INTO outbox (kind, id) VALUES ('learner', ?)"));
    insert.bind(profile.id);
    insert.execute();
    transaction.commit();
    return profile;
}

void LearnerProfiles::Keep(LearnerStore &store, const LearnerProfile &profile)
{
    Query insert(&store.connection());
    insert.setSql(
        QStringLiteral("INSERT OR IGNORE INTO learners (id, name, idNumber, createdAt) VALUES (?, ?, ?, ?)"));
    insert.bind(profile.id)
        .bind(profile.name)
        .bind(profile.idNumber.isEmpty() ? QVariant() : QVariant(profile.idNumber))
        .bind(LearnerStore::Timestamp(profile.createdAt));
    insert.execute();
}
