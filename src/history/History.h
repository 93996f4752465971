#pragma once

#include <QString>
#include <functional>
#include <memory>

class LearnerStore;

// How the windows write the learner's history: never in the way of the step that makes it.
namespace History
{

// Opens the store for the bank in bankFolder and makes it the program's store. A store that cannot be
// opened is said once; the trainer then works on without history and the result is nullptr.
std::unique_ptr<LearnerStore> OpenAtStartup(const QString &bankFolder);

// Runs write when the program has a store. A write that fails is reported once per run, in a box that
// does not wait for an answer, so an exam or a practice run goes on untouched; it is kept and tried again
// before the next write, so an exam handed in while the file was locked is not lost. write must capture
// what it records by value and may run more than once until it succeeds.
void Record(const std::function<void()> &write);
// Writes that failed and wait for another try.
int UnsavedCount();

// The words for a failed write, also used by tests.
QString FailureText(const QString &engineText);

// Tests: the next failure is reported again and nothing waits.
void ResetForTests();

} // namespace History
