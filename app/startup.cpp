// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "startup.h"

#include "uifont.h"

#include <QApplication>
#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPixmap>
#include <QPluginLoader>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "mahoujin-16.xpm"
#include "mahoujin-32.xpm"

namespace startup {
namespace {

constexpr const char *kProgram = "mahoujin";

// The toolkit's own start-up arguments (the program has none of its own).
struct ToolkitArguments
{
    QByteArray platform; // -platform NAME[;NAME...]
    QByteArray display; // -display NAME, for X11
    QByteArray pluginPath; // -platformpluginpath DIR
    bool platformGiven = false;
    bool displayGiven = false;
    bool pluginPathGiven = false;
};

ToolkitArguments g_arguments;

ToolkitArguments readArguments(int argc, char **argv)
{
    ToolkitArguments found;
    for (int i = 1; i + 1 < argc; ++i) {
        QByteArray name(argv[i]);
        if (name.startsWith("--"))
            name.remove(0, 1); // the toolkit takes both spellings
        if (name == "-platform") {
            found.platform = argv[++i];
            found.platformGiven = true;
        } else if (name == "-display") {
            found.display = argv[++i];
            found.displayGiven = true;
        } else if (name == "-platformpluginpath") {
            found.pluginPath = argv[++i];
            found.pluginPathGiven = true;
        }
    }
    return found;
}

QByteArray quoted(const QByteArray &text)
{
    return '"' + text + '"';
}

QByteArray xDisplayName()
{
    return g_arguments.displayGiven ? g_arguments.display : qgetenv("DISPLAY");
}

// The platform plugins the toolkit tries, in its order: -platform, else
// QT_QPA_PLATFORM, else Wayland first when a Wayland session is announced,
// then X11 (Qt 6.4, QGuiApplicationPrivate::createPlatformIntegration).
struct PlatformChoice
{
    QByteArrayList names; // without their ":option" parts
    bool chosen = false; // by the user, rather than by the session
};

PlatformChoice platformChoice()
{
    PlatformChoice choice;
    QByteArray list = g_arguments.platform;
    if (!g_arguments.platformGiven || list.isEmpty())
        list = qgetenv("QT_QPA_PLATFORM");
    if (!list.isEmpty()) {
        choice.chosen = true;
        for (const QByteArray &entry : list.split(';'))
            if (const QByteArray name = entry.split(':').constFirst().trimmed(); !name.isEmpty())
                choice.names.append(name);
        return choice;
    }
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        choice.names.append("wayland");
    choice.names.append("xcb");
    return choice;
}

// Where libwayland-client looks for the compositor.
struct WaylandPlace
{
    QByteArray name; // as the user gave it
    QByteArray socket; // the socket's path, empty if it cannot be known
    bool handedOver = false; // WAYLAND_SOCKET: an open connection was passed in
    bool noRuntimeDirectory = false;
};

WaylandPlace waylandPlace()
{
    WaylandPlace place;
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET")) {
        place.handedOver = true;
        return place;
    }
    place.name = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ? qgetenv("WAYLAND_DISPLAY") : "wayland-0";
    if (place.name.startsWith('/')) {
        place.socket = place.name;
        return place;
    }
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.startsWith('/'))
        place.noRuntimeDirectory = true; // libwayland gives up (and says so) without it
    else
        place.socket = runtime + '/' + place.name;
    return place;
}

