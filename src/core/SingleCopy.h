#pragma once

#include "BankLock.h"

#include <QObject>
#include <QPointer>
#include <QString>

class LocalChannel;
class QWindow;

// Keeps a second copy of the trainer off a bank that a running copy uses: the running copy holds the
// bank's lock and listens on a local socket; a second copy finds the lock taken, says so, asks the
// running copy to come to the front and ends without touching the bank.
class SingleCopy : public QObject
{
    Q_OBJECT

  public:
    explicit SingleCopy(const QString &databasePath, QObject *parent = nullptr);
    ~SingleCopy() override;

    // True when this copy may run (it now holds the bank, or no lock can be made beside a bank that
    // cannot be written to either). False after telling the learner that another program has the bank;
    // the program then ends.
    bool start();

  signals:
    // A second copy asked this one to come to the front; the window shown last is raised.
    void broughtToFront(QWidget *window);

  private:
    void listen();
    void answerSecondCopy(const QByteArray &message);
    void tellRunningCopy() const;
    QWidget *windowToRaise() const;

    QString m_databasePath;
    BankLock m_lock;
    LocalChannel *m_channel = nullptr;
    QPointer<QWindow> m_lastFocused;
};
