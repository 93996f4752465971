/*
 * Runs the school link on its own thread. start refuses bad settings, opens its own store
 * connection, builds the RecordSender and starts a timer whose rounds send the outbox. connected
 * gates every server use, reconnecting at most once per retry interval, and lost closes the link
 * and restarts that interval. Every state change goes through publish, which refreshes the counts
 * and emits statusChanged. Pulls answer with a count, zero when the server is away or a read
 * fails.
 */
#include "SyncWorker.h"

#include "RecordSender.h"
#include "ServerError.h"
#include "core/Errors.h"

#include <QTimer>
#include <sqlite3.h>

namespace
{

// How often the outbox is looked at while connected (a hand-in asks at once as well).
constexpr int RoundMs = 1000;

} // namespace

SyncWorker::SyncWorker(QString storePath, StationSettings settings, int retryMs)
    : m_storePath(std::move(storePath)), m_settings(std::move(settings)), m_retryMs(retryMs)
{
}

SyncWorker::~SyncWorker() = default;

void SyncWorker::start()
{
    // A settings problem stops here before a sender or timer exists, so sendNow does nothing and
    // the pulls answer zero.
    if (!m_settings.serverProblem.isEmpty())
        return publish(SchoolStatus::State::NotUsed, m_settings.serverProblem);
    if (const QString problem = m_settings.server.passFileProblem(); !problem.isEmpty())
        return publish(SchoolStatus::State::NotUsed, problem);
    if (!m_store.open(m_storePath)) return publish(SchoolStatus::State::NotUsed, m_store.lastError());
    // The windows' writes come first: this thread waits for them, never the other way round.
    sqlite3_busy_timeout(m_store.handle(), 2000);
    m_sender = std::make_unique<RecordSender>(m_store, m_server, m_settings.number);
    publish(SchoolStatus::State::Connecting);
    m_timer = new QTimer(this);
    // The timer ticks at the shorter of one second and the retry time, e.g. 1000 ms for a 5000 ms
    // retry; connected decides whether a tick reconnects.
    m_timer->setInterval(std::min(RoundMs, m_retryMs));
    connect(m_timer, &QTimer::timeout, this, &SyncWorker::round);
    m_timer->start();
    round();
}

void SyncWorker::publish(SchoolStatus::State state, const QString &reason)
{
    m_status.state = state;
    m_status.reason = reason;
    m_status.tls = m_server.usesTls();
    // Counts are refreshed only once the sender exists; a failed count keeps the previous figures.
    if (m_sender) {
        try {
            m_status.waiting = m_sender->waiting();
            m_status.refused = m_sender->refused();
        } catch (const AppError &) {
            // The count is only for the status line; the next round counts again.
        }
    }
    emit statusChanged(m_status);
}

bool SyncWorker::connected()
{
    if (m_server.isOpen()) return true;
    // An invalid timer means no attempt yet, so the first call connects at once; later calls wait
    // out m_retryMs from the last attempt or loss.
    if (m_sinceAttempt.isValid() && m_sinceAttempt.elapsed() < m_retryMs) return false;
    m_sinceAttempt.start();
    if (m_server.open(m_settings.server, QStringLiteral("drivetest station %1").arg(m_settings.number))) {
        publish(SchoolStatus::State::Online);
        // Queued so the pull runs after connected has returned. It runs only if the same learner
        // is still pending, so a pullRecords that has since cleared it, or chosen another learner,
        // stops it.
        if (!m_pendingPull.isEmpty())
            QMetaObject::invokeMethod(
                this,
                [this, learnerId = m_pendingPull] {
                    if (m_pendingPull == learnerId) pullRecords(learnerId);
                },
                Qt::QueuedConnection);
        return true;
    }
    // A failure is reported as NotUsed rather than Away when the password file is now refused.
    const bool refusedSettings = !m_settings.server.passFileProblem().isEmpty();
    publish(refusedSettings ? SchoolStatus::State::NotUsed : SchoolStatus::State::Away, m_server.lastError());
    return false;
}

void SyncWorker::lost(const QString &reason)
{
    m_server.close();
    m_sinceAttempt.start();
    publish(SchoolStatus::State::Away, reason);
}

void SyncWorker::round()
{
    if (!m_sender || !connected()) return;
    try {
        const int before = m_status.waiting;
        const int sent = m_sender->sendWaiting();
        // Publishes only when something changed: records sent, records waiting before (so the
        // count can drop to zero), or a state not yet Online; an idle connected round emits
        // nothing.
        if (sent > 0 || before > 0 || m_status.state != SchoolStatus::State::Online)
            publish(SchoolStatus::State::Online);
    } catch (const ServerError &error) {
        lost(error.message());
    } catch (const AppError &error) {
        // The store was busy or could not be read: the records wait for the next round.
        publish(m_status.state, error.message());
    }
}

void SyncWorker::sendNow() { round(); }

void SyncWorker::pullLearners()
{
    if (!m_sender || !connected()) return emit learnersPulled(0);
    try {
        emit learnersPulled(m_sender->pullLearners());
    } catch (const ServerError &error) {
        // Only a lost connection closes the link; other server errors leave it open and just yield
        // zero.
        if (error.connectionLost()) lost(error.message());
        emit learnersPulled(0);
    } catch (const AppError &) {
        emit learnersPulled(0);
    }
}

void SyncWorker::pullRecords(const QString &learnerId)
{
    // A learner chosen while the server is away gets their records as soon as it is back.
    m_pendingPull = learnerId;
    if (!m_sender || !connected()) return emit recordsPulled(learnerId, 0);
    m_pendingPull.clear();
    try {
        emit recordsPulled(learnerId, m_sender->pullRecords(learnerId));
    } catch (const ServerError &error) {
        if (error.connectionLost()) lost(error.message());
        emit recordsPulled(learnerId, 0);
    } catch (const AppError &) {
        emit recordsPulled(learnerId, 0);
    }
}