bool isSocket(const QByteArray &path)
{
    struct stat info
    {
    };
    return ::stat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// 0 when something accepts a connection on the socket, else the errno.
int connectionError(const QByteArray &path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= int(sizeof address.sun_path))
        return ENAMETOOLONG;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    const int error = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// Why the Wayland display cannot possibly be used, before anything tries it;
// empty when it may work.
QByteArray waylandUnreachable(const WaylandPlace &place)
{
    if (place.handedOver)
        return {};
    if (place.noRuntimeDirectory)
        return "XDG_RUNTIME_DIR is not set, so the Wayland display " + quoted(place.name) + " cannot be found";
    if (!isSocket(place.socket))
        return "there is no Wayland display " + quoted(place.name) + " (no socket " + place.socket + ')';
    return {};
}

bool offersPlatform(const QJsonObject &metaData, const QByteArray &key)
{
    if (!metaData.value(QLatin1String("IID"))
             .toString()
             .startsWith(QLatin1String("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface")))
        return false;
    const QJsonArray keys = metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
    for (const QJsonValue &offered : keys)
        if (offered.toString().compare(QString::fromLatin1(key), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Whether a platform plugin for the key is where the toolkit looks for one:
// the platform plugin path, then "platforms" under each library path.
// Needs the application object (it may be half built).
bool platformPluginInstalled(const QByteArray &key)
{
    for (const QStaticPlugin &plugin : QPluginLoader::staticPlugins())
        if (offersPlatform(plugin.metaData(), key))
            return true;
    QStringList directories;
    const QByteArray pluginPath
        = g_arguments.pluginPathGiven ? g_arguments.pluginPath : qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!pluginPath.isEmpty())
        directories << QString::fromLocal8Bit(pluginPath);
    for (const QString &path : QCoreApplication::libraryPaths())
        directories << path + QLatin1String("/platforms");
    for (const QString &directory : directories) {
        for (const QFileInfo &file : QDir(directory).entryInfoList(QDir::Files)) {
            if (QLibrary::isLibrary(file.fileName())
                && offersPlatform(QPluginLoader(file.absoluteFilePath()).metaData(), key))
                return true;
        }
    }
    return false;
}

bool isWayland(const QByteArray &platform)
{
    return platform.startsWith("wayland");
}

// Why one platform cannot be used before anything tries it; empty if it may.
QByteArray certainlyUnusable(const QByteArray &platform)
{
    if (platform == "xcb")
        return xDisplayName().isEmpty() ? QByteArray("DISPLAY is not set") : QByteArray();
    if (isWayland(platform))
        return waylandUnreachable(waylandPlace());
    return {};
}

// Why one platform failed, once the toolkit has tried it.
QByteArray failure(const QByteArray &platform)
{
    if (QByteArray reason = certainlyUnusable(platform); !reason.isEmpty())
        return reason;
    if (isWayland(platform)) {
        const WaylandPlace place = waylandPlace();
        if (!platformPluginInstalled(platform))
            return "the Wayland display " + quoted(place.handedOver ? QByteArray("WAYLAND_SOCKET") : place.name)
                + " needs Qt's Wayland platform plugin (install the package qt6-wayland)";
        if (place.handedOver)
            return "cannot use the Wayland connection passed in WAYLAND_SOCKET";
        if (const int error = connectionError(place.socket); error != 0)
            return "cannot connect to the Wayland display " + quoted(place.name) + ": " + std::strerror(error);
        return "the Wayland display " + quoted(place.name) + " does not accept the program";
    }
    if (!platformPluginInstalled(platform))
        return "the Qt platform plugin " + quoted(platform) + " is not installed";
    if (platform == "xcb")
        return "cannot connect to the X display " + quoted(xDisplayName());
    return "the Qt platform " + quoted(platform) + " could not be started";
}

QByteArray joined(const QByteArrayList &reasons)
{
    QByteArrayList distinct;
    for (const QByteArray &reason : reasons)
        if (!distinct.contains(reason))
            distinct.append(reason);
    return distinct.join("; ");
}

bool noDisplayAtAll(const PlatformChoice &choice)
{
    return !choice.chosen && choice.names == QByteArrayList { "xcb" } && xDisplayName().isEmpty();
}

[[noreturn]] void cannotOpenWindow(const QByteArray &reason)
{
    std::fprintf(stderr, "%s: cannot open its window: %s\n", kProgram, reason.constData());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE); // no static destructors over a half-started toolkit
}

// A toolkit message held while the application object is built.
struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::mutex g_heldLock;
std::vector<HeldMessage> g_held;
QtMessageHandler g_startPrevious = nullptr;

void passOn(QtMessageHandler handler, const HeldMessage &message)
{
    const auto text = [](const QByteArray &s) { return s.isNull() ? nullptr : s.constData(); };
    const QMessageLogContext context(text(message.file), message.line, text(message.function), text(message.category));
    handler(message.type, context, message.text);
}

void startHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        const std::lock_guard lock(g_heldLock);
        g_held.push_back({ type, context.file, context.line, context.function, context.category, text });
        return;
    }
    // The platform could not be started. The toolkit's warnings about it are
    // folded into one line; debug output someone switched on still shows.
    {
        const std::lock_guard lock(g_heldLock);
        for (const HeldMessage &held : g_held)
            if (held.type == QtDebugMsg)
                passOn(g_startPrevious, held);
        g_held.clear();
    }
    const PlatformChoice choice = platformChoice();
    if (noDisplayAtAll(choice))
        cannotOpenWindow("no display: neither WAYLAND_DISPLAY nor DISPLAY is set (start it from a desktop session)");
    QByteArrayList reasons;
    for (const QByteArray &platform : choice.names)
        reasons.append(failure(platform));
    if (reasons.isEmpty()) // QT_QPA_PLATFORM or -platform held no name at all
        reasons.append("no Qt platform plugin is named");
    cannotOpenWindow(joined(reasons));
}

