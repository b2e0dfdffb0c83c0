// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// What the program says when it cannot start or keep its window: one line
// each, on standard error, with status 1 and never a core dump.
#pragma once

#include <QtGlobal>

namespace startup {

// Guards the construction of the application object. If no window system
// can be used (no display, an unreachable one, no platform plugin for it)
// the program prints one line naming what is wrong and exits with 1; a
// display that certainly cannot be reached is reported before the toolkit
// tries it. Every other toolkit message is held while the guard lives and
// then passed on to the handler that was there before, unchanged.
// argc and argv are the program's own, as the toolkit will see them.
class PlatformStart
{
public:
    PlatformStart(int argc, char **argv);
    ~PlatformStart();
    PlatformStart(const PlatformStart &) = delete;
    PlatformStart &operator=(const PlatformStart &) = delete;

private:
    QtMessageHandler m_previous;
};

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

// Names, version, desktop id and icon, for the window system and launchers.
void describeApplication();

// Warns once when no Japanese font is installed and names the one used.
void reportFontFallback();

} // namespace startup
