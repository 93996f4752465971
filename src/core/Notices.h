#pragma once

#include <QString>
#include <functional>

// How the data layer tells the learner about a fault without depending on the window kit. The window
// kit hands it a way to show a message box; where there is none (the bank tool, a test without
// windows) a notice goes to the log.
namespace Notices
{

enum class Waiting {
    UntilRead, // the caller goes on once the learner has read it (start-up faults)
    No,        // what runs behind it goes on at once (an exam's clock and answers)
};
using Sink = std::function<void(const QString &text, Waiting waiting)>;

void SetSink(Sink sink);
void Error(const QString &text, Waiting waiting = Waiting::UntilRead);

} // namespace Notices
