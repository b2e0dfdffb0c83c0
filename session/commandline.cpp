// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "commandline.h"

#include "say.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

namespace session {
namespace {

using namespace std::string_view_literals;

// The options QGuiApplication and QApplication document (with X11's
// -display, -geometry and the xcb aliases -title, -icon, -name), without
// their leading "-".
constexpr std::array kTakesValue { "platform"sv, "platformpluginpath"sv, "platformtheme"sv, "plugin"sv,
    "qwindowgeometry"sv, "geometry"sv, "qwindowicon"sv, "icon"sv, "qwindowtitle"sv, "title"sv, "session"sv, "display"sv,
    "name"sv, "style"sv, "stylesheet"sv };
// Names accepted with "=value" attached. style and stylesheet are in kTakesValue too, as they take
// either form; the last three without "=" end as unknown options.
constexpr std::array kJoinedValue { "style"sv, "stylesheet"sv, "qmljsdebugger"sv, "dialogs"sv, "fontengine"sv };
constexpr std::array kFlag { "reverse"sv, "widgetcount"sv, "nograb"sv, "dograb"sv, "sync"sv, "testability"sv };

template<std::size_t N>
bool among(const std::array<std::string_view, N> &names, std::string_view name)
{
    return std::find(names.cbegin(), names.cend(), name) != names.cend();
}

} // namespace

CommandLine readCommandLine(int argc, const char *const *argv)
{
    CommandLine line;
    // Returns a copy of what was read so far, so for "-platform xcb --help" the result carries
    // both Help and the platform.
    const auto fault = [&](CommandLine::Asked asked, std::string_view argument) {
        line.asked = asked;
        line.argument = argument;
        return line;
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        // A null entry reads as an empty word, which the size test below calls stray, as it does a
        // lone "-".
        const std::string_view argument = argv[i] ? argv[i] : "";
        if (optionsEnded || argument.size() < 2 || argument[0] != '-')
            return fault(CommandLine::Asked::StrayArgument, argument);
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "-h" || argument == "--help")
            return fault(CommandLine::Asked::Help, argument);
        if (argument == "-v" || argument == "--version")
            return fault(CommandLine::Asked::Version, argument);
        // One or two dashes come off: "--sync" gives "sync", but "---sync" leaves "-sync", which
        // is in no list.
        const std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        if (among(kFlag, name))
            continue;
        if (among(kTakesValue, name)) {
            // As the last word, such an option passes without a fault and leaves platform and
            // display unchanged.
            if (i + 1 < argc) {
                // Moving i here keeps the loop from reading the value as an argument. The view
                // points into argv, which must outlive the result.
                const std::string_view value = argv[++i] ? argv[i] : "";
                if (name == "platform")
                    line.platform = value;
                else if (name == "display")
                    line.display = value;
            }
            continue;
        }
        // "-style=fusion" is cut at 5 into "style" and passes; "-platform=xcb" is unknown, as
        // platform is not in kJoinedValue.
        if (const auto equals = name.find('='); equals != name.npos && among(kJoinedValue, name.substr(0, equals)))
            continue;
        return fault(CommandLine::Asked::UnknownOption, argument);
    }
    return line;
}

std::string describeFault(const CommandLine &line, std::string_view program)
{
    std::string what;
    if (line.asked == CommandLine::Asked::UnknownOption)
        what = "unrecognized option '";
    else if (line.asked == CommandLine::Asked::StrayArgument)
        what = "unexpected argument '";
    else
        return {};
    return what.append(line.argument).append("'; try '").append(program).append(" --help' for more information");
}

int answer(std::string_view text)
{
    // Asked before writing, since a descriptor number closed at the start may by now belong to
    // another file, which would take the text.
    if (wasClosedAtStart(STDOUT_FILENO)) {
        say("cannot write to standard output: it is closed");
        return 1;
    }
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR)
            continue;
        // write() sets no errno on returning 0, so EIO is named; ending here also stops an endless
        // loop.
        if (n <= 0) {
            say(std::string("cannot write to standard output: ") + std::strerror(n < 0 ? errno : EIO));
            return 1;
        }
        sent += std::size_t(n);
    }
    return 0;
}

} // namespace session
