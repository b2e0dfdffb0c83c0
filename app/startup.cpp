// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "startup.h"

#include "application.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QWindow>

#include <xcb/xcb.h>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace startup {
namespace {

// What the session names, from the environment and the toolkit's documented
// options, as the user gave them. Which platform the toolkit tries, and in
// which order, is its own business: a reason speaks only of what was named.
struct Session
{
    QByteArrayList platforms; // -platform or QT_QPA_PLATFORM, names only; empty: the toolkit chooses
    QByteArray xDisplay; // -display or DISPLAY
    QByteArray wayland; // WAYLAND_DISPLAY
    QByteArray runtimeDir; // XDG_RUNTIME_DIR
    int handedOver = -1; // WAYLAND_SOCKET: the open Wayland connection passed in, else -1
};
Session g_session;

bool isWayland(const QByteArray &platform)
{
    return platform.startsWith("wayland");
}

bool waylandNamed()
{
    return !g_session.wayland.isEmpty() || g_session.handedOver >= 0;
}

// The platforms asked for, else the window systems whose displays are named.
QByteArrayList namedPlatforms()
{
    if (!g_session.platforms.isEmpty())
        return g_session.platforms;
    QByteArrayList names;
    if (waylandNamed())
        names.append("wayland");
    if (!g_session.xDisplay.isEmpty())
        names.append("xcb");
    return names;
}

QByteArray quoted(const QByteArray &text)
{
    return '"' + text + '"';
}

QByteArray theWaylandDisplay()
{
    if (g_session.handedOver >= 0)
        return "the Wayland display passed in WAYLAND_SOCKET";
    return "the Wayland display " + quoted(g_session.wayland);
}

QByteArray theXDisplay()
{
    return "the X display " + quoted(g_session.xDisplay);
}

// Where libwayland looks for the named display (wayland-0 when none is named).
QByteArray waylandSocketPath()
{
    const QByteArray name = g_session.wayland.isEmpty() ? QByteArray("wayland-0") : g_session.wayland;
    return name.startsWith('/') ? name : g_session.runtimeDir + '/' + name;
}

[[noreturn]] void sayAndExit(const char *what, const QByteArray &reason)
{
    // A write that fails (standard error closed, full, or a pipe nobody
    // reads) changes nothing: the status says it.
    std::fprintf(stderr, "%s: %s: %s\n", application::kName, what, reason.constData());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE); // no static destructors over a toolkit that cannot go on
}

// --- Why a named platform did not start --------------------------------------

// A platform plugin where the toolkit looks for them (QCoreApplication::
// libraryPaths(), which holds QLibraryInfo's PluginsPath, and
// QT_QPA_PLATFORM_PLUGIN_PATH), with the platform names its metadata lists.
// Needs the application object (it may be half built).
struct PlatformPlugin
{
    QString file;
    QStringList keys;
};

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
            // Read from the file; the plugin is not loaded.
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

const PlatformPlugin *pluginFor(const std::vector<PlatformPlugin> &plugins, const QByteArray &platform)
{
    // The toolkit matches platform names without regard to case.
    const auto found = std::find_if(plugins.cbegin(), plugins.cend(), [&](const PlatformPlugin &plugin) {
        return plugin.keys.contains(QString::fromLocal8Bit(platform), Qt::CaseInsensitive);
    });
    return found == plugins.cend() ? nullptr : &*found;
}

// The limit on open files, when the program is near it: the toolkit needs a
// few files (its connections, its wake-up pipes) of its own to start.
QByteArray openFilesNote()
{
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return {};
    DIR *fds = ::opendir("/proc/self/fd");
    rlim_t open = 0;
    if (fds) {
        while (const dirent *entry = ::readdir(fds))
            open += entry->d_name[0] != '.';
        ::closedir(fds);
    }
    if (fds && open + 16 < limit.rlim_cur)
        return {};
    return " (only " + QByteArray::number(quint64(limit.rlim_cur)) + " files may be open at once, ulimit -n)";
}