// What the running program watches: its connection to the window system.
enum class Link { Other, X11, Wayland };

Link g_link = Link::Other;
xcb_connection_t *g_xcb = nullptr;
QByteArray g_displayName;
QByteArray g_waylandSocket;
QtMessageHandler g_watchPrevious = nullptr;

bool connectionLost()
{
    switch (g_link) {
    case Link::X11:
        return g_xcb != nullptr && xcb_connection_has_error(g_xcb) != 0;
    case Link::Wayland:
        if (g_waylandSocket.isEmpty())
            return false;
        switch (connectionError(g_waylandSocket)) {
        case ECONNREFUSED:
        case ENOENT:
            return true; // the compositor is gone
        default:
            return false;
        }
    case Link::Other:
        break;
    }
    return false;
}

// The toolkit warns and ends the process when the window system's connection
// breaks (Qt 6.4: exit(1) on X11, _exit(1) on Wayland, from the event loop).
// Its warning is the last thing it does: say it in the program's own words.
void watchHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && connectionLost()) {
        // More than one thread may notice; the first says it and ends the
        // process, the others wait here for the end.
        static std::mutex once;
        once.lock();
        std::fprintf(stderr, "%s: lost its window: the connection to the %s display %s broke\n", kProgram,
            g_link == Link::X11 ? "X" : "Wayland", quoted(g_displayName).constData());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    g_watchPrevious(type, context, text);
}

} // namespace

PlatformStart::PlatformStart(int argc, char **argv)
{
    g_arguments = readArguments(argc, argv);
    const PlatformChoice choice = platformChoice();
    if (noDisplayAtAll(choice))
        cannotOpenWindow("no display: neither WAYLAND_DISPLAY nor DISPLAY is set (start it from a desktop session)");
    // A display that cannot exist is not tried: libwayland would print a
    // line of its own on the way (without XDG_RUNTIME_DIR).
    QByteArrayList reasons;
    for (const QByteArray &platform : choice.names) {
        const QByteArray reason = certainlyUnusable(platform);
        if (reason.isEmpty())
            break;
        reasons.append(reason);
    }
    if (!choice.names.isEmpty() && reasons.size() == choice.names.size())
        cannotOpenWindow(joined(reasons));

    m_previous = qInstallMessageHandler(startHandler);
    g_startPrevious = m_previous;
}

PlatformStart::~PlatformStart()
{
    qInstallMessageHandler(m_previous);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(g_heldLock);
        held.swap(g_held);
    }
    for (const HeldMessage &message : held)
        passOn(m_previous, message);
}

DisplayWatch::DisplayWatch()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
            g_link = Link::X11;
            g_xcb = x11->connection();
            g_displayName = xDisplayName();
        }
    } else if (platform.startsWith(QLatin1String("wayland"))) {
        const WaylandPlace place = waylandPlace();
        g_link = Link::Wayland;
        g_waylandSocket = place.socket;
        g_displayName = place.handedOver ? QByteArray("WAYLAND_SOCKET") : place.name;
    }
    m_previous = qInstallMessageHandler(watchHandler);
    g_watchPrevious = m_previous;
}

DisplayWatch::~DisplayWatch()
{
    qInstallMessageHandler(m_previous);
    g_link = Link::Other;
}

void describeApplication()
{
    QApplication::setApplicationName(QString::fromLatin1(kProgram));
    QApplication::setApplicationVersion(QStringLiteral(MAHOUJIN_VERSION));
    // Lets X11 and Wayland shells match the window to its launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral(MAHOUJIN_APP_ID));

    QIcon icon;
    icon.addPixmap(QPixmap(mahoujin_16));
    icon.addPixmap(QPixmap(mahoujin_32));
    QApplication::setWindowIcon(icon);
}

void reportFontFallback()
{
    if (!uifont::hasJapaneseFamily())
        std::fprintf(stderr, "%s: warning: no Japanese font is installed; using \"%s\" instead\n", kProgram,
            qPrintable(uifont::resolvedFamily()));
}

} // namespace startup
