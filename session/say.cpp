// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "say.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace session {
namespace {

const char *g_name = "";
bool g_closed[3] = {};

} // namespace

void settleStandardFiles()
{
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

void say(std::string_view message) noexcept
{
    char line[4096];
    std::size_t length = 0;
    const auto append = [&](std::string_view part) {
        const std::size_t n = std::min(part.size(), sizeof line - 1 - length);
        std::memcpy(line + length, part.data(), n);
        length += n;
    };
    append(g_name);
    append(": ");
    append(message);
    line[length++] = '\n';
    for (std::size_t sent = 0; sent < length;) {
        const ssize_t n = ::write(STDERR_FILENO, line + sent, length - sent);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        sent += std::size_t(n);
    }
}

} // namespace session