// The address space limit, when there is one, beside a plugin that would not load.
QByteArray addressSpaceNote()
{
    rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return {};
    return " (the address space is limited to " + QByteArray::number(quint64(limit.rlim_cur / 1024))
        + " KiB, ulimit -v)";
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
    const QByteArray path = waylandSocketPath();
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

// Why a platform that was named did not start, once the toolkit gave up.
QByteArray failure(const QByteArray &platform, const std::vector<PlatformPlugin> &plugins)
{
    const PlatformPlugin *plugin = pluginFor(plugins, platform);
    if (!plugin) {
        const bool anyWayland = std::any_of(plugins.cbegin(), plugins.cend(), [](const PlatformPlugin &p) {
            return std::any_of(
                p.keys.cbegin(), p.keys.cend(), [](const QString &key) { return isWayland(key.toLatin1()); });
        });
        if (isWayland(platform) && !anyWayland)
            return (waylandNamed() ? theWaylandDisplay() : "the Qt platform " + quoted(platform))
                + " needs Qt's Wayland platform plugin (install the package qt6-wayland)";
        return "the Qt platform plugin " + quoted(platform) + " is not installed";
    }
    // The dynamic linker's own reason; the toolkit, having tried first, keeps none.
    if (!::dlopen(QFile::encodeName(plugin->file).constData(), RTLD_LAZY | RTLD_LOCAL))
        return "the Qt platform plugin " + quoted(platform) + " cannot be loaded: " + QByteArray(::dlerror())
            + addressSpaceNote() + openFilesNote();
    if (platform == "xcb") {
        if (g_session.xDisplay.isEmpty())
            return "DISPLAY is not set";
        if (!xDisplayAnswers())
            return "cannot connect to " + theXDisplay() + openFilesNote();
        return "the Qt platform \"xcb\" could not be started on " + theXDisplay() + openFilesNote();
    }
    if (isWayland(platform)) {
        if (g_session.handedOver >= 0)
            return "the Qt platform " + quoted(platform) + " could not be started on " + theWaylandDisplay();
        if (g_session.wayland.isEmpty())
            return "WAYLAND_DISPLAY is not set";
        if (!waylandSocketAnswers())
            return "cannot connect to " + theWaylandDisplay() + openFilesNote();
        return "the Qt platform " + quoted(platform) + " could not be started on " + theWaylandDisplay()
            + openFilesNote();
    }
    return "the Qt platform " + quoted(platform) + " could not be started" + openFilesNote();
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

int findWaylandSocket()
{
    if (g_session.handedOver >= 0)
        return isSocket(g_session.handedOver) ? g_session.handedOver : -1;
    const QByteArray path = waylandSocketPath();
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
        g_waylandFd = findWaylandSocket();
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
    if (g_xcb)
        return "the connection to " + theXDisplay();
    return "the connection to " + theWaylandDisplay();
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
    const QByteArrayList platforms = namedPlatforms();
    if (platforms.isEmpty())
        sayAndExit("cannot open its window",
            "no display: neither WAYLAND_DISPLAY nor DISPLAY is set (start it from a desktop session)");
    const std::vector<PlatformPlugin> plugins = platformPlugins();
    QByteArrayList reasons;
    for (const QByteArray &platform : platforms)
        if (const QByteArray reason = failure(platform, plugins); !reasons.contains(reason))
            reasons.append(reason);
    sayAndExit("cannot open its window", reasons.join("; "));
}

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
        if (type == QtFatalMsg)
            cannotStart();
        const std::lock_guard lock(g_heldLock);
        g_held.push_back({ type, context.file, context.function, context.category, context.line, text });
        return;
    }
    if (stage != Stage::Ended && !chatter && connectionLost()) {
        static std::mutex once; // the first thread to notice says it, the others wait for the end
        once.lock();
        for (const HeldMessage &message : takeHeld())
            if (message.type == QtDebugMsg)
                message.passOn(g_previous);
        sayAndExit(stage == Stage::Shown ? "lost its window" : "cannot open its window", theConnection() + " broke");
    }
    passOnHeld();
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

// The window system answers the toolkit's first questions in well under a
// second, on a busy machine in a few; one that takes this long never will
// (a Wayland socket that writes garbage and hangs up leaves Qt 6.8 waiting
// for good).
constexpr unsigned kWindowSystemAnswersWithinS = 30;

// Made before the bound is set, so that the signal handler only writes it.
char g_noAnswerLine[512];
std::size_t g_noAnswerLength = 0;

void prepareNoAnswerLine()
{
    QByteArray who = "the window system";
    const QByteArrayList platforms = namedPlatforms();
    if (!platforms.isEmpty() && std::all_of(platforms.cbegin(), platforms.cend(), isWayland))
        who = theWaylandDisplay();
    else if (platforms == QByteArrayList { "xcb" } && !g_session.xDisplay.isEmpty())
        who = theXDisplay();
    const QByteArray line = QByteArray(application::kName) + ": cannot open its window: " + who
        + " did not answer within " + QByteArray::number(kWindowSystemAnswersWithinS) + " seconds\n";
    g_noAnswerLength = std::min(sizeof g_noAnswerLine, std::size_t(line.size()));
    std::memcpy(g_noAnswerLine, line.constData(), g_noAnswerLength);
}

extern "C" void noAnswer(int)
{
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, g_noAnswerLine, g_noAnswerLength);
    ::_exit(1);
}

} // namespace

