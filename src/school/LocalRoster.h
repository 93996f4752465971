#pragma once

#include "TeacherRoster.h"

class LearnerStore;

namespace Teacher
{

// The learners of this PC, read from its learner store: a school without a server, one PC with several
// profiles. The teacher password lives in the store's settings.
class LocalRoster : public RosterSource
{
  public:
    explicit LocalRoster(LearnerStore &store) : m_store(store) {}

    QList<LearnerSummary> roster(int subject) override;
    QString description() const override;
    QString passwordHash() override;
    bool setFirstPasswordHash(const QString &hash) override;
    std::shared_ptr<LearnerStore> recordsOf(const QString &learnerId) override;

    static const QString PasswordSetting;

  private:
    LearnerStore &m_store;
};

} // namespace Teacher
