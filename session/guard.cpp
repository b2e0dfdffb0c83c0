// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "guard.h"

#include "reasons.h"
#include "say.h"

#include <QBasicTimer>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QTimerEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <dirent.h>
#include <dlfcn.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace session {
namespace {

Session g_session;

bool isWayland(const QByteArray &platform)
{
    return platform.startsWith("wayland");
}

// The program's last line is said once: whoever claims it first (a thread, a
// signal handler) says it and ends the process. Lock-free, so that a signal
// handler may claim it.
std::atomic_flag g_lineClaimed = ATOMIC_FLAG_INIT;

bool claimTheLine() noexcept
{
    return !g_lineClaimed.test_and_set();
}

// For a caller that lost the claim: the one that won is ending the process.
[[noreturn]] void awaitTheEnd() noexcept
{
    for (;;)
        ::pause();
}

// Taken for good by a thread that says the program's last line; the
// toolkit's messages are passed on under it, so none can follow that line.
std::mutex g_lastWord;

[[noreturn]] void sayAndExit(const Line &line)
{
    if (!claimTheLine())
        awaitTheEnd();
    g_lastWord.lock(); // never unlocked: the process ends here
    say(line);
    std::_Exit(EXIT_FAILURE); // no static destructors over a toolkit that cannot go on
}

[[noreturn]] void sayAndExit(const char *what, const QByteArray &reason)
{
    sayAndExit(lineFor(QByteArray(what + QByteArray(": ") + reason).toStdString()));
}

// --- What is found out once Qt gave up ---------------------------------------

// The platform plugins where Qt looks for them (QCoreApplication::
// libraryPaths(), which holds QLibraryInfo's PluginsPath, and
// QT_QPA_PLATFORM_PLUGIN_PATH), read from the files, not loaded. Needs the
// application object (it may be half built).
std::vector<PlatformPlugin> platformPlugins()
{
    QStringList directories;
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM_PLUGIN_PATH"))
        directories << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (const QString &path : QCoreApplication::libraryPaths())
        directories << path + QLatin1String("/platforms");
    std::vector<PlatformPlugin> plugins;
    for (const QString &path : directories) {
        const QDir directory(path);
        for (const QString &file : directory.entryList(QDir::Files)) {
            const QJsonArray keys = QPluginLoader(directory.filePath(file))
                                        .metaData()
                                        .value(QLatin1String("MetaData"))
                                        .toObject()
                                        .value(QLatin1String("Keys"))
                                        .toArray();
            PlatformPlugin plugin { directory.filePath(file), {} };
            for (const QJsonValue &key : keys)
                plugin.keys << key.toString();
            if (!plugin.keys.isEmpty())
                plugins.push_back(plugin);
        }
    }
    return plugins;
}

// The open files counted only under a limit low enough to matter: a few
// system calls, and none under the usual limits.
constexpr rlim_t kCountFilesBelow = 1024;

Limits limits()
{
    Limits found;
    rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        found.addressSpace = quint64(limit.rlim_cur);
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < kCountFilesBelow) {
        found.openFiles = quint64(limit.rlim_cur);
        if (DIR *fds = ::opendir("/proc/self/fd")) {
            while (const dirent *entry = ::readdir(fds))
                found.filesOpen += entry->d_name[0] != '.';
            ::closedir(fds);
            --found.filesOpen; // the directory's own
        } else {
            found.filesOpen = found.openFiles.value(); // unknown: as if full
        }
    }
    return found;
}

bool xDisplayAnswers()
{
    xcb_connection_t *probe = xcb_connect(g_session.xDisplay.constData(), nullptr);
    const bool answers = xcb_connection_has_error(probe) == 0;
    xcb_disconnect(probe);
    return answers;
}