void settleStandardFiles()
{
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF)
            if (const int null = ::open("/dev/null", O_RDWR); null >= 0 && null != fd)
                ::close(null); // only the lowest free number is of use
    std::signal(SIGPIPE, SIG_IGN);
}

void guardStart(int argc, char **argv)
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    g_session.xDisplay = qgetenv("DISPLAY");
    g_session.wayland = qgetenv("WAYLAND_DISPLAY");
    g_session.runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET")) {
        bool number = false;
        g_session.handedOver = qEnvironmentVariableIntValue("WAYLAND_SOCKET", &number);
        if (!number || g_session.handedOver < 0)
            g_session.handedOver = INT_MAX; // named, but no connection libwayland can use
    }
    for (int i = 1; i + 1 < argc; ++i) {
        QByteArray option(argv[i]);
        if (option.startsWith("--"))
            option.remove(0, 1); // the toolkit takes both spellings
        if (option == "-platform")
            platform = argv[++i];
        else if (option == "-display")
            g_session.xDisplay = argv[++i];
    }
    for (const QByteArray &entry : platform.split(';'))
        if (const QByteArray name = entry.split(':').constFirst().trimmed(); !name.isEmpty())
            g_session.platforms.append(name);

    // Asked for a Wayland display without XDG_RUNTIME_DIR, libwayland prints
    // a line of its own: when Wayland is all that is named, nothing asks.
    const QByteArrayList platforms = namedPlatforms();
    if (g_session.runtimeDir.isEmpty() && !platforms.isEmpty()
        && std::all_of(platforms.cbegin(), platforms.cend(), isWayland) && g_session.handedOver < 0
        && !g_session.wayland.startsWith('/'))
        sayAndExit("cannot open its window",
            g_session.wayland.isEmpty() ? "XDG_RUNTIME_DIR is not set, so the Qt platform "
                    + quoted(platforms.constFirst()) + " cannot find a Wayland display"
                                        : "XDG_RUNTIME_DIR is not set, so " + theWaylandDisplay() + " cannot be found");
    g_previous = qInstallMessageHandler(handler);
    std::atexit(atExit);
    prepareNoAnswerLine();
    std::signal(SIGALRM, noAnswer);
    ::alarm(kWindowSystemAnswersWithinS);
}

void started()
{
    ::alarm(0);
    std::signal(SIGALRM, SIG_DFL);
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
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()
            && static_cast<QWindow *>(watched)->isExposed()) {
            g_stage = Stage::Shown;
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }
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

} // namespace startup
