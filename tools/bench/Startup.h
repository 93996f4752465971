#pragma once

#include <QString>
#include <memory>

// Start-up of a real program in a private X server: from the moment the process is spawned to the
// first drawing into its top-level window with the expected title, seen from outside through the X
// Damage extension, so the program itself needs no hook.
namespace Startup
{

struct Sample {
    double shownMs = -1; // negative: the window never appeared
    double peakMiB = -1; // VmHWM of the child once it has settled at that window
};

class XServer
{
  public:
    // Starts Xvfb on the first free display from :93 down; throws when none starts.
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;
    const QString &display() const { return m_display; }

  private:
    long m_pid = 0;
    QString m_display;
};

// Runs program (in its own folder as working directory) with QT_QPA_PLATFORM=xcb on the server and waits
// for a window titled title to be drawn. The time is that of the first drawing that already looks as the
// window does settleMs after its first drawing; the memory is read then. The child is ended afterwards.
// cacheFolder is the child's XDG_CACHE_HOME, where the trainer keeps its start picture.
Sample Measure(const XServer &server, const QString &program, const QString &title, int settleMs,
               const QString &argument = QString(), const QString &cacheFolder = QString());

} // namespace Startup
