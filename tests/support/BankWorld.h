#pragma once

#include "core/F_ado.h"
#include "support/FixtureBank.h"
#include "support/TestSupport.h"

#include <functional>
#include <memory>

// What a window test stands on: a fixture bank beside the program, message boxes answered by the test
// and the data module. A test derives from it, calls StartBank() in init() and StopBank() in cleanup().
class BankWorld
{
  protected:
    // fill makes the bank's contents before the data module opens it.
    void StartBank(const std::function<void(FixtureBank &)> &fill);
    // The two halves of StartBank, for a test that makes a window before the data module opens, as the
    // trainer's start does: the filled bank beside the program with the message recorder, then the data
    // module.
    void PlaceBank(const std::function<void(FixtureBank &)> &fill);
    void OpenDataModule();
    // Deletes every window, then the data module, the message recorder and the bank.
    void StopBank();
    // A file of the bank's folder by its path relative to it, e.g. "upload/p.png".
    QString bankFile(const QString &relative) const { return bank->folder() + QLatin1Char('/') + relative; }

    std::unique_ptr<FixtureBank> bank;
    std::unique_ptr<Tado> ado;
    std::unique_ptr<MessageRecorder> messages;
};
