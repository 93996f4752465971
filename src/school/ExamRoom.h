#pragma once

#include "SchoolStatus.h"
#include "StationSettings.h"
#include "history/LearnerProfiles.h"

#include <QObject>
#include <memory>
#include <optional>

class LearnerStore;
class SchoolLink;

// The school's exam room as this station sees it: its number, the learner sitting at it and, where the
// school has a server, the link to it. One for the program; without any of it set up, station 01 and the
// unnamed learner, exactly as a single trainer.
class ExamRoom : public QObject
{
    Q_OBJECT

  public:
    static ExamRoom &Instance();

    // Reads the station's settings beside the store and, when they name a server, starts the link to it.
    // retryMs as in SchoolLink. Without a store the station still has its number, but no profiles.
    void start(LearnerStore *store, const QString &settingsPath, int retryMs = 5000);
    // Stops the link (tests, end of the program).
    void stop();

    const StationSettings &station() const { return m_station; }
    const QString &settingsPath() const { return m_settingsPath; }
    // A new station number, kept in the settings file. Raises FileError or AppError for a bad number.
    void setStationNumber(const QString &number);
    // "第07号考台" and "驾校理论考试室07号考台".
    QString stationCaption() const { return m_station.stationCaption(); }
    QString roomCaption() const { return QStringLiteral("驾校理论考试室%1号考台").arg(m_station.number); }

    SchoolLink *link() const { return m_link.get(); }
    SchoolStatus status() const;

    // The learner chosen for this sitting, if any.
    std::optional<LearnerProfile> learner() const { return m_learner; }
    // Makes profile the current learner of the program's store (nullopt: the unnamed learner again) and, with
    // a server, brings their records from it.
    void chooseLearner(const std::optional<LearnerProfile> &profile);
    // The words a window shows for the candidate: the chosen learner's, or the window's fixed text.
    QString candidateName(const QString &fixedText) const;
    // The chosen learner's ID number with its middle hidden, as it may stand on a screen others see; the
    // fixed text without a profile or a number.
    QString candidateIdNumber(const QString &fixedText) const;

  signals:
    void learnerChanged();
    void stationChanged();
    void statusChanged(const SchoolStatus &status);
    // Records of the current learner came from the server (the windows may read again).
    void recordsArrived(int came);

  private:
    ExamRoom() = default;
    void startLink(int retryMs);
    LearnerStore *m_store = nullptr; // the one the link reads
    QString m_settingsPath;
    StationSettings m_station;
    std::unique_ptr<SchoolLink> m_link;
    std::optional<LearnerProfile> m_learner;
    int m_retryMs = 5000;
};
