#pragma once

#include "Connection.h"

#include <QPointer>
#include <memory>

class LearnerStore;

// The data module: owns the one connection every window's queries use.
class Tado
{
  public:
    // Runs DataModuleCreate.
    Tado();
    ~Tado();

    Connection UniConn;

  private:
    std::unique_ptr<LearnerStore> m_learner; // the learner's history, opened after the bank
    // Opens "Exam.db" beside the executable; a bank that cannot be opened is reported once.
    void DataModuleCreate();
};

namespace forms
{
inline Tado *ado = nullptr;
} // namespace forms
