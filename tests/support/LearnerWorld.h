#pragma once

#include "history/LearnerStore.h"
#include "support/BankWorld.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

// What a window test with a learner store stands on: the standard fixture bank beside the program, the
// data module, message boxes answered by the test and an empty learner store in a folder of its own.
// A test derives from it, calls StartWorld() in init() and StopWorld() in cleanup().
class LearnerWorld : protected BankWorld
{
  protected:
    // prepare runs on the filled bank before the data module opens it. False when the store would not open.
    bool StartWorld(const std::function<void(FixtureBank &)> &prepare = {});
    // Deletes every window, then the store, the data module, the message recorder and the bank.
    void StopWorld();

    std::unique_ptr<QTemporaryDir> learnerFolder;
    std::unique_ptr<LearnerStore> store;
};
