// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The program's standard files, and its line: "NAME: MESSAGE" on standard
// error. Every message the program itself gives goes through say(), so that
// each is one line, whole, in one write.
#pragma once

#include <cstddef>
#include <string_view>

namespace session {

// First of all: standard input, output and error are open, if only on
// /dev/null, so that no connection the toolkit opens takes their numbers and
// the program's words; a write to a pipe nobody reads fails instead of
// ending the program (SIGPIPE is ignored).
void settleStandardFiles();

// Whether standard file FD (0, 1 or 2) was closed when settleStandardFiles() ran.
bool wasClosedAtStart(int fd);

// The name the line begins with; set once, first thing in main (the
// pointer is kept: a string literal).
void setProgramName(const char *name);

// The name set, "" before.
const char *programName();

// The program's line for MESSAGE, "NAME: MESSAGE\n", cut to fit with its
// end of line kept. Made ahead where only a signal handler will say it.
struct Line
{
    char text[4096];
    std::size_t length = 0;
};
Line lineFor(std::string_view message) noexcept;

// Writes LINE on standard error in one write(2), with no allocation, so that
// a signal handler may call it. A write that fails (standard error closed,
// full, a pipe nobody reads) leaves nothing more to do: the caller's exit
// status says the rest.
void say(const Line &line) noexcept;

// say(lineFor(MESSAGE)): every message of the program's.
inline void say(std::string_view message) noexcept
{
    say(lineFor(message));
}

} // namespace session
