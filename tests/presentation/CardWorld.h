#pragma once

// What the card tests stand on: an empty fixture bank with its upload/ and flash/ folders beside the
// program, the data module, message boxes answered by the test, and the card in its window, shown.
// A test derives from it, calls StartCard() in init() and StopCard() in cleanup().

#include "CardHost.h"
#include "MediaFiles.h"
#include "support/BankWorld.h"

#include <memory>

class CardWorld : protected BankWorld
{
  protected:
    void StartCard()
    {
        StartBank([](FixtureBank &filled) { MediaFiles::makeFolders(filled.folder()); });
        host = std::make_unique<CardHost>();
        host->show();
    }
    void StopCard()
    {
        host.reset();
        StopBank();
    }

    std::unique_ptr<CardHost> host;
};
