#pragma once

#include "core/Connection.h"

#include <QString>

// Another program holding the bank's write lock: a second connection inside BEGIN IMMEDIATE until
// release() or destruction. The trainer's own connection is given a short busy timeout so that its
// writes fail quickly instead of waiting the usual seconds.
class WriteLock
{
  public:
    WriteLock(const QString &databasePath, Connection &trainerConnection);
    ~WriteLock();
    void release();

  private:
    Connection m_other;
    bool m_held = false;
};
