/*
 * Times a program's start-up from outside, on a private Xvfb display. XServer finds a free display
 * number and keeps Xvfb running for its own lifetime. Measure spawns the program with its output
 * discarded, watches the root for new top-level windows, puts a Damage watch on each one, and
 * grabs the wanted window's pixels on each drawing into it. After the settle period, it compares
 * those grabs with the final picture to pick the first drawing that already matched. It then reads
 * the child's peak memory and ends the child.
 */
#include "Startup.h"

#include "Table.h"

#include <QByteArray>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

extern char **environ;

namespace
{

pid_t spawn(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
            const QString &workingFolder)
{
    // argv and envp point into the strings of arguments and environment, which stay alive until
    // posix_spawnp has returned.
    std::vector<char *> argv, envp;
    for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string &e : environment) envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output and standard error both go to /dev/null.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!workingFolder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.toLocal8Bit().constData());
    pid_t pid = 0;
    // posix_spawnp searches PATH for argv[0] when that name holds no slash.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(rc));
    return pid;
}

// Asks the child to stop with SIGTERM and polls for up to 200 × 10 ms = 2 s. If it is still
// running, it is killed with SIGKILL and waited for, so the child is reaped before this returns.
void endChild(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        QThread::msleep(10);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The child's environment: ours, with the display, platform and cache folder of the measurement.
std::vector<std::string> childEnvironment(const QString &display, const QString &cacheFolder)
{
    std::vector<std::string> environment;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        // Existing entries with these names are dropped so that the values appended below are the
        // only ones. XDG_CACHE_HOME keeps its inherited value when no cacheFolder is given.
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
            (!cacheFolder.isEmpty() && entry.rfind("XDG_CACHE_HOME=", 0) == 0))
            continue;
        environment.push_back(entry);
    }
    environment.push_back("DISPLAY=" + display.toStdString());
    environment.push_back("QT_QPA_PLATFORM=xcb");
    if (!cacheFolder.isEmpty()) environment.push_back("XDG_CACHE_HOME=" + cacheFolder.toStdString());
    return environment;
}

// Interns name, creating the atom if it does not exist yet; returns XCB_ATOM_NONE when the request
// fails.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return value;
}

// Reads at most 1024 32-bit units of the property, asking for type utf8. A property of another
// type, or no property at all, yields an empty array.
QByteArray windowTitle(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t utf8)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, utf8, 0, 1024), nullptr);
    QByteArray title;
    if (reply)
        title = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    free(reply);
    return title;
}

// The window's pixels as the X server holds them now (empty when it cannot be read).
QByteArray grab(xcb_connection_t *connection, xcb_window_t window)
{
    // Reads the size first, then the whole window as a Z pixmap with all planes. Each reply is
    // freed once it has been read.
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry) return {};
    xcb_get_image_reply_t *image =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          geometry->width, geometry->height, ~0u),
                            nullptr);
    free(geometry);
    if (!image) return {};
    const QByteArray pixels(reinterpret_cast<const char *>(xcb_get_image_data(image)),
                            xcb_get_image_data_length(image));
    free(image);
    return pixels;
}

// Whether two grabs show the same drawing: at most one pixel in a hundred differs (a caret, say).
bool sameDrawing(const QByteArray &a, const QByteArray &b)
{
    // Grabs of different sizes never match, and neither do two empty grabs.
    if (a.size() != b.size() || a.isEmpty()) return false;
    const auto *x = reinterpret_cast<const quint32 *>(a.constData());
    const auto *y = reinterpret_cast<const quint32 *>(b.constData());
    const qsizetype pixels = a.size() / 4;
    qsizetype differing = 0;
    // Each pixel is read as 4 bytes and only its low 24 bits are compared, so the top byte cannot
    // make two grabs differ. Example: a 1280x1024 window has 1,310,720 pixels, so up to 13,107 of
    // them may differ and the grabs still count as the same.
    for (qsizetype i = 0; i < pixels; ++i) differing += (x[i] & 0xffffff) != (y[i] & 0xffffff);
    return differing * 100 <= pixels;
}

} // namespace

