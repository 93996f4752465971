/*
 * Runs a SyncWorker on a thread of its own and relays its signals back to the owner's thread. Each
 * public call is queued to the worker, so none waits on the server. The last status is kept here,
 * so status() needs no crossing of threads.
 */
#include "SchoolLink.h"

#include "SyncWorker.h"

SchoolLink::SchoolLink(const QString &storePath, const StationSettings &settings, int retryMs,
                       QObject *parent)
    : QObject(parent), m_worker(new SyncWorker(storePath, settings, retryMs))
{
    // Registration lets SchoolStatus travel through the queued connection from the worker thread.
    qRegisterMetaType<SchoolStatus>();
    m_status.state = SchoolStatus::State::Connecting;
    m_thread.setObjectName(QStringLiteral("school-link"));
    m_worker->moveToThread(&m_thread);
    // The destructor's quit() ends the thread, and the worker is then deleted on that thread.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &SyncWorker::statusChanged, this, [this](const SchoolStatus &status) {
        m_status = status;
        emit statusChanged(status);
    });
    connect(m_worker, &SyncWorker::learnersPulled, this, &SchoolLink::learnersPulled);
    connect(m_worker, &SyncWorker::recordsPulled, this, &SchoolLink::recordsPulled);
    m_thread.start();
    QMetaObject::invokeMethod(m_worker, &SyncWorker::start);
}

SchoolLink::~SchoolLink()
{
    m_thread.quit();
    m_thread.wait();
}

void SchoolLink::sendNow() { QMetaObject::invokeMethod(m_worker, &SyncWorker::sendNow); }

void SchoolLink::pullLearners() { QMetaObject::invokeMethod(m_worker, &SyncWorker::pullLearners); }

void SchoolLink::pullRecords(const QString &learnerId)
{
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, learnerId] { worker->pullRecords(learnerId); });
}