bool waylandSocketAnswers()
{
    const QByteArray path = waylandSocketPath(g_session);
    sockaddr_un address {};
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

Probe probe(const QByteArray &platform, const std::vector<PlatformPlugin> &plugins)
{
    Probe found;
    const auto plugin = std::find_if(plugins.cbegin(), plugins.cend(), [&](const PlatformPlugin &p) {
        return p.keys.contains(QString::fromLocal8Bit(platform), Qt::CaseInsensitive);
    });
    if (plugin == plugins.cend())
        return found;
    // The dynamic linker's own reason; Qt, having tried first, keeps none.
    if (!::dlopen(QFile::encodeName(plugin->file).constData(), RTLD_LAZY | RTLD_LOCAL)) {
        found.loadError = QByteArray(::dlerror());
        return found;
    }
    if (platform == "xcb")
        found.displayAnswers = !g_session.xDisplay.isEmpty() && xDisplayAnswers();
    else if (isWayland(platform))
        found.displayAnswers = !g_session.wayland.isEmpty() && waylandSocketAnswers();
    return found;
}

// --- The running program's connection to the window system -------------------

// libxcb is in every process of the toolkit's (libX11 needs it) and is
// linked; on X11 it tells whether the toolkit's own connection has broken.
// On Wayland the connection is the toolkit's socket to the compositor (the
// one passed in WAYLAND_SOCKET, or the one whose peer is the display's
// socket): the kernel marks it hung up once the compositor is gone,
// whatever ended it.
std::atomic<xcb_connection_t *> g_xcb = nullptr;
std::atomic<int> g_waylandFd = -1;

bool hungUp(int fd)
{
    pollfd p { fd, POLLRDHUP, 0 };
    return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLRDHUP)) != 0;
}

bool isSocket(int fd)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    return ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0;
}

// The toolkit's socket to the Wayland display SESSION names, -1 if it has none.
int findWaylandSocket(const Session &session)
{
    if (session.handedOver >= 0)
        return isSocket(session.handedOver) ? session.handedOver : -1;
    const QByteArray path = waylandSocketPath(session);
    struct stat display
    {
    };
    const bool known = ::stat(path.constData(), &display) == 0;
    // The compositor may have bound its socket by another name of the same file.
    const auto isDisplay = [&](const QByteArray &peer) {
        struct stat bound
        {
        };
        return peer == path
            || (known && ::stat(peer.constData(), &bound) == 0 && bound.st_dev == display.st_dev
                && bound.st_ino == display.st_ino);
    };
    DIR *fds = ::opendir("/proc/self/fd");
    if (!fds)
        return -1;
    int found = -1;
    while (const dirent *entry = ::readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9' || fd == ::dirfd(fds))
            continue;
        sockaddr_un peer {};
        socklen_t length = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &length) == 0 && peer.sun_family == AF_UNIX
            && length > offsetof(sockaddr_un, sun_path)
            && isDisplay(QByteArray(peer.sun_path, qsizetype(::strnlen(peer.sun_path, sizeof peer.sun_path))))) {
            found = fd;
            break;
        }
    }
    ::closedir(fds);
    return found;
}

// Once the platform is up: where its connection is, if it is one the
// program can tell about.
void findConnection()
{
    if (g_xcb || g_waylandFd >= 0)
        return;
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        g_xcb = x11->connection();
    else if (isWayland(QGuiApplication::platformName().toLatin1()))
        g_waylandFd = findWaylandSocket(g_session);
}

bool connectionLost()
{
    findConnection();
    if (xcb_connection_t *xcb = g_xcb)
        return xcb_connection_has_error(xcb) != 0;
    const int fd = g_waylandFd;
    return fd >= 0 && hungUp(fd);
}

QByteArray theConnection()
{
    return "the connection to " + (g_xcb ? theXDisplay(g_session) : theWaylandDisplay(g_session));
}

// Xlib, which Qt's X11 plugin uses beside libxcb, ends the process itself
// when its connection breaks, after words of its own ("XIO: fatal IO
// error"). Until the plugin sets a handler of its own for that (which warns
// first: see handler()), the program's is set through libX11 itself, loaded
// here as the plugin would load it; it is not linked, as a Wayland session
// needs none of it.
extern "C" int xlibConnectionBroke(void *);

