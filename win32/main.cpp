// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The Windows program's start: the window pelk, maximized, and its message
// loop until it closes. The command line is not read.
#include "pelk.h"

#include "texts.h"
#include "wide.h"

#include <string>

namespace {

// What the program says, in one line: on its standard error when it has one
// (started with its output redirected, as from a script or a terminal), else
// in a message box, the one place a user started from Explorer sees it.
void tell(const std::u16string &line, UINT icon)
{
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error && error != INVALID_HANDLE_VALUE && GetFileType(error) != FILE_TYPE_UNKNOWN) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, win::wide(line.c_str()), -1, nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        if (size > 1)
            WideCharToMultiByte(CP_UTF8, 0, win::wide(line.c_str()), -1, utf8.data(), size, nullptr, nullptr);
        utf8 += '\n';
        DWORD written = 0;
        if (size > 1 && WriteFile(error, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr))
            return;
    }
    MessageBoxW(nullptr, win::wide(line.c_str()), win::wide(design::kTitle), icon | MB_OK);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    HWND window = Pelk::create(instance);
    if (!window) {
        tell(std::u16string(form::kProgramName) + u": The window could not be created.", MB_ICONERROR);
        return 1;
    }
    ShowWindow(window, SW_SHOWMAXIMIZED);
    UpdateWindow(window);
    if (const uifont::Face *face = Pelk::face(window); face && !face->japanese)
        tell(form::noJapaneseFontWarning(form::kProgramName, std::u16string(face->family.begin(), face->family.end())),
            MB_ICONWARNING);

    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1)
            return 1;
        // The form's keys on the button and the list; the rest as a dialog's.
        if (Pelk::translateKey(window, message))
            continue;
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
