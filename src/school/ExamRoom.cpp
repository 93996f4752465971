/*
 * Holds the program-wide exam-room state in one function-local static. start loads the station
 * settings and, for a configured server or a recorded server problem, builds a SchoolLink over the
 * store's database path. The link's status is forwarded, and it pulls records for the chosen
 * learner. stop undoes all of it, and start calls stop first, so a restart leaves no old link or
 * learner behind.
 */
#include "ExamRoom.h"

#include "SchoolLink.h"
#include "core/Errors.h"
#include "history/LearnerStore.h"

ExamRoom &ExamRoom::Instance()
{
    static ExamRoom room;
    return room;
}

void ExamRoom::start(LearnerStore *store, const QString &settingsPath, int retryMs)
{
    stop();
    m_store = store;
    m_settingsPath = settingsPath;
    m_station = StationSettings::Load(settingsPath);
    m_retryMs = retryMs;
    // A link is started only with a store and either a configured server or a nonempty server
    // problem in the settings.
    if (!store || !(m_station.server.configured() || !m_station.serverProblem.isEmpty())) return;
    startLink(retryMs);
}

void ExamRoom::startLink(int retryMs)
{
    // The old link is destroyed before the new one is built, so two links never exist at once.
    m_link.reset();
    m_link = std::make_unique<SchoolLink>(m_store->connection().path(), m_station, retryMs);
    connect(m_link.get(), &SchoolLink::statusChanged, this, &ExamRoom::statusChanged);
    connect(m_link.get(), &SchoolLink::recordsPulled, this, [this](const QString &learnerId, int came) {
        // Only records for the learner still chosen, and only when some came, raise
        // recordsArrived; a late pull for a previous learner is dropped.
        if (m_learner && m_learner->id == learnerId && came > 0) emit recordsArrived(came);
    });
}

void ExamRoom::stop()
{
    m_link.reset();
    // Only a learner chosen here is cleared from the store, so stopping with none chosen leaves
    // the store's current learner as it was.
    if (m_learner && Learner()) Learner()->setCurrentLearner(QString());
    m_learner.reset();
    m_store = nullptr;
    m_station = StationSettings();
}

void ExamRoom::setStationNumber(const QString &number)
{
    const QString normalised = StationSettings::NormalisedNumber(number);
    if (normalised.isEmpty()) throw AppError(QStringLiteral("考台号应为 1 到 99 之间的数字。"));
    // The file is read afresh and only its number is changed, so the other settings are written
    // back as read.
    StationSettings changed = StationSettings::Load(m_settingsPath);
    changed.number = normalised;
    changed.save(m_settingsPath);
    m_station.number = normalised;
    // Records sent from now on carry the new number.
    if (m_link) startLink(m_retryMs);
    emit stationChanged();
}

SchoolStatus ExamRoom::status() const { return m_link ? m_link->status() : SchoolStatus(); }

void ExamRoom::chooseLearner(const std::optional<LearnerProfile> &profile)
{
    m_learner = profile;
    // The store switches learner even without a link; only the pull needs one.
    if (LearnerStore *store = Learner()) store->setCurrentLearner(profile ? profile->id : QString());
    if (profile && m_link) m_link->pullRecords(profile->id);
    emit learnerChanged();
}

QString ExamRoom::candidateName(const QString &fixedText) const
{
    return m_learner ? m_learner->name : fixedText;
}

QString ExamRoom::candidateIdNumber(const QString &fixedText) const
{
    if (!m_learner || m_learner->idNumber.size() < 8) return fixedText;
    const QString &number = m_learner->idNumber;
    // Keeps the first six and last four characters and stars the rest: an 18-character number
    // shows six characters, eight stars and four characters.
    return number.left(6) + QString(number.size() - 10, QLatin1Char('*')) + number.right(4);
}