void catchXlibConnectionLoss()
{
    if (!namedPlatforms(g_session).contains("xcb"))
        return;
    // Kept loaded for good: the plugin's Xlib is this one.
    void *xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (!xlib)
        return; // the plugin will not start either, and the reasons say why
    using IOErrorHandler = int (*)(void *);
    using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
    if (auto set = reinterpret_cast<SetIOErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler")))
        set(xlibConnectionBroke);
}

// --- The messages ------------------------------------------------------------

// A toolkit message held until the platform is up.
struct HeldMessage
{
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;

    void passOn(QtMessageHandler handler) const
    {
        const auto c = [](const QByteArray &s) { return s.isNull() ? nullptr : s.constData(); };
        handler(type, QMessageLogContext(c(file), line, c(function), c(category)), text);
    }
};
std::mutex g_heldLock;
std::vector<HeldMessage> g_held;
QtMessageHandler g_previous = nullptr;

enum class Stage { Starting, Started, Shown, Ended };
std::atomic<Stage> g_stage = Stage::Starting;

std::vector<HeldMessage> takeHeld()
{
    const std::lock_guard lock(g_heldLock);
    return std::exchange(g_held, {});
}

void passOnHeld()
{
    const std::lock_guard lastWord(g_lastWord);
    for (const HeldMessage &message : takeHeld())
        message.passOn(g_previous);
}

// No platform could be started: the toolkit's fatal message. Its warnings
// about that are folded into one line; debug output that someone switched
// on still shows.
[[noreturn]] void cannotStart()
{
    for (const HeldMessage &message : takeHeld())
        if (message.type == QtDebugMsg)
            message.passOn(g_previous);
    const QByteArrayList platforms = namedPlatforms(g_session);
    if (platforms.isEmpty())
        sayAndExit("cannot open its window", noDisplay());
    const std::vector<PlatformPlugin> plugins = platformPlugins();
    const Limits found = limits();
    QByteArrayList reasons;
    for (const QByteArray &platform : platforms)
        if (const QByteArray reason = failure(g_session, platform, plugins, probe(platform, plugins), found);
            !reasons.contains(reason))
            reasons.append(reason);
    sayAndExit("cannot open its window", reasons.join("; "));
}

bool displayGone();
extern bool g_displayWasThere;
extern Line g_crashedUnopened;

// While no platform is up, every message is held: if none can be started,
// the toolkit's own words about it are folded into one line. Once one is up,
// a warning hands the held messages on, and itself, except the toolkit's
// farewell when the window system's connection breaks (it warns, then ends
// the process): the program says it in its own words instead.
void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const Stage stage = g_stage;
    const bool platformUp = stage != Stage::Starting || !QGuiApplication::platformName().isEmpty();
    const bool chatter = type == QtDebugMsg || type == QtInfoMsg;
    if (stage == Stage::Starting && (!platformUp || chatter)) {
        // The display was there and is gone: the toolkit's words are about
        // a connection that broke during its start, and Xlib may be about
        // to end the process with its own.
        if (!chatter && g_displayWasThere && displayGone())
            sayAndExit(g_crashedUnopened);
        if (type == QtFatalMsg)
            cannotStart();
        const std::lock_guard lock(g_heldLock);
        g_held.push_back({ type, context.file, context.function, context.category, context.line, text });
        return;
    }
    if (stage != Stage::Ended && !chatter && connectionLost()) {
        // The first thread to notice says it (sayAndExit), the others wait for the end.
        for (const HeldMessage &message : takeHeld())
            if (message.type == QtDebugMsg)
                message.passOn(g_previous);
        sayAndExit(stage == Stage::Shown ? "lost its window" : "cannot open its window", theConnection() + " broke");
    }
    passOnHeld();
    const std::lock_guard lastWord(g_lastWord);
    g_previous(type, context, text);
}

// The toolkit may end the process itself while no platform is up (exit(),
// after a warning): what it held then is said in one line.
void atExit()
{
    if (g_stage != Stage::Starting)
        return;
    QByteArrayList said;
    for (const HeldMessage &message : takeHeld())
        if (message.type != QtDebugMsg && message.type != QtInfoMsg)
            said.append(message.text.toLocal8Bit().simplified());
    if (!said.isEmpty())
        sayAndExit("cannot open its window", said.join("; "));
}

extern "C" int xlibConnectionBroke(void *)
{
    sayAndExit(g_stage == Stage::Shown ? "lost its window" : "cannot open its window",
        "the connection to " + theXDisplay(g_session) + " broke");
}

// Made before the bound is set, so that the signal handler only says it.
Line g_noAnswer;

extern "C" void windowNeverShown(int)
{
    if (!claimTheLine())
        return; // another line is being said, and ends the process
    say(g_noAnswer);
    ::_exit(1);
}

