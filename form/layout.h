// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The rules that turn the design into places on the screen, for a front end
// that has converted the designed rectangles to its own pixels and measured
// its texts.
#pragma once

#include "design.h"
#include "form.h"

#include <algorithm>

namespace form {

// A rectangle in a front end's pixels.
struct Pixels
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const Pixels &, const Pixels &) = default;
};

// Where the cell in slot s stands, given cell 1's rectangle: whole cells
// from it, so neighbours touch at every DPI.
constexpr Pixels slotRect(Pixels first, Slot s)
{
    return { first.left + first.width * (s.column - 1), first.top + first.height * (s.row - 1), first.width,
        first.height };
}

// The credit line's box is narrower than its text in every Japanese font: it
// keeps its designed left edge and top and is widened to the right just
// enough for textWidth, never made narrower than designed.
constexpr Pixels creditRect(Pixels designed, int textWidth)
{
    designed.width = std::max(designed.width, textWidth);
    return designed;
}

// The order list's rows share its client height evenly, so all seven items
// show with no scroll bar at any font size.
constexpr int listRowHeight(int clientHeight)
{
    return clientHeight / static_cast<int>(design::kList1.items.size());
}

} // namespace form
