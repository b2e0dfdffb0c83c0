// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// What a screen reader was last told of each cell of the grid, and what it
// must be told after a Create so that it knows every cell as it is.
//
// A screen reader keeps what the events tell it: a cell's name (its number)
// and description (its row and column) from the change events, and whether
// it shows from the show and hide events; a show event alone carries no
// name. So a cell that reappears with another number or at another place
// than it was last told needs its change events as well as its show, and a
// cell that ends as it was last told needs nothing at all, whatever a Create
// did to it on the way. A cell that has never shown is not yet known to a
// screen reader (it meets it, and looks it up, as it first shows): its show
// is all it is told then, and what it shows is from then on what it was
// told. Cell 1 shows from the start, empty and with no place.
//
// The record follows every Create, heard or not, so that a screen reader
// that starts listening later, and finds the cells as they are, finds the
// record true too.
//
// Plain C++ with no toolkit: the window sends the events it returns.
#pragma once

#include "square.h"

#include <array>
#include <cstdint>
#include <vector>

namespace screenreader {

// What one event tells of one cell.
enum class CellChange : std::uint8_t {
    Number, // its name: the number it shows
    Place, // its description: its row and column
    Shown, // it shows now
    Hidden, // it no longer shows
};

struct CellEvent
{
    std::int16_t cell; // 1..square::kMaxOrder²
    CellChange change;

    bool operator==(const CellEvent &) const = default;
};

class ToldCells
{
public:
    static constexpr std::int16_t kCells = square::kMaxOrder * square::kMaxOrder;

    // As the window builds the cells: cell 1 shows, empty and with no
    // place; the others are hidden and not yet known.
    ToldCells();

    // The events due after a Create of order n (0: none), where cell
    // (r - 1)·n + c shows table.at(c, r) at row r, column c and every other
    // cell is hidden; they are now recorded as told. For one cell its
    // number and place come before its show, so that a screen reader that
    // reads it as it appears reads it right. The list lives until the next
    // call; it is empty when the Create changed nothing.
    const std::vector<CellEvent> &afterCreate(std::int16_t n, const square::SquareTable &table);

private:
    struct Cell
    {
        bool known = false; // it has shown since the window was built
        std::int32_t number = 0; // 0: no caption
        std::int8_t row = 0; // 0: no place
        std::int8_t column = 0;
    };

    std::array<Cell, kCells + 1> cells_ {}; // index 0 unused
    std::int16_t shown_ = 1; // cells 1..shown_ show, the rest are hidden
    std::vector<CellEvent> events_;
};

} // namespace screenreader
