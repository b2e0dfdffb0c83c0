// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The application as the desktop knows it: its names, version, desktop id
// and icon, and the one warning it gives about its fonts.
#pragma once

namespace application {

// The program's name, in its messages and for the window system.
inline constexpr char kName[] = "mahoujin";

// Names, version, desktop id and icon, for the window system and launchers.
// Needs the application object.
void describe();

// Warns once on standard error when no Japanese font is installed, naming
// the one used instead.
void warnIfNoJapaneseFont();

} // namespace application
