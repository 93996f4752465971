#pragma once

#include <QApplication>
#include <functional>

// The application's general error report. An error raised by a handler ends that handler and is shown
// in a message box; the program keeps running.
namespace ErrorReport
{

// Runs work and reports what it throws. Returns false when it threw.
bool Guard(const std::function<void()> &work);

// Wraps a handler for a signal connection: connect(button, &QPushButton::clicked, Guarded([this] {...})).
template <typename F> auto Guarded(F handler)
{
    return [handler = std::move(handler)](auto &&...) { Guard(handler); };
}

} // namespace ErrorReport

// The application object: nothing thrown may cross the event loop, so notify() reports it instead.
class TrainerApplication : public QApplication
{
  public:
    TrainerApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
