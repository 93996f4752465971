#pragma once

#include "Connection.h"

#include <QPointer>

// The data module: owns the one connection every window's queries use.
class Tado
{
  public:
    // Runs DataModuleCreate.
    Tado();
    ~Tado();

    Connection UniConn;

  private:
    // Opens "Exam.db" beside the executable; a bank that cannot be opened is reported once.
    void DataModuleCreate();
};

namespace forms
{
inline Tado *ado = nullptr;
} // namespace forms