Startup::XServer::XServer()
{
    // Tries :93 down to :61, skipping any number that has an X lock file or socket under /tmp.
    for (int number = 93; number > 60; --number) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
            QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            continue;
        m_display = QStringLiteral(":%1").arg(number);
        std::vector<std::string> environment;
        for (char **e = environ; *e; ++e) environment.emplace_back(*e);
        m_pid = spawn(
            {"Xvfb", m_display.toStdString(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
            environment, QString());
        // Polls for up to 500 × 20 ms = 10 s until a client can connect.
        for (int i = 0; i < 500; ++i) {
            xcb_connection_t *connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
            const bool up = !xcb_connection_has_error(connection);
            xcb_disconnect(connection);
            if (up) return;
            if (waitpid(pid_t(m_pid), nullptr, WNOHANG) == m_pid) break; // lost the display to someone else
            QThread::msleep(20);
        }
        // A server that did not come up is ended, and the next lower number is tried.
        endChild(pid_t(m_pid));
        m_pid = 0;
    }
    throw std::runtime_error("no X server could be started (is xvfb installed?)");
}

Startup::XServer::~XServer()
{
    // m_pid is non-zero only when the constructor returned with a running server.
    if (m_pid) endChild(pid_t(m_pid));
}

Startup::Sample Startup::Measure(const XServer &server, const QString &program, const QString &title,
                                 int settleMs, const QString &argument, const QString &cacheFolder)
{
    Sample sample;
    // A failed xcb_connect still returns a connection object, and its error is checked just below.
    xcb_connection_t *connection = xcb_connect(server.display().toLatin1().constData(), nullptr);
    if (const int error = xcb_connection_has_error(connection))
        throw std::runtime_error("cannot reach the X server " + server.display().toStdString() + ", error " +
                                 std::to_string(error));
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) throw std::runtime_error("the X server has no Damage extension");
    // The Damage protocol expects the client to announce its version before making other Damage
    // requests; the reply itself is discarded.
    free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Substructure notification on the root reports the creation and mapping of every top-level
    // window.
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // The atoms are interned before the clock starts, so their round trips are not counted in the
    // time.
    const xcb_atom_t netName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    const QByteArray wanted = title.toUtf8();
    xcb_flush(connection);

    const std::string path = program.toStdString();
    // The clock starts before the spawn, so process creation is counted in the time.
    const double start = Bench::NowMs();
    std::vector<std::string> arguments{path};
    if (!argument.isEmpty()) arguments.push_back(argument.toStdString());
    const pid_t pid =
        spawn(arguments, childEnvironment(server.display(), cacheFolder), QFileInfo(program).absolutePath());

    // Every new top-level window gets a damage watch at once, so no drawing can slip by before the
    // window turns out to be the one wanted.
    std::set<xcb_window_t> watched;
    xcb_window_t target = XCB_WINDOW_NONE;
    const auto watch = [&](xcb_window_t window) {
        // A window seen both at creation and at mapping gets only one damage object.
        if (!watched.insert(window).second) return;
        xcb_damage_create(connection, xcb_generate_id(connection), window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection);
    };
    // The first drawing counts only once it is the window's own: every drawing into the window is
    // grabbed, and the first one that already looks like the window once it has settled is the time.
    // (The server may clear a newly mapped window well before the program draws into it.)
    struct Drawing {
        double ms;
        QByteArray pixels;
    };
    std::vector<Drawing> drawings;
    double settledAt = -1;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    // Runs for at most 30 s; once the target's first drawing has been seen, it runs only until
    // settleMs after that drawing.
    while (Bench::NowMs() - start < 30000 && (settledAt < 0 || Bench::NowMs() < settledAt)) {
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection)) break;
            // With no event queued, waits up to 20 ms for the socket to become readable instead of
            // spinning.
            poll(&descriptor, 1, 20);
            continue;
        }
        // The top bit marks events sent by another client, so it is masked off.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            watch(reinterpret_cast<xcb_create_notify_event_t *>(event)->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
            watch(window);
            // The title is read when the window is mapped. The first mapped window whose title
            // equals wanted becomes the target, and later matches are ignored.
            if (target == XCB_WINDOW_NONE && windowTitle(connection, window, netName, utf8) == wanted)
                target = window;
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            const double at = Bench::NowMs() - start;
            // Subtracting the damage makes the region empty again, so at the non-empty report
            // level the next drawing produces a new notification.
            xcb_damage_subtract(connection, notify->damage, XCB_NONE, XCB_NONE);
            xcb_flush(connection);
            // Drawings made before the target is known, and drawings into other windows, are not
            // recorded.
            if (notify->drawable == target) {
                drawings.push_back({at, grab(connection, target)});
                // Only the target's first drawing sets the end of the settle period.
                if (settledAt < 0) settledAt = Bench::NowMs() + settleMs;
            }
        }
        free(event);
    }
    if (!drawings.empty()) {
        const QByteArray settled = grab(connection, target);
        // If no grab matches the final picture, the time of the last drawing is used.
        sample.shownMs = drawings.back().ms;
        for (const Drawing &drawing : drawings)
            if (sameDrawing(drawing.pixels, settled)) {
                sample.shownMs = drawing.ms;
                break;
            }
        // Memory is read while the child is still running; with no drawing, both fields stay -1.
        sample.peakMiB = Bench::PeakMiB(pid);
    }
    endChild(pid);
    xcb_disconnect(connection);
    return sample;
}
