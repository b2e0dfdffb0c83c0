// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The main window, pelk, with the Win32 API alone: the order list, the Create
// button, the pool of 225 numbered cells and the fixed labels, laid out from
// the design (design.h) in twips converted at the window's own DPI.
//
// pelk owns everything the program holds: the form (form.h: Order, the
// SquareTable and what each cell shows), every control and the fonts and
// brushes they draw with. WM_CREATE builds the designed controls, then plays
// the form's load handler, making cells 2..225 as hidden copies of cell 1. A
// click of Command1 runs Create(): the form plays the command and this
// window applies what changed and repaints the grid once. The keys on the
// button and the list are the form's (keys.h), which the message loop hands
// to translateKey. One thread, no timers.
#pragma once

#include "design.h"
#include "form.h"
#include "keys.h"
#include "layout.h"
#include "uifont.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

class Pelk
{
public:
    // Control ids: the cells are kCellId + k for k = 1..225.
    static constexpr int kCommand1Id = 101;
    static constexpr int kList1Id = 102;
    static constexpr int kLabel3Id = 103;
    static constexpr int kLabel2Id = 104;
    static constexpr int kLabel14Id = 105;
    static constexpr int kListNameId = 106;
    static constexpr int kAnnouncerId = 107;
    static constexpr int kCellId = 1000;

    // Registers the window class and creates the window, hidden; nullptr on failure.
    static HWND create(HINSTANCE instance);

    // A key press for the button or the list of `window`, played by the
    // form's key table; false when the table leaves it to Windows.
    static bool translateKey(HWND window, const MSG &message);

    // The face every control draws with, and whether it writes Japanese.
    static const uifont::Face *face(HWND window);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    bool build();
    bool key(const MSG &message);
    HWND control(form::Control c) const;
    int chosen() const;
    void choose(int item);
    void nameList();
    void Create();
    void copySquare();
    void applyDpi(UINT dpi);
    void apply(const form::Plan &plan);
    HWND makeCell(std::int16_t k);
    void drawItem(const DRAWITEMSTRUCT &item);
    void drawCell(const DRAWITEMSTRUCT &item);
    HWND cell(int k) const;
    form::Pixels slotPixels(form::Slot s) const;

    HWND pelk_ = nullptr;
    HWND Command1 = nullptr;
    HWND List1 = nullptr;
    HWND Label3 = nullptr;
    HWND Label2 = nullptr;
    HWND Label14 = nullptr;
    HWND listName_ = nullptr; // the list's name for screen readers: a label of no size just before it
    HWND announcer_ = nullptr; // what a Create made, for screen readers: a label of no size
    std::array<HWND, form::kPoolSize + 1> Label1 {}; // element 0 unused
    HWND focus_ = nullptr; // kept while the window is inactive

    form::Form form_;
    form::KeyTable keys_;

    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    uifont::Face face_;
    struct Fonts
    {
        HFONT button = nullptr;
        HFONT list = nullptr;
        HFONT cell = nullptr;
        HFONT title = nullptr;
        HFONT unit = nullptr;
        HFONT credit = nullptr;
    };
    Fonts fonts_;
    HBRUSH cellBrush_ = nullptr;
};
