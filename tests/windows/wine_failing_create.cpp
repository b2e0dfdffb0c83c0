// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Linked into a test build of the Windows program, mahoujin_failing_create.exe
// (tests/windows/), and into nothing shipped: before wWinMain, a CBT hook on
// the program's own thread refuses the first child window made, Command1, as
// Windows refuses one when the desktop heap is exhausted. pelk's WM_CREATE
// then fails, and check_wine.sh sees how the program ends.
#include <windows.h>

namespace {

HHOOK hook = nullptr;

LRESULT CALLBACK refuseFirstChild(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && (reinterpret_cast<CBT_CREATEWNDW *>(lParam)->lpcs->style & WS_CHILD)) {
        UnhookWindowsHookEx(hook); // one refusal: a message box, if one comes, shows
        return 1;
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

const struct Refusal
{
    Refusal()
    {
        hook = SetWindowsHookExW(WH_CBT, refuseFirstChild, nullptr, GetCurrentThreadId());
        if (!hook)
            ExitProcess(3);
    }
} refusal;

} // namespace
