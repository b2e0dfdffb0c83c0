// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Create latency of the Windows program under Wine (bench/wine_create.sh
// runs it beside mahoujin.exe): timed here, in a Windows process of the same
// Wine session, with QueryPerformanceCounter.
//
//   wine_create ROUNDS
//
// Each round, with the square of 15 on show: a repaint of the whole
// unchanged window (RedrawWindow with RDW_ERASE, RDW_INVALIDATE,
// RDW_ALLCHILDREN and RDW_UPDATENOW), then a Create of 3 and a Create of 15.
// A Create is the button's BN_CLICKED sent to the window (SendMessage of
// WM_COMMAND, which returns once the program has handled it) and then
// UpdateWindow, which has the window and its children paint what the Create
// invalidated before it returns. The order to create is chosen before the
// clock starts (LB_SETCURSEL, and the list repainted). Two untimed rounds
// come first. One line a sample, in milliseconds:
//   sample repaint|15->3|3->15 MS
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

constexpr int kCommand1Id = 101; // the program's control ids (win32/pelk.h)
constexpr int kList1Id = 102;
constexpr int kRow3 = 0; // " 3" is the list's first item, "15" its seventh
constexpr int kRow15 = 6;

LARGE_INTEGER frequency;

double since(LARGE_INTEGER start)
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Window
{
    HWND pelk;
    HWND button;
    HWND list;

    void choose(int row) const
    {
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        UpdateWindow(list);
    }

    double create() const
    {
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        SendMessageW(pelk, WM_COMMAND, MAKEWPARAM(kCommand1Id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        UpdateWindow(pelk);
        GdiFlush();
        return since(start);
    }

    double repaint() const
    {
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        RedrawWindow(pelk, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        GdiFlush();
        return since(start);
    }
};

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const int rounds = argc == 2 ? static_cast<int>(std::wcstol(argv[1], nullptr, 10)) : 0;
    if (rounds <= 0) {
        std::fputs("usage: wine_create ROUNDS\n", stderr);
        return 2;
    }
    QueryPerformanceFrequency(&frequency);
    HWND pelk = nullptr;
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while (!(pelk = FindWindowW(nullptr, L"Form1")) || !IsWindowVisible(pelk)) {
        if (GetTickCount64() > deadline) {
            std::fputs("wine_create: no window Form1 showed within 60 s\n", stderr);
            return 1;
        }
        Sleep(50); // polled against the deadline
    }
    const Window w { pelk, GetDlgItem(pelk, kCommand1Id), GetDlgItem(pelk, kList1Id) };
    if (!w.button || !w.list) {
        std::fputs("wine_create: the window has no Command1 or List1\n", stderr);
        return 1;
    }
    w.choose(kRow15);
    w.create();
    for (int round = -2; round < rounds; ++round) {
        const double repaint = w.repaint();
        w.choose(kRow3);
        const double down = w.create();
        w.choose(kRow15);
        const double up = w.create();
        if (round >= 0)
            std::printf("sample repaint %.3f\nsample 15->3 %.3f\nsample 3->15 %.3f\n", repaint, down, up);
    }
    // The square of 15 shows: the last Create came through.
    const bool shown = IsWindowVisible(GetDlgItem(pelk, 1225)) != FALSE;
    if (!shown) {
        std::fputs("wine_create: the square of 15 does not show after its Create\n", stderr);
        return 1;
    }
    return 0;
}