// A crash of the toolkit's while the window system is gone is that loss:
// Qt's X11 plugin may read what a connection broken during its start never
// gave it. The window system is asked in the handler itself, by connecting
// to the display's socket (socket and connect are safe in a signal handler);
// a crash while the display still answers, or one whose display cannot be
// asked, stays a crash, under the handler that was there before.
struct DisplaySocket
{
    sockaddr_un address {};
    socklen_t length = 0;
};
DisplaySocket g_displaySockets[2]; // a local X display's abstract and path names, or Wayland's path
int g_displaySocketCount = 0;
bool g_displayWasThere = false; // its socket answered when the guard began
Line g_crashedUnopened;
Line g_crashedShown;
struct sigaction g_previousSegv
{
};
struct sigaction g_previousBus
{
};

void addDisplaySocket(const QByteArray &name, bool abstract)
{
    DisplaySocket &socket = g_displaySockets[g_displaySocketCount];
    const qsizetype offset = abstract ? 1 : 0;
    if (name.isEmpty() || name.size() + offset >= qsizetype(sizeof socket.address.sun_path))
        return;
    socket.address.sun_family = AF_UNIX;
    std::memcpy(socket.address.sun_path + offset, name.constData(), size_t(name.size()));
    socket.length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(offset + name.size() + (abstract ? 0 : 1)));
    ++g_displaySocketCount;
}

// What a crash with DISPLAY gone says, before and after the window shows.
void prepareCrashLines(const QByteArray &display)
{
    const QByteArray line = " its window: the connection to " + display + " broke";
    g_crashedUnopened = lineFor(("cannot open" + line).toStdString());
    g_crashedShown = lineFor(("lost" + line).toStdString());
}

// The sockets of the display the session names, where it is on this machine.
void prepareDisplaySockets()
{
    const QByteArray &x = g_session.xDisplay;
    const qsizetype colon = x.indexOf(':');
    if (colon >= 0 && (colon == 0 || x.left(colon) == "unix")) {
        const QByteArray number = x.mid(colon + 1).split('.').value(0);
        if (!number.isEmpty()
            && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            const QByteArray path = "/tmp/.X11-unix/X" + number;
            addDisplaySocket(path, true);
            addDisplaySocket(path, false);
            prepareCrashLines(theXDisplay(g_session));
            return;
        }
    }
    if (x.isEmpty() && !g_session.wayland.isEmpty() && g_session.handedOver < 0) {
        addDisplaySocket(waylandSocketPath(g_session), false);
        prepareCrashLines(theWaylandDisplay(g_session));
    }
}

bool displayGone()
{
    for (int i = 0; i < g_displaySocketCount; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const DisplaySocket &socket = g_displaySockets[i];
        const bool answers = ::connect(fd, reinterpret_cast<const sockaddr *>(&socket.address), socket.length) == 0;
        ::close(fd);
        if (answers)
            return false;
    }
    return g_displaySocketCount > 0;
}

extern "C" void toolkitCrashed(int signal, siginfo_t *info, void *)
{
    if (info->si_code > 0 && displayGone()) {
        if (!claimTheLine())
            awaitTheEnd();
        const Stage stage = g_stage;
        say(stage == Stage::Starting || stage == Stage::Started ? g_crashedUnopened : g_crashedShown);
        ::_exit(1);
    }
    // A fault runs its instruction again on return, under the old handler;
    // a signal sent by a process is sent again.
    ::sigaction(signal, signal == SIGSEGV ? &g_previousSegv : &g_previousBus, nullptr);
    if (info->si_code <= 0)
        ::raise(signal);
}

void watchForCrashes()
{
    prepareDisplaySockets();
    if (g_displaySocketCount == 0)
        return;
    g_displayWasThere = !displayGone();
    struct sigaction action
    {
    };
    action.sa_sigaction = toolkitCrashed;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGSEGV, &action, &g_previousSegv);
    ::sigaction(SIGBUS, &action, &g_previousBus);
}

// While the toolkit starts its platform (inside the application object's
// constructor) the main thread is the toolkit's and no timer of the
// program's runs; a compositor that hung up may not end that start:
// libwayland 1.23 (Debian 13) spins in its first round trip for good when
// the compositor sent part of a message, then closed. So until the platform
// is up a thread looks at the toolkit's Wayland socket every kLookEvery; hung
// up at two looks in a row (the toolkit, which would have said it within
// milliseconds, has not), the window cannot open.
constexpr std::chrono::milliseconds kLookEvery(100);

