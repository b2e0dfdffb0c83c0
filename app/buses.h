// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Screen readers reach the window through two D-Bus buses: the session bus,
// where the accessibility bus is found, and the accessibility bus itself.
// The toolkit waits on them for minutes or without end: a bus that never answers would
// leave the program with no window, or a window that cannot be closed.
#pragma once

namespace buses {

// How long a bus may take to answer, in milliseconds, for all of the
// questions together: a bus on the same machine answers in well under a
// millisecond, and in tens of milliseconds on a machine busy on every core.
inline constexpr int kAnswerWithinMs = 5000;

// Before the application object is built. Asks the buses the toolkit will
// use what the toolkit will ask them first (the session bus's Hello and
// whether org.a11y.Bus is there; that service's ScreenReaderEnabled and
// GetAddress; the accessibility bus's Hello), with the one bound above. If
// one of them does not answer in time, the toolkit is kept from it for this
// process (AT_SPI_BUS_ADDRESS, and DBUS_SESSION_BUS_ADDRESS if it is the
// session bus, then name a socket that refuses at once) and one line says
// that screen readers cannot reach the window. A bus that is missing, or
// that refuses, the toolkit gives up on at once by itself: nothing changes.
void avoidSilentBuses();

} // namespace buses
