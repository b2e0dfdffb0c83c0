// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// What the program says when it cannot open or keep its window: one line on
// standard error, status 1, never a core dump.
#pragma once

#include <QObject>

#include <memory>

namespace startup {

// First of all: standard input, output and error are open, if only on
// /dev/null, so that no connection the toolkit opens takes their numbers and
// the program's words; a write to a pipe nobody reads fails instead of
// ending the program (SIGPIPE is ignored).
void settleStandardFiles();

// Before the application object is built. If no window can open (no display,
// an unreachable one, no platform plugin for it, a limit on the process) the
// program prints one line naming what is missing and exits with 1. Every
// other toolkit message is held until a platform is up; from then on a
// warning hands them on, and a broken connection to the window system ends
// the program with one line. A window system that has not answered within 30
// seconds, when started() has still not been called, is given up on with one
// line too. argc and argv are the program's own, as the toolkit will see them.
void guardStart(int argc, char **argv);

// Once the application object is built: the held messages go on, unchanged,
// to the handler that was there before.
void started();

// While it lives (around the event loop), once the window has appeared on
// screen, the loss of the window system's connection (the X server or the
// Wayland compositor went away) is said as the loss of the window: "lost its
// window", status 1, instead of the toolkit's farewell. Before the window
// appears, the same loss is a window that could not open; after the watch,
// nothing is watched.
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

} // namespace startup
