#pragma once

#include "Table.h"

class Connection;

// The windows a learner opens from the main menu and the steps inside the list windows, timed on the
// trainer's own window classes (offscreen) from the handler that opens or moves to the moment the new
// question is drawn, on the bank the data module has open.
namespace ListFigures
{

struct Settings {
    QString bank;     // how the rows name the bank, e.g. "200k"
    int repetitions;  // per figure
    bool withTargets; // the targets hold for the 200,000-question bank only
};

// Marks the questions whose subId is a multiple of every as answered wrongly; every 2 marks half the
// bank, the state the figures run on (a learner who has sat very many exams).
void Mark(Connection &connection, int every);

// Adds one row per figure to table. Leaves the bank with its marks and an empty Exercise.
void Add(Bench::Table &table, Connection &connection, const Settings &settings);

} // namespace ListFigures
