// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "reasons.h"

#include <algorithm>
#include <climits>

namespace session {
namespace {

// Matches by prefix, so variants such as "wayland-egl" count as well as plain "wayland". The
// comparison is case-sensitive.
bool isWayland(const QByteArray &platform)
{
    return platform.startsWith("wayland");
}

// A descriptor handed over counts even when no display name is set; a negative handedOver means
// there is none.
bool waylandNamed(const Session &session)
{
    return !session.wayland.isEmpty() || session.handedOver >= 0;
}

// The limit on open files, when the program is near it.
QByteArray openFilesNote(const Limits &limits)
{
    // No limit, or enough room left, gives an empty note, so callers can append the result
    // unconditionally. Exactly enough room is still enough.
    if (!limits.openFiles || limits.filesOpen + kFilesTheWindowNeeds <= *limits.openFiles)
        return {};
    return " (only " + QByteArray::number(*limits.openFiles) + " files may be open at once, ulimit -n)";
}

QByteArray addressSpaceNote(const Limits &limits)
{
    // Unlike the note on open files, this one appears whenever a limit is set, however large,
    // since usage is not compared with it. The limit is held in bytes: 1048576 is printed as 1024
    // KiB, the unit ulimit -v takes.
    if (!limits.addressSpace)
        return {};
    return " (the address space is limited to " + QByteArray::number(*limits.addressSpace / 1024) + " KiB, ulimit -v)";
}

} // namespace

QByteArray quoted(const QByteArray &text)
{
    return '"' + text + '"';
}

QByteArray theWaylandDisplay(const Session &session)
{
    // The descriptor is tested first because libwayland also prefers WAYLAND_SOCKET to a display
    // name.
    if (session.handedOver >= 0)
        return "the Wayland display passed in WAYLAND_SOCKET";
    return "the Wayland display " + quoted(session.wayland);
}

QByteArray theXDisplay(const Session &session)
{
    return "the X display " + quoted(session.xDisplay);
}

Session readSession(const Environment &environment, const QByteArray &platformOption, const QByteArray &displayOption)
{
    Session session;
    session.xDisplay = displayOption.isEmpty() ? environment.display : displayOption;
    session.wayland = environment.waylandDisplay;
    session.runtimeDir = environment.runtimeDir;
    // Only a null value means that nothing was handed over. An empty or non-numeric one fails
    // toInt(), and a negative one would read as "none", so all of these become INT_MAX and still
    // count as named.
    if (!environment.waylandSocket.isNull()) {
        bool number = false;
        session.handedOver = environment.waylandSocket.toInt(&number);
        if (!number || session.handedOver < 0)
            session.handedOver = INT_MAX; // named, but no connection libwayland can use
    }
    const QByteArray platform = platformOption.isEmpty() ? environment.qpaPlatform : platformOption;
    // Each entry may carry arguments after a colon: "wayland:a=b; xcb" yields "wayland" and "xcb".
    // Blank entries are dropped, so a value of only separators leaves the list empty and
    // namedPlatforms() falls back to the displays.
    for (const QByteArray &entry : platform.split(';'))
        if (const QByteArray name = entry.split(':').constFirst().trimmed(); !name.isEmpty())
            session.platforms.append(name);
    return session;
}

QByteArrayList namedPlatforms(const Session &session)
{
    if (!session.platforms.isEmpty())
        return session.platforms;
    // With no platform requested, the displays decide, Wayland ahead of X. The list stays empty if
    // neither is named.
    QByteArrayList names;
    if (waylandNamed(session))
        names.append("wayland");
    if (!session.xDisplay.isEmpty())
        names.append("xcb");
    return names;
}

QByteArray waylandSocketPath(const Session &session)
{
    // "wayland-0" is libwayland's own default name. A relative name is joined to the runtime
    // directory, so "wayland-1" under "/run/user/1000" becomes "/run/user/1000/wayland-1"; an
    // absolute one needs no directory.
    const QByteArray name = session.wayland.isEmpty() ? QByteArray("wayland-0") : session.wayland;
    return name.startsWith('/') ? name : session.runtimeDir + '/' + name;
}

QByteArray reasonBeforeStart(const Session &session)
{
    const QByteArrayList platforms = namedPlatforms(session);
    // An empty result means no certain failure. A single non-Wayland candidate is enough for that,
    // as it may still start. The explicit empty check matters because all_of() is true for an
    // empty list.
    if (!session.runtimeDir.isEmpty() || platforms.isEmpty()
        || !std::all_of(platforms.cbegin(), platforms.cend(), isWayland) || session.handedOver >= 0
        || session.wayland.startsWith('/'))
        return {};
    // Reached only when a platform was requested by name, since without a display name or a
    // descriptor namedPlatforms() would not have offered Wayland itself.
    if (session.wayland.isEmpty())
        return "XDG_RUNTIME_DIR is not set, so the Qt platform " + quoted(platforms.constFirst())
            + " cannot find a Wayland display";
    return "XDG_RUNTIME_DIR is not set, so " + theWaylandDisplay(session) + " cannot be found";
}

QByteArray tooFewFiles(const Limits &limits)
{
    if (!limits.openFiles || limits.filesOpen + kFilesTheWindowNeeds <= *limits.openFiles)
        return {};
    // The need reported is the files already open plus those the window takes, so it can be
    // compared directly with the limit.
    return "only " + QByteArray::number(*limits.openFiles)
        + " files may be open at once (ulimit -n), and its window needs "
        + QByteArray::number(limits.filesOpen + kFilesTheWindowNeeds);
}

QByteArray failure(const Session &session, const QByteArray &platform, const std::vector<PlatformPlugin> &plugins,
    const Probe &probe, const Limits &limits)
{
    // Qt matches platform names without regard to case.
    const auto plugin = std::find_if(plugins.cbegin(), plugins.cend(), [&](const PlatformPlugin &p) {
        return p.keys.contains(QString::fromLocal8Bit(platform), Qt::CaseInsensitive);
    });
    // The checks run from the earliest obstacle to the latest: plugin missing, plugin not
    // loadable, display not named, display not answering. The first that applies is the reason
    // given.
    if (plugin == plugins.cend()) {
        const bool anyWayland = std::any_of(plugins.cbegin(), plugins.cend(), [](const PlatformPlugin &p) {
            return std::any_of(
                p.keys.cbegin(), p.keys.cend(), [](const QString &key) { return isWayland(key.toLatin1()); });
        });
        // The package is suggested only if no installed plugin has a Wayland key. If another
        // Wayland variant is present, just the requested name is reported missing.
        if (isWayland(platform) && !anyWayland)
            return (waylandNamed(session) ? theWaylandDisplay(session) : "the Qt platform " + quoted(platform))
                + " needs Qt's Wayland platform plugin (install the package qt6-wayland)";
        return "the Qt platform plugin " + quoted(platform) + " is not installed";
    }
    // Both limits are added here because either can make loading a library fail.
    if (probe.loadError)
        return "the Qt platform plugin " + quoted(platform) + " cannot be loaded: " + *probe.loadError
            + addressSpaceNote(limits) + openFilesNote(limits);
    if (platform == "xcb") {
        if (session.xDisplay.isEmpty())
            return "DISPLAY is not set";
        if (!probe.displayAnswers)
            return "cannot connect to " + theXDisplay(session) + openFilesNote(limits);
        return "the Qt platform \"xcb\" could not be started on " + theXDisplay(session) + openFilesNote(limits);
    }
    if (isWayland(platform)) {
        // Must precede the test for an empty name, because a handed-over connection needs no
        // WAYLAND_DISPLAY. The probe's answer is not used for it.
        if (session.handedOver >= 0)
            return "the Qt platform " + quoted(platform) + " could not be started on " + theWaylandDisplay(session);
        if (session.wayland.isEmpty())
            return "WAYLAND_DISPLAY is not set";
        if (!probe.displayAnswers)
            return "cannot connect to " + theWaylandDisplay(session) + openFilesNote(limits);
        return "the Qt platform " + quoted(platform) + " could not be started on " + theWaylandDisplay(session)
            + openFilesNote(limits);
    }
    return "the Qt platform " + quoted(platform) + " could not be started" + openFilesNote(limits);
}

QByteArray noDisplay()
{
    return "no display: neither WAYLAND_DISPLAY nor DISPLAY is set (start it from a desktop session)";
}

QByteArray noAnswer(const Session &session, std::chrono::milliseconds bound)
{
    QByteArray who = "the window system";
    const QByteArrayList platforms = namedPlatforms(session);
    // One display is blamed only when every candidate leads to it; with both Wayland and xcb
    // possible, the general wording stays.
    if (!platforms.isEmpty() && std::all_of(platforms.cbegin(), platforms.cend(), isWayland))
        who = theWaylandDisplay(session);
    else if (platforms == QByteArrayList { "xcb" } && !session.xDisplay.isEmpty())
        who = theXDisplay(session);
    const auto ms = bound.count();
    // Whole seconds are printed as such, the rest in milliseconds: 30000 gives "30 seconds", 1000
    // "1 second", 1500 "1500 ms".
    const QByteArray within = ms % 1000 == 0 ? QByteArray::number(ms / 1000) + (ms == 1000 ? " second" : " seconds")
                                             : QByteArray::number(ms) + " ms";
    return who + " did not answer within " + within;
}

} // namespace session
