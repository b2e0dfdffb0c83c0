// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The application as the desktop knows it: its names, version, desktop id
// and icon, its answers to --help and --version, and the one warning it
// gives about its fonts.
#pragma once

#include "commandline.h"
#include "texts.h"

namespace application {

// The program's name, in its messages and for the window system.
inline constexpr const char *kName = form::kProgramNameAscii.data();

// The program's version, as the project declares it.
inline constexpr char kVersion[] = MAHOUJIN_VERSION;

// Answers the command line read (session/commandline.h) before any window
// system is asked for: --help (-h) and --version (-v) on standard output,
// status 0, or 1 if they cannot be written; what the program does not take
// with one line and status 2. Returns -1 when the program is to run.
int answerCommandLine(const session::CommandLine &line);

// Names, version, desktop id and icon, for the window system and launchers.
// Needs the application object.
void describe();

// Warns once on standard error when no Japanese font is installed, naming
// the one used instead.
void warnIfNoJapaneseFont();

} // namespace application
