#pragma once

#include "SchoolStatus.h"
#include "StationSettings.h"

#include <QObject>
#include <QThread>

class SyncWorker;

// A station's link to the school server: sends every record of a named learner in the background and
// brings a learner's records from the server when they sit down here. Nothing here blocks the caller; the
// results come back as signals on the caller's thread.
class SchoolLink : public QObject
{
    Q_OBJECT

  public:
    // storePath: the learner store's file. retryMs: how long to wait before trying an absent server again.
    SchoolLink(const QString &storePath, const StationSettings &settings, int retryMs = 5000,
               QObject *parent = nullptr);
    // Waits for a send under way (bounded by the connect timeout) and closes the connection.
    ~SchoolLink() override;

    const SchoolStatus &status() const { return m_status; }

    void sendNow();
    void pullLearners();
    void pullRecords(const QString &learnerId);

  signals:
    void statusChanged(const SchoolStatus &status);
    void learnersPulled(int added);
    void recordsPulled(const QString &learnerId, int came);

  private:
    QThread m_thread;
    SyncWorker *m_worker;
    SchoolStatus m_status;
};
