#pragma once

#include <QLockFile>
#include <QString>

// One program at a time per question bank: the trainer holds the bank while it runs, the question-bank
// tool while it rebuilds it. The lock is the file "Exam.db.lock" beside the bank; it dies with its
// process, so a program that crashed leaves nothing that keeps the bank locked.
class BankLock
{
  public:
    explicit BankLock(const QString &databasePath);
    BankLock(const BankLock &) = delete;
    BankLock &operator=(const BankLock &) = delete;

    enum class State {
        Held,          // this process holds the bank until the lock is destroyed
        HeldElsewhere, // another running program holds it: see holderName() and holderPid()
        Unavailable,   // no lock can be made beside the bank (a folder nobody may write to)
    };
    State tryHold();
    // The program name and process id of the holder, after tryHold() gave HeldElsewhere.
    const QString &holderName() const { return m_holderName; }
    qint64 holderPid() const { return m_holderPid; }
    // Why the lock could not be made, after tryHold() gave Unavailable.
    const QString &problem() const { return m_problem; }

    static QString LockPathFor(const QString &databasePath);
    // The name under which the running trainer listens for a second copy (a local socket), the same for
    // every spelling of the bank's path.
    static QString ChannelNameFor(const QString &databasePath);
    // The program name the question-bank tool holds the lock under.
    static const QString ToolName;

  private:
    QLockFile m_file;
    QString m_holderName;
    qint64 m_holderPid = 0;
    QString m_problem;
};
