/*
 * Sets up a window test's bank in order: message recorder, filled bank, program folder pointed at
 * the bank, then the data module. Teardown deletes the windows before the rest.
 */
#include "BankWorld.h"

#include "core/AppPaths.h"

void BankWorld::StartBank(const std::function<void(FixtureBank &)> &fill)
{
    PlaceBank(fill);
    OpenDataModule();
}

void BankWorld::PlaceBank(const std::function<void(FixtureBank &)> &fill)
{
    messages = std::make_unique<MessageRecorder>();
    bank = std::make_unique<FixtureBank>();
    fill(*bank);
    AppPaths::SetProgramFolderForTests(bank->folder());
}

void BankWorld::OpenDataModule() { ado = std::make_unique<Tado>(); }

void BankWorld::StopBank()
{
    DeleteAllWindows();
    ado.reset();
    messages.reset();
    bank.reset();
}
