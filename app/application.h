// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The application as the desktop knows it: its names, version, desktop id
// and icon, its answers to --help and --version, and the one warning it
// gives about its fonts.
#pragma once

namespace application {

// The program's name, in its messages and for the window system.
inline constexpr char kName[] = "mahoujin";

// The program's version, as the project declares it.
inline constexpr char kVersion[] = MAHOUJIN_VERSION;

// Answers --help (-h) and --version (-v) on standard output, before any
// window system is asked for: returns the exit status, or -1 when neither
// was asked. The program takes no arguments of its own beside them and the
// toolkit's standard options.
int answerCommandLine(int argc, char **argv);

// Names, version, desktop id and icon, for the window system and launchers.
// Needs the application object.
void describe();

// Warns once on standard error when no Japanese font is installed, naming
// the one used instead.
void warnIfNoJapaneseFont();

} // namespace application
