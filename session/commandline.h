// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The command line, read before any window system is asked for: the
// program's own options (--help, --version), Qt's documented ones, which pass
// through untouched with their values, and what neither knows, which ends
// the program with one line and status 2, as GNU programs do.
#pragma once

#include <string>
#include <string_view>

namespace session {

struct CommandLine
{
    enum class Asked {
        Run, // only Qt's options, or none
        Help, // -h, --help
        Version, // -v, --version
        UnknownOption, // an option neither the program nor Qt knows
        StrayArgument, // a word that is no option (the program takes none)
    };
    Asked asked = Asked::Run;
    std::string_view argument; // the option or word at fault, or -h/--help/-v/--version as given
    std::string_view platform; // the last -platform's value, as Qt takes it; empty: none given
    std::string_view display; // the last -display's value; empty: none given
};

// Reads argv[1..argc) in order, as Qt does: an option that takes a value
// takes the next word whatever it is ("-style --help" names a style), or
// its "=" form where Qt documents one (-style=, -stylesheet=,
// -qmljsdebugger=, -dialogs=, -fontengine=); "--x" is Qt's "-x". The first
// of --help, --version or a fault decides; after "--" every word is stray.
CommandLine readCommandLine(int argc, const char *const *argv);

// The line for UnknownOption or StrayArgument ("unrecognized option
// '--bogus'; try 'NAME --help' for more information"); empty otherwise.
std::string describeFault(const CommandLine &line, std::string_view program);

// Writes an answer (--help, --version) on standard output. Returns 0, or 1
// after one line on standard error when it could not be written (standard
// output closed, full, or a pipe nobody reads).
int answer(std::string_view text);

} // namespace session
