#include "LearnerWorld.h"

#include "core/AppPaths.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

bool LearnerWorld::StartWorld(const std::function<void(FixtureBank &)> &prepare)
{
    messages = std::make_unique<MessageRecorder>();
    bank = std::make_unique<FixtureBank>();
    bank->fillStandard();
    if (prepare) prepare(*bank);
    AppPaths::SetProgramFolderForTests(bank->folder());
    ado = std::make_unique<Tado>();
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
    ado.reset();
    messages.reset();
    bank.reset();
}