void watchStartingWayland()
{
    const QByteArrayList &asked = g_session.platforms;
    if ((g_session.wayland.isEmpty() && g_session.handedOver < 0)
        || (!asked.isEmpty() && std::none_of(asked.cbegin(), asked.cend(), isWayland)))
        return; // no Wayland display, or one no platform asked for will use
    // Copies: the thread may outlive the globals when the toolkit ends the
    // process with exit() during its start.
    const Line broke = lineFor(
        ("cannot open its window: the connection to " + theWaylandDisplay(g_session) + " broke").toStdString());
    // A thread that cannot be made (a limit on the process) leaves the bound.
    try {
        std::thread([session = g_session, broke] {
            int hungUpBefore = -1;
            while (g_stage == Stage::Starting) {
                std::this_thread::sleep_for(kLookEvery);
                if (g_stage != Stage::Starting)
                    return;
                const int fd = findWaylandSocket(session);
                const bool hung = fd >= 0 && hungUp(fd);
                if (hung && fd == hungUpBefore)
                    sayAndExit(broke);
                hungUpBefore = hung ? fd : -1;
            }
        }).detach();
    } catch (const std::system_error &) {
    }
}

void setBound(std::chrono::milliseconds bound)
{
    const auto ms = bound.count();
    itimerval timer {};
    timer.it_value.tv_sec = time_t(ms / 1000);
    timer.it_value.tv_usec = suseconds_t(ms % 1000 * 1000);
    ::setitimer(ITIMER_REAL, &timer, nullptr);
}

} // namespace

void guardStart(const CommandLine &line, std::chrono::milliseconds windowWithin)
{
    const auto variable
        = [](const char *name) { return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray(); };
    g_session = readSession({ variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY"),
                                variable("XDG_RUNTIME_DIR"), variable("WAYLAND_SOCKET") },
        QByteArray(line.platform.data(), qsizetype(line.platform.size())),
        QByteArray(line.display.data(), qsizetype(line.display.size())));
    if (const QByteArray reason = reasonBeforeStart(g_session); !reason.isEmpty())
        sayAndExit("cannot open its window", reason);
    if (const QByteArray reason = tooFewFiles(limits()); !reason.isEmpty())
        sayAndExit("cannot open its window", reason);
    g_previous = qInstallMessageHandler(handler);
    std::atexit(atExit);
    catchXlibConnectionLoss();
    g_noAnswer = lineFor(("cannot open its window: " + noAnswer(g_session, windowWithin)).toStdString());
    std::signal(SIGALRM, windowNeverShown);
    setBound(windowWithin);
    watchForCrashes();
    watchStartingWayland();
}

void started()
{
    g_stage = Stage::Started;
    passOnHeld();
    findConnection();
}

namespace {

// Watches for the window's first appearance on screen (a toolkit window
// exposed); until then the window has not opened, whatever the toolkit has
// built (Qt may make a stand-in screen for a display that never answered).
class FirstExposure final : public QObject
{
public:
    // Until then, the connection is also looked at while the program waits:
    // a connection lost before the window shows may bring no warning, and
    // the program would wait out its bound.
    FirstExposure() { idle_.start(kLookEveryMs, this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()
            && static_cast<QWindow *>(watched)->isExposed()) {
            setBound(std::chrono::milliseconds(0)); // shown: the window system answers
            g_stage = Stage::Shown;
            idle_.stop();
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() == idle_.timerId() && g_stage == Stage::Started && connectionLost())
            sayAndExit("cannot open its window", theConnection() + " broke");
    }

private:
    static constexpr int kLookEveryMs = 200; // a window shows in tens of milliseconds: seldom once
    QBasicTimer idle_;
};

} // namespace

DisplayWatch::DisplayWatch() : firstExposure_(std::make_unique<FirstExposure>())
{
    QCoreApplication::instance()->installEventFilter(firstExposure_.get());
}

DisplayWatch::~DisplayWatch()
{
    g_stage = Stage::Ended;
}

} // namespace session
