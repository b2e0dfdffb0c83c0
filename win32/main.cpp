// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The Windows program's start: the window pelk, maximized, and its message
// loop until it closes. The command line is not read.
#include "pelk.h"

#include "wide.h"

#include <cstdio>

namespace {

// Why the program ends, in one line: on its standard error when it has one
// (started with its output redirected, as from a script), else in a message box.
void tell(const wchar_t *line)
{
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error && error != INVALID_HANDLE_VALUE && GetFileType(error) != FILE_TYPE_UNKNOWN
        && std::fprintf(stderr, "mahoujin: %ls\n", line) > 0 && std::fflush(stderr) == 0)
        return;
    MessageBoxW(nullptr, line, win::wide(design::kTitle), MB_ICONERROR | MB_OK);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    HWND window = Pelk::create(instance);
    if (!window) {
        tell(L"The window could not be created.");
        return 1;
    }
    ShowWindow(window, SW_SHOWMAXIMIZED);
    UpdateWindow(window);

    HACCEL accelerators = Pelk::accelerators();
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1)
            return 1;
        // Ctrl+C for the window, whichever control has the focus; then the
        // dialog manager's keys: Tab between the button and the list, Space
        // presses the button.
        if (accelerators && TranslateAcceleratorW(window, accelerators, &message))
            continue;
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (accelerators)
        DestroyAcceleratorTable(accelerators);
    return static_cast<int>(message.wParam);
}
