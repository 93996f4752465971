/*
 * Puts a learner store on top of the bank world. It fills the standard bank plus the test's own
 * preparation, then opens a store in a fresh folder and passes it to SetLearner. Teardown undoes
 * these steps in reverse.
 */
#include "LearnerWorld.h"

bool LearnerWorld::StartWorld(const std::function<void(FixtureBank &)> &prepare)
{
    StartBank([&prepare](FixtureBank &filled) {
        filled.fillStandard();
        if (prepare) prepare(filled);
    });
    learnerFolder = std::make_unique<QTemporaryDir>();
    store = std::make_unique<LearnerStore>();
    if (!store->open(learnerFolder->filePath(QStringLiteral("Learner.db")))) return false;
    SetLearner(store.get());
    return true;
}

void LearnerWorld::StopWorld()
{
    DeleteAllWindows();
    SetLearner(nullptr);
    store.reset();
    StopBank();
}
