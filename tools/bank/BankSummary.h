#pragma once

#include "StoredBank.h"

#include <QString>

// A table of a bank's content for people: questions per subject, per category and type, fixed sets and
// their sizes, pictures (how many at or under 4000 bytes, how many above) and animations.
QString BankSummary(const StoredBank &bank);
