// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "say.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>

namespace session {
namespace {

// Begins as an empty string, not null, because lineFor() passes it straight to "%s".
const char *g_name = "";
bool g_closed[3] = {};

} // namespace

void settleStandardFiles()
{
    // Upward order matters: open() returns the lowest free number, so with everything below fd
    // already open it lands on fd itself.
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            g_closed[fd] = true;
            if (const int null = ::open("/dev/null", O_RDWR); null >= 0 && null != fd)
                ::close(null); // only the lowest free number is of use
        }
    std::signal(SIGPIPE, SIG_IGN);
}

bool wasClosedAtStart(int fd)
{
    // The range test comes first, so no other number indexes the array.
    return fd >= 0 && fd <= 2 && g_closed[fd];
}

void setProgramName(const char *name)
{
    g_name = name ? name : "";
}

const char *programName()
{
    return g_name;
}

Line lineFor(std::string_view message) noexcept
{
    Line line;
    // The precision is an int: a larger size would turn negative, and printf then ignores it and
    // reads on to a null byte.
    const int n = std::snprintf(line.text, sizeof line.text, "%s: %.*s\n", g_name,
        int(std::min<std::size_t>(message.size(), INT_MAX)), message.data());
    // snprintf returns the length it wanted, not what it wrote: 5000 wanted becomes 4095 here.
    line.length = n < 0 ? 0 : std::min(std::size_t(n), sizeof line.text - 1);
    if (line.length > 0)
        line.text[line.length - 1] = '\n'; // cut short, it still ends the line
    return line;
}

void say(const Line &line) noexcept
{
    for (std::size_t sent = 0; sent < line.length;) {
        const ssize_t n = ::write(STDERR_FILENO, line.text + sent, line.length - sent);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        sent += std::size_t(n);
    }
}

} // namespace session
