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
    // Deletes every window, then the data module, the message recorder and the bank.
    void StopBank();

    std::unique_ptr<FixtureBank> bank;
    std::unique_ptr<Tado> ado;
    std::unique_ptr<MessageRecorder> messages;
};
