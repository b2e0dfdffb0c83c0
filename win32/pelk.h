// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The main window, pelk, with the Win32 API alone: the order list, the Create
// button, the pool of 225 numbered cells and the fixed labels, laid out from
// the design (design.h) in twips converted at the window's own DPI.
//
// pelk owns everything the program holds: Order, the SquareTable, every
// control and the fonts and brushes they draw with. WM_CREATE builds the
// designed controls, then plays the load handler: Order = 15 and cells
// 2..Order² made as hidden copies of cell 1. The one reaction to input is
// Create(), on a click of Command1. One thread, no timers.
#pragma once

#include "design.h"
#include "square.h"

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
    static constexpr int kCellId = 1000;
    static constexpr std::int16_t kPoolSize = square::kMaxOrder * square::kMaxOrder;

    // Registers the window class and creates the window, hidden; nullptr on failure.
    static HWND create(HINSTANCE instance);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    bool build();
    void load();
    void Create();
    void applyDpi(UINT dpi);
    HWND makeCell(std::int16_t k);
    HWND cell(int k) const;
    RECT placeOf(HWND control) const;

    HWND pelk = nullptr;
    HWND Command1 = nullptr;
    HWND List1 = nullptr;
    HWND Label3 = nullptr;
    HWND Label2 = nullptr;
    HWND Label14 = nullptr;
    std::array<HWND, kPoolSize + 1> Label1 {}; // index 0 unused
    HWND focus = nullptr; // kept while the window is inactive

    std::int16_t Order = 0;
    square::SquareTable SquareTable;

    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    std::wstring family;
    HFONT buttonFont = nullptr;
    HFONT listFont = nullptr;
    HFONT cellFont = nullptr;
    HFONT titleFont = nullptr;
    HFONT unitFont = nullptr;
    HFONT creditFont = nullptr;
    HBRUSH cellBrush = nullptr;
};
