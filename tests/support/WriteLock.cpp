/*
 * A second SQLite connection opens the bank and enters BEGIN IMMEDIATE, holding the write lock.
 * The trainer's connection gets a 50 ms busy timeout, and release or the destructor rolls back
 * once.
 */
#include "WriteLock.h"

#include <sqlite3.h>

WriteLock::WriteLock(const QString &databasePath, Connection &trainerConnection)
{
    sqlite3_busy_timeout(trainerConnection.handle(), 50);
    m_other.open(databasePath);
    m_other.executeScript(QStringLiteral("BEGIN IMMEDIATE"));
    m_held = true;
}

WriteLock::~WriteLock() { release(); }

void WriteLock::release()
{
    if (!m_held) return;
    m_other.executeScript(QStringLiteral("ROLLBACK"));
    m_held = false;
}
