#pragma once

#include <QString>

// The exam window with an animation playing: what the web engine costs in time and memory. Runs in a
// child process of its own (the benchmark started again with "--animation"), so that the engine's
// memory is not mixed with the other figures and its helper processes are counted apart.
namespace Animation
{

struct Sample {
    double shownMs = -1;    // ShowSubject of the first animated question until its page has loaded
    double peakMiB = -1;    // the trainer process, VmHWM
    double helpersMiB = -1; // the engine's helper processes, VmRSS summed
    int helpers = 0;
};

// The child's side: on the trainer folder's bank, composes a C1 Subject 4 paper with an animation,
// opens the exam window and shows the first animated question; prints one line "shownMs peakMiB helpersMiB
// helpers".
int RunProbe(const QString &trainerFolder);

// The parent's side: runs the probe once and reads its line; shownMs stays negative on failure.
Sample Measure(const QString &benchProgram, const QString &trainerFolder);

} // namespace Animation
