// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Start to first frame, the processor time spent to get there, and peak
// resident memory, of programs that open a maximized window in the background
// colour (192, 255, 255).
//
// Each run spawns a program and polls one pixel of the X server's screen until
// it shows that colour: the moment the maximized window's first frame has
// reached the server. The program is then killed at once, so its user and
// system time (from wait4) are what it spent up to its first frame; unlike the
// wall time they do not include waiting for the server or for a busy machine.
// Programs take turns run by run, so drift hits all alike.
//
// usage: first_frame RUNS X Y PROGRAM...
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned long kBackground = 0xC0FFFF;

unsigned long pixelAt(Display *display, int x, int y)
{
    XImage *image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

struct Sample
{
    double ms;
    double cpuMs;
    long kib;
};

double milliseconds(const timeval &t)
{
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Long enough for a start on a heavily loaded machine (a bare Qt program
// first waits on the session bus for the accessibility bus, which the bus may
// have to start; 20 s was once too short beside a full parallel test run),
// short enough that a program that never shows ends the run.
constexpr std::chrono::seconds kShowsWithin { 60 };

// One run; false if the window never showed within kShowsWithin.
bool runOnce(Display *display, const char *program, int x, int y, Sample &sample)
{
    const auto gone = Clock::now() + kShowsWithin;
    while (pixelAt(display, x, y) == kBackground) { // the previous window is still going away
        if (Clock::now() > gone) {
            std::fprintf(stderr, "first_frame: the screen still shows the background before %s starts\n", program);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    char *argv[] = { const_cast<char *>(program), nullptr };
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return false;
    bool shown = false;
    while (Clock::now() - start < kShowsWithin) {
        if (pixelAt(display, x, y) == kBackground) {
            shown = true;
            break;
        }
        // A pause between polls, so that the single-threaded server is not
        // kept busy answering them while the program talks to it.
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    sample.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    sample.kib = peakResidentKiB(pid);
    kill(pid, SIGKILL);
    rusage usage {};
    int status = 0;
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    sample.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    if (!shown)
        std::fprintf(stderr, "first_frame: %s showed no window within %lld s\n", program,
            static_cast<long long>(kShowsWithin.count()));
    return shown;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s RUNS X Y PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    if (runs < 1) {
        std::fprintf(stderr, "first_frame: RUNS must be at least 1\n");
        return 2;
    }
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_frame: no display\n");
        return 1;
    }
    const int programs = argc - 4;
    std::vector<std::vector<Sample>> samples(programs);
    // Run 0 of each program is unmeasured: it warms the caches, as a second start would be.
    for (int r = 0; r <= runs; ++r) {
        for (int p = 0; p < programs; ++p) {
            Sample s {};
            if (!runOnce(display, argv[4 + p], x, y, s))
                return 1;
            if (r > 0)
                samples[p].push_back(s);
        }
    }
    // One line per program: the median, lowest and highest milliseconds to the
    // first frame, the median peak KiB and the median processor milliseconds.
    for (int p = 0; p < programs; ++p) {
        std::vector<double> ms, kib, cpu;
        for (const Sample &s : samples[p]) {
            ms.push_back(s.ms);
            kib.push_back(static_cast<double>(s.kib));
            cpu.push_back(s.cpuMs);
        }
        std::printf("%s %.2f %.2f %.2f %.0f %.2f\n", argv[4 + p], median(ms), *std::min_element(ms.begin(), ms.end()),
            *std::max_element(ms.begin(), ms.end()), median(kib), median(cpu));
    }
    XCloseDisplay(display);
    return 0;
}
