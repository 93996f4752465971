#pragma once

#include "SchoolStatus.h"
#include "ServerConnection.h"
#include "StationSettings.h"
#include "core/Connection.h"

#include <QElapsedTimer>
#include <QObject>
#include <memory>

class QTimer;
class RecordSender;

// The school link's other thread: it alone talks to the server, with a connection of its own to the
// learner store, so no answer and no hand-in ever waits for the network.
class SyncWorker : public QObject
{
    Q_OBJECT

  public:
    SyncWorker(QString storePath, StationSettings settings, int retryMs);
    ~SyncWorker() override;

    void start();
    // Sends what waits now rather than at the next round.
    void sendNow();
    void pullLearners();
    void pullRecords(const QString &learnerId);

  signals:
    void statusChanged(const SchoolStatus &status);
    void learnersPulled(int added);
    void recordsPulled(const QString &learnerId, int came);

  private:
    // Connects when away and the retry time has passed; true when connected.
    bool connected();
    void round();
    void lost(const QString &reason);
    void publish(SchoolStatus::State state, const QString &reason = {});

    QString m_storePath;
    StationSettings m_settings;
    int m_retryMs;
    Connection m_store;
    ServerConnection m_server;
    std::unique_ptr<RecordSender> m_sender;
    QTimer *m_timer = nullptr;
    QElapsedTimer m_sinceAttempt;
    SchoolStatus m_status;
    QString m_pendingPull; // a learner whose records were asked for while the server was away
};
