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
    // Opens the bank, then the learner's history.
    void DataModuleCreate();
    // Opens "Exam.db" beside the executable. A file that cannot be opened or lacks the bank's tables is
    // reported once and left closed; a bank that cannot be written to is opened and reported once.
    void OpenBank();
    // The tables and columns the open file lacks, as a reason for the learner; empty for a full bank.
    QString WhatIsMissing();
};

namespace forms
{
inline Tado *ado = nullptr;
} // namespace forms
