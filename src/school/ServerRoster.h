#pragma once

#include "ServerSettings.h"
#include "TeacherRoster.h"

#include <memory>

class ServerConnection;

namespace Teacher
{

// Every learner of the school, read from the school server as the teacher role, which may read every
// record and keep the teacher password row.
class ServerRoster : public RosterSource
{
  public:
    // Connects with settings (a login role in drivetest_teacher) and, after the server was away, again at
    // the next reading. Raises ServerError with the server's words when it cannot connect.
    explicit ServerRoster(const ServerSettings &settings);
    ~ServerRoster() override;

    QList<LearnerSummary> roster(int subject) override;
    QString description() const override { return m_where; }
    QString passwordHash() override;
    bool setFirstPasswordHash(const QString &hash) override;
    std::shared_ptr<LearnerStore> recordsOf(const QString &learnerId) override;

  private:
    // The connection, made again when the last one broke. Raises ServerError.
    ServerConnection &connection();
    QList<LearnerSummary> read(int subject);
    std::shared_ptr<LearnerStore> copyOf(const QString &learnerId);
    ServerSettings m_settings;
    std::unique_ptr<ServerConnection> m_connection;
    QString m_where;
};

} // namespace Teacher
