#pragma once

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
    // where: the server in a few words ("学校服务器 10.0.0.5/drivetest").
    ServerRoster(std::unique_ptr<ServerConnection> connection, QString where);
    ~ServerRoster() override;

    QList<LearnerSummary> roster(int subject) override;
    QString description() const override { return m_where; }
    QString passwordHash() override;
    bool setFirstPasswordHash(const QString &hash) override;
    std::shared_ptr<LearnerStore> recordsOf(const QString &learnerId) override;

  private:
    std::unique_ptr<ServerConnection> m_connection;
    QString m_where;
};

} // namespace Teacher
