// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Screen readers reach the window through two D-Bus buses: the session bus,
// where the accessibility bus is found, and the accessibility bus itself.
// The toolkit waits on them for minutes or without end: a bus that never
// answers would leave the program with no window, or a window that cannot
// be closed. So the program asks them the toolkit's first questions itself,
// each bus's in one write (dbus.h), on its own non-blocking sockets, within
// two bounds:
// - a bus's first answer (to the authentication) within firstAnswer of
//   being asked: a bus on the same machine gives it in well under a
//   millisecond, in tens on a machine busy on every core, so a bus that has
//   said nothing after 2 s is taken for silent, and costs no more;
// - every answer, of both buses, within allAnswers of the start: a bus that
//   has shown it is alive may be slow to hand on a question (at-spi's
//   launcher starts the accessibility bus when asked for its address), and
//   has 5 s, so that a busy two-core machine keeps its screen reader.
// With healthy buses this costs two connections and two round trips. Not
// asked: an accessibility bus named only on the X root window (AT_SPI_BUS,
// which at-spi2's launcher sets to the address GetAddress gives).
#pragma once

#include <QByteArray>

#include <chrono>

namespace session {

struct BusBounds
{
    std::chrono::milliseconds firstAnswer { 2000 };
    std::chrono::milliseconds allAnswers { 5000 };
};

// Which bus, if any, did not answer in time.
enum class SilentBus {
    None, // every bus asked answered, or is missing, refuses or hangs up (the toolkit gives up on those at once)
    SessionBus, // the session bus's Hello or NameHasOwner
    AccessibilityService, // org.a11y.Bus on the session bus (ScreenReaderEnabled, GetAddress)
    AccessibilityBus, // the accessibility bus's Hello
};

// Asks the session bus at SESSION (a D-Bus address list; empty: none) its
// Hello and whether org.a11y.Bus is there, and, unless ACCESSIBILITY (as in
// AT_SPI_BUS_ADDRESS) names the accessibility bus, that service's
// ScreenReaderEnabled and GetAddress; then the accessibility bus named or
// given its Hello. An address of another transport is not asked.
SilentBus findSilentBus(const QByteArray &session, const QByteArray &accessibility, const BusBounds &bounds);

// Before the application object is built: findSilentBus() on the buses the
// toolkit will use (DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus, and
// AT_SPI_BUS_ADDRESS). If one is silent, the toolkit is kept from it for this
// process (AT_SPI_BUS_ADDRESS, and DBUS_SESSION_BUS_ADDRESS if it is the
// session bus, then name a socket that refuses at once) and one line says
// that screen readers cannot reach the window.
void avoidSilentBuses(const BusBounds &bounds = {});

} // namespace session
