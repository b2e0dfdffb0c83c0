// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// What the program says when it cannot open or keep its window: one line on
// standard error (say.h), status 1, never a core dump. The reasons are
// decided in reasons.h; here they are gathered and said, with only what Qt
// and the session expose:
// - one message handler (qInstallMessageHandler) for the program's life.
//   While no platform is up (QGuiApplication::platformName() empty) every
//   message is held; if Qt gives up (its fatal message), debug output
//   someone switched on is passed on and the one line is built from the
//   session and the platform plugins in the folders Qt searches, each known
//   by the keys in its metadata (QPluginLoader::metaData(), not loaded); a
//   plugin dlopen() refuses is named with dlerror()'s reason; the display
//   named is probed (xcb_connect, a connect to the Wayland socket) and said
//   unreachable only if it is. If Qt ends the process with exit() while
//   messages are held, an atexit handler says them in the one line.
// - once a platform is up, each warning asks whether the program's own
//   connection is broken: on X11 libxcb, from QNativeInterface::
//   QX11Application; on Wayland Qt's socket to the compositor (the one in
//   WAYLAND_SOCKET, or the one whose peer is the display's socket, by path
//   or by the file it names), which the kernel marks hung up (POLLHUP,
//   POLLRDHUP) once the compositor is gone, whatever ended it. A fault the
//   program cannot tell about (a compositor that breaks the protocol and
//   stays) leaves Qt's own line.
// - while the toolkit starts its platform (no timer of the program's runs
//   then), a thread looks at its Wayland socket: one the compositor hung up
//   on, which the toolkit has not noticed a tenth of a second later, is a
//   window that cannot open (libwayland 1.23 may spin for good on it).
// - the window system's bound is a timer (SIGALRM), whose handler only
//   writes a line made beforehand.
#pragma once

#include "commandline.h"

#include <QObject>

#include <chrono>
#include <memory>

namespace session {

// Before the application object is built. If no window can open (no display,
// an unreachable one, no platform plugin for it, a limit on the process, too
// few files left for the toolkit) the program prints one line naming what is
// missing and exits with 1. Every other toolkit message is held until a
// platform is up; from then on a warning hands them on, and a broken
// connection to the window system ends the program with one line. A window
// system that has not shown the window within WINDOWWITHIN (until
// DisplayWatch sees its first exposure) is given up on with one line too: it answers the toolkit's first questions
// in well under a second, on a busy machine in a few; one that takes this
// long never will (a stopped X server, a Wayland compositor that never
// answers). LINE is the program's command line, read (its -platform and
// -display count).
void guardStart(const CommandLine &line, std::chrono::milliseconds windowWithin = std::chrono::seconds(30));

// Once the application object is built: the held messages go on, unchanged,
// to the handler that was there before.
void started();

// While it lives (around the event loop): the bound of guardStart() runs
// until a window of the toolkit's is first exposed; from then on the loss of
// the window system's connection (the X server or the Wayland compositor
// went away) is said as the loss of the window: "lost its window", status 1,
// instead of the toolkit's farewell. Before that, the same loss is a window
// that could not open; after the watch, nothing is watched.
class DisplayWatch
{
public:
    DisplayWatch();
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch &) = delete;
    DisplayWatch &operator=(const DisplayWatch &) = delete;

private:
    std::unique_ptr<QObject> firstExposure_;
};

} // namespace session
