#pragma once

#include <QString>

class Connection;
class ServerConnection;

// Carries records between a station's learner store and the school server, on one thread with a
// connection of its own to each. Sending takes what the outbox lists, oldest kinds first (a learner
// before their records), a batch per server transaction; only after the server committed a batch are its
// outbox rows removed, so a send broken off halfway is sent again and the server's ON CONFLICT DO NOTHING
// keeps every record once. Pulling brings a learner's records from the server into the store, so that they
// go on where they left off at another station.
class RecordSender
{
  public:
    static constexpr int BatchSize = 200;

    RecordSender(Connection &store, ServerConnection &server, QString station);

    // Records waiting to be sent, and those the server refused (kept, with its reason, and not tried again).
    int waiting();
    int refused();
    // Sends everything waiting; returns how many records went. Raises ServerError when the connection is
    // lost (what was committed before stays sent) and DatabaseError when the store cannot be read.
    int sendWaiting();

    // Every learner the server knows, added to the store's list; returns how many were new here.
    int pullLearners();
    // The learner's answers and exams the store lacks; returns how many records came. A wrong exam answer
    // that came marks the question in the learner's wrong-question book, as it did at the other station.
    int pullRecords(const QString &learnerId);

  private:
    struct Waiting {
        QString kind;
        QString id;
    };
    // Sends one record inside the open server transaction.
    void sendOne(const Waiting &record);
    void sendLearner(const QString &id);
    void sendAnswer(const QString &id);
    void sendExam(const QString &id);
    void forget(const QList<Waiting> &records);
    void markRefused(const Waiting &record, const QString &reason);
    void replayOnWrongBook(const QString &learnerId, const QString &source, int subId, bool right,
                           const QString &at);

    Connection &m_store;
    ServerConnection &m_server;
    QString m_station;
};
