// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// What the program says when it cannot open or keep its window: one line on
// standard error, status 1, never a core dump.
#pragma once

#include <QtGlobal>

namespace startup {

// First of all: standard input, output and error are open, if only on
// /dev/null, so that no connection the toolkit opens takes their numbers and
// the program's words; a write to a pipe nobody reads fails instead of
// ending the program (SIGPIPE is ignored).
void settleStandardFiles();

// Before the application object is built. If no window can open (no display,
// an unreachable one, no platform plugin for it) the program prints one line
// naming what is missing and exits with 1. Every other toolkit message is
// held until started(). argc and argv are the program's own, as the toolkit
// will see them.
void guardStart(int argc, char **argv);

// Once the application object is built: the held messages go on, unchanged,
// to the handler that was there before.
void started();

// While it lives (around the event loop), the loss of the window system's
// connection (the X server or the Wayland compositor went away) ends the
// program with one line and status 1 instead of the toolkit's farewell.
// Every other message goes on to the previous handler.
class DisplayWatch
{
public:
    DisplayWatch();
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch &) = delete;
    DisplayWatch &operator=(const DisplayWatch &) = delete;

private:
    QtMessageHandler m_previous;
};

} // namespace startup
