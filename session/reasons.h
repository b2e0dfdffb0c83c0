// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Why the window cannot open, decided from plain values: what the session
// names, which platform plugins exist, what a probe of the display said, and
// the limits on the process. Pure: guard.h gathers the values and says the
// line ("cannot open its window: " and the reason).
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

namespace session {

// What the session names, from the environment and Qt's documented options,
// as the user gave them. Which platform Qt tries, and in which order, is its
// own business: a reason speaks only of what was named.
struct Session
{
    QByteArrayList platforms; // -platform or QT_QPA_PLATFORM, names only; empty: Qt chooses
    QByteArray xDisplay; // -display or DISPLAY
    QByteArray wayland; // WAYLAND_DISPLAY
    QByteArray runtimeDir; // XDG_RUNTIME_DIR
    int handedOver = -1; // WAYLAND_SOCKET: the open Wayland connection passed in, else -1
};

// The environment's values (a null QByteArray: not set) and the command
// line's -platform and -display (empty: not given), which win.
struct Environment
{
    QByteArray qpaPlatform, display, waylandDisplay, runtimeDir, waylandSocket;
};
Session readSession(const Environment &environment, const QByteArray &platformOption, const QByteArray &displayOption);

// The platforms asked for, else the window systems whose displays are named.
QByteArrayList namedPlatforms(const Session &session);

// TEXT in double quotes.
QByteArray quoted(const QByteArray &text);

// The displays as the program's lines name them: "the X display \":0\"",
// "the Wayland display \"wayland-0\"" (or the one passed in WAYLAND_SOCKET).
QByteArray theXDisplay(const Session &session);
QByteArray theWaylandDisplay(const Session &session);

// Where libwayland looks for the named display (wayland-0 when none is named).
QByteArray waylandSocketPath(const Session &session);

// The one case settled before Qt starts: Wayland is all that is named and
// XDG_RUNTIME_DIR is not set, where libwayland would print a line of its
// own. Empty otherwise.
QByteArray reasonBeforeStart(const Session &session);

// A platform plugin where Qt looks for them, with the platform names its
// metadata lists.
struct PlatformPlugin
{
    QString file;
    QStringList keys;
};

// What a probe found about one named platform once Qt gave up on it.
struct Probe
{
    std::optional<QByteArray> loadError; // the dynamic linker's refusal of its plugin; none: it loads
    bool displayAnswers = false; // the display it was named for takes a connection
};

// The limits on the process that may stop a platform, none when unlimited.
struct Limits
{
    std::optional<quint64> addressSpace; // bytes, ulimit -v
    std::optional<quint64> openFiles; // ulimit -n
    quint64 filesOpen = 0; // open now
};

// Files the toolkit opens of its own while it starts and shows the window
// (its connections, wake-up pipes, fonts, the buses). Measured on Xvfb with
// the standard three open: the window opens, is drawn and closes with 6
// more beside a session bus (with 5 it maps and stays black, and cannot be
// closed), with 7 more once the accessibility bus is on (not 6); offscreen
// needs fewer. Twice that leaves room for plugins and the toolkit's growth.
inline constexpr quint64 kFilesTheWindowNeeds = 16;

// When the limit on open files leaves fewer than kFilesTheWindowNeeds free:
// the reason naming the limit and what it would need. Empty otherwise.
QByteArray tooFewFiles(const Limits &limits);

// Why PLATFORM, named, did not start.
QByteArray failure(const Session &session, const QByteArray &platform, const std::vector<PlatformPlugin> &plugins,
    const Probe &probe, const Limits &limits);

// The reason when no display is named at all.
QByteArray noDisplay();

// The reason when the window has not been shown within BOUND of the start.
QByteArray noAnswer(const Session &session, std::chrono::milliseconds bound);

} // namespace session
