// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// How the controls look, once, for every front end: twips to pixels, the
// fonts' weights, a cell's frame and caption, a list item's alignment,
// highlight and focus frame. A front end draws with its toolkit what these
// rules say and decides none of it.
#pragma once

#include "design.h"
#include "keys.h"
#include "layout.h"

#include <cstdint>

namespace form {

// Twips (1/1440 inch) to pixels at dpi dots per inch, rounded to the nearest
// pixel, halves away from zero. At 96 dpi every designed value is a whole
// number of pixels (15 twips each).
constexpr int pixels(int twips, int dpi)
{
    const long long scaled = static_cast<long long>(twips) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + 720) / 1440 : -((-scaled + 720) / 1440));
}

// A designed rectangle at dpi: its left and top, and its width and height,
// each converted on its own, so that controls of one size stay one size.
constexpr Pixels pixels(design::Rect r, int dpi)
{
    return { pixels(r.left, dpi), pixels(r.top, dpi), pixels(r.width, dpi), pixels(r.height, dpi) };
}

static_assert(pixels(9360, 96) == 624 && pixels(495, 120) == 41 && pixels(7, 96) == 0 && pixels(8, 96) == 1);

// The weight a control's font is asked for: bold (700) or regular (400),
// numbers both toolkits' weight scales share.
constexpr int weight(design::Font f)
{
    return f.weight >= design::kBold ? design::kBold : design::kRegular;
}

enum class Vertical : std::uint8_t { Top, Centre };

// A text inside its box.
struct TextLook
{
    design::Align align;
    Vertical vertical;
    bool clipped; // false: ink beyond the box is drawn, never cut
};

// A cell: its background, a frame of kCellFrame pixels at each edge in the
// window system's frame colour, and its number inside the frame, centred at
// the top, drawn over the background and the frame without erasing either
// (no opaque text background: the frame between two cells stays visible
// under a wide number) and never clipped.
inline constexpr int kCellFrame = 1;
inline constexpr TextLook kCellCaption { design::Align::Centre, Vertical::Top, false };

// Where a cell's number is laid out: inside its frame of `frame` pixels.
constexpr Pixels captionBox(Pixels cell, int frame = kCellFrame)
{
    return { cell.left + frame, cell.top + frame, cell.width - 2 * frame, cell.height - 2 * frame };
}

// A list item: its text from the row's left edge, centred in the row, not
// clipped (a bold "15" is as wide as the list).
inline constexpr TextLook kListItem { design::Align::Left, Vertical::Centre, false };

// The item framed by the system's focus frame while the list has the focus:
// the choice, or with nothing chosen the first item, the one Space, Down and
// Home would choose. A screen reader is told the choice alone: with nothing
// chosen it hears the list's name, which says so.
constexpr int framedItem(int choice)
{
    return choice == kNoItem ? 0 : choice;
}

// How item `item` is drawn while `choice` is chosen: highlighted in the
// system's selection colours when it is the choice, else in the designed
// text colour on the list's background; framed as framedItem says.
struct ItemState
{
    bool highlighted;
    bool framed;

    friend constexpr bool operator==(ItemState, ItemState) = default;
};
constexpr ItemState itemState(int item, int choice, bool listFocused)
{
    return { choice != kNoItem && item == choice, listFocused && item == framedItem(choice) };
}

} // namespace form
