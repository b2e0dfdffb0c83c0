// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "startup.h"

#include "application.h"

#include <QByteArrayList>
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
    bool handedOver = false; // WAYLAND_SOCKET: an open Wayland connection was passed in
};
Session g_session;

bool isWayland(const QByteArray &platform)
{
    return platform.startsWith("wayland");
}

// The platforms asked for, else the window systems whose displays are named.
QByteArrayList namedPlatforms()
{
    if (!g_session.platforms.isEmpty())
        return g_session.platforms;
    QByteArrayList names;
    if (!g_session.wayland.isEmpty() || g_session.handedOver)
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
    if (g_session.handedOver)
        return "the Wayland display passed in WAYLAND_SOCKET";
    return "the Wayland display" + (g_session.wayland.isEmpty() ? QByteArray() : ' ' + quoted(g_session.wayland));
}

// Whether a plugin file for the platform lies where the toolkit looks for
// platform plugins. Needs the application object (it may be half built).
bool pluginInstalled(const QByteArray &platform)
{
    QStringList directories;
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM_PLUGIN_PATH"))
        directories << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (const QString &path : QCoreApplication::libraryPaths()) // QLibraryInfo's PluginsPath among them
        directories << path + QLatin1String("/platforms");
    const QStringList pattern { u'*' + QString::fromLatin1(platform) + u'*' };
    return std::any_of(directories.cbegin(), directories.cend(),
        [&](const QString &directory) { return !QDir(directory).entryList(pattern, QDir::Files).isEmpty(); });
}

// Why a platform that was named did not start, once the toolkit gave up.
QByteArray failure(const QByteArray &platform)
{
    if (isWayland(platform))
        return pluginInstalled(platform)
            ? "cannot connect to " + theWaylandDisplay()
            : theWaylandDisplay() + " needs Qt's Wayland platform plugin (install the package qt6-wayland)";
    if (!pluginInstalled(platform))
        return "the Qt platform plugin " + quoted(platform) + " is not installed";
    if (platform == "xcb")
        return g_session.xDisplay.isEmpty() ? "DISPLAY is not set"
                                            : "cannot connect to the X display " + quoted(g_session.xDisplay);
    return "the Qt platform " + quoted(platform) + " could not be started";
}

[[noreturn]] void sayAndExit(const char *what, const QByteArray &reason)
{
    std::fprintf(stderr, "%s: %s: %s\n", application::kName, what, reason.constData());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE); // no static destructors over a toolkit that cannot go on
}

// A toolkit message held while the application object is built.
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
QtMessageHandler g_startPrevious = nullptr;

std::vector<HeldMessage> takeHeld()
{
    const std::lock_guard lock(g_heldLock);
    return std::exchange(g_held, {});
}

// The toolkit ends with a fatal message when no platform could be started.
// Its warnings about that are folded into one line; debug output that
// someone switched on still shows.
void startHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        const std::lock_guard lock(g_heldLock);
        g_held.push_back({ type, context.file, context.function, context.category, context.line, text });
        return;
    }
    for (const HeldMessage &message : takeHeld())
        if (message.type == QtDebugMsg)
            message.passOn(g_startPrevious);
    const QByteArrayList platforms = namedPlatforms();
    if (platforms.isEmpty())
        sayAndExit("cannot open its window",
            "no display: neither WAYLAND_DISPLAY nor DISPLAY is set (start it from a desktop session)");
    QByteArrayList reasons;
    for (const QByteArray &platform : platforms)
        if (const QByteArray reason = failure(platform); !reasons.contains(reason))
            reasons.append(reason);
    sayAndExit("cannot open its window", reasons.join("; "));
}

// The running program's connection to the window system. libxcb is in every
// process of the toolkit's (libX11 needs it) and is linked; libwayland-client
// is loaded only on Wayland, where its own wl_display_connect tells whether
// the compositor is still there.
xcb_connection_t *g_xcb = nullptr;
void *(*g_waylandConnect)(const char *) = nullptr;
void (*g_waylandDisconnect)(void *) = nullptr;
QByteArray g_watched; // how the lost line names the display
QtMessageHandler g_watchPrevious = nullptr;

bool connectionLost()
{
    if (g_xcb)
        return xcb_connection_has_error(g_xcb) != 0;
    if (!g_waylandConnect || !g_waylandDisconnect)
        return false;
    void *probe = g_waylandConnect(nullptr);
    if (probe)
        g_waylandDisconnect(probe);
    return probe == nullptr;
}

// The toolkit warns and ends the process when the window system's connection
// breaks: its warning is the last thing it does. Say it in the program's own
// words instead.
void watchHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg && connectionLost()) {
        static std::mutex once; // the first thread to notice says it, the others wait for the end
        once.lock();
        sayAndExit("lost its window", "the connection to " + g_watched + " broke");
    }
    g_watchPrevious(type, context, text);
}

} // namespace

void guardStart(int argc, char **argv)
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    g_session.xDisplay = qgetenv("DISPLAY");
    g_session.wayland = qgetenv("WAYLAND_DISPLAY");
    g_session.handedOver = qEnvironmentVariableIsSet("WAYLAND_SOCKET");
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

    // Asked for a Wayland display by name without XDG_RUNTIME_DIR, libwayland
    // prints a line of its own: when Wayland is all that is named, nothing asks.
    const QByteArrayList platforms = namedPlatforms();
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && !platforms.isEmpty()
        && std::all_of(platforms.cbegin(), platforms.cend(), isWayland) && !g_session.handedOver
        && !g_session.wayland.startsWith('/'))
        sayAndExit(
            "cannot open its window", "XDG_RUNTIME_DIR is not set, so " + theWaylandDisplay() + " cannot be found");
    g_startPrevious = qInstallMessageHandler(startHandler);
}

void started()
{
    qInstallMessageHandler(g_startPrevious);
    for (const HeldMessage &message : takeHeld())
        message.passOn(g_startPrevious);
}

DisplayWatch::DisplayWatch()
{
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        g_xcb = x11->connection();
        g_watched = "the X display " + quoted(g_session.xDisplay);
    } else if (isWayland(QGuiApplication::platformName().toLatin1())) {
        g_waylandConnect = reinterpret_cast<void *(*)(const char *)>(
            QLibrary::resolve(QStringLiteral("wayland-client"), 0, "wl_display_connect"));
        g_waylandDisconnect = reinterpret_cast<void (*)(void *)>(
            QLibrary::resolve(QStringLiteral("wayland-client"), 0, "wl_display_disconnect"));
        g_watched = theWaylandDisplay();
    }
    m_previous = qInstallMessageHandler(watchHandler);
    g_watchPrevious = m_previous;
}

DisplayWatch::~DisplayWatch()
{
    qInstallMessageHandler(m_previous);
    g_xcb = nullptr;
    g_waylandConnect = nullptr;
}

} // namespace startup
