// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// What the window pelk does, once, with no toolkit: the pool of 225 cells
// and the Create command, over a model of what each cell shows. Both front
// ends (window/ for Qt, win32/ for Windows) own a Form, make the controls it
// names and apply the Plan that each Create returns; neither decides what a
// cell shows or where it stands.
//
// The model holds Order, the SquareTable and, for each cell, whether it
// shows, its place in the grid and its number. Create plays the command's
// six steps on the model in their designed order; the Plan is what they
// changed from before to after, cell by cell, so a front end touches only
// what ends different and repaints once.
#pragma once

#include "design.h"
#include "square.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace form {

// Cell numbers run 1..kPoolSize: the largest square on the list.
inline constexpr std::int16_t kPoolSize = square::kMaxOrder * square::kMaxOrder;

// A place in the grid, counted in cells from cell 1 (column 1, row 1).
struct Slot
{
    std::int16_t column = 1;
    std::int16_t row = 1;

    friend constexpr bool operator==(Slot, Slot) = default;
};

// What one cell shows.
struct Cell
{
    bool shown = false;
    Slot slot;
    std::int32_t number = 0; // its caption; 0 is the empty caption

    friend constexpr bool operator==(const Cell &, const Cell &) = default;
};

// What a Create changed in one cell; the flags combine.
enum Change : std::uint8_t {
    kUnchanged = 0,
    kShown = 1, // hidden before, showing now
    kHidden = 2, // showing before, hidden now
    kMoved = 4, // another slot
    kCaptioned = 8, // another number
};

// The cells a Create changed, with what changed in each.
class Plan
{
public:
    // What changed in cell k; kUnchanged outside 1..kPoolSize.
    std::uint8_t changes(std::int16_t k) const;
    // No cell above last() changed; 0 when nothing did.
    std::int16_t last() const { return last_; }
    bool empty() const { return last_ == 0; }

private:
    friend class Form;
    std::array<std::uint8_t, kPoolSize + 1> changes_ {};
    std::int16_t last_ = 0;
};

// How lines end in copied text: "\n" for the X11 and Wayland clipboards,
// "\r\n" for Windows'.
enum class LineEnd : std::uint8_t { Lf, CrLf };

class Form
{
public:
    // Before load() only cell 1 exists: shown, empty, at its designed place.
    Form();

    // The load handler: Order = 15, then cells 2..Order² made as hidden
    // copies of cell 1, each announced to makeCell(k) in turn.
    template<typename MakeCell>
    void load(MakeCell &&makeCell)
    {
        Order = square::kMaxOrder;
        for (std::int16_t k = 2; k <= Order * Order; ++k) {
            Label1[index(k)] = copyOfFirst();
            created_ = k;
            makeCell(k);
        }
    }

    // The Create command, given the text of the list's selected item (empty
    // when nothing is selected): hide the previous square, read the order,
    // lay out the cells, fill the table, caption the cells, show the block.
    Plan Create(std::u16string_view selectedText);

    // Cell k as it stands; throws std::out_of_range for a cell not created.
    const Cell &cell(std::int16_t k) const;
    std::int16_t cellCount() const { return created_; }

    std::int16_t order() const { return Order; }
    const square::SquareTable &table() const { return SquareTable; }

    // The order of the square on show, or 0 when the grid shows no number.
    std::int16_t shownOrder() const;

    // The square on show as text, a row a line, the numbers separated by
    // tabs and every line ended; empty when the grid shows no number.
    std::u16string copyText(LineEnd end) const;

private:
    static std::size_t index(std::int16_t k);
    Cell copyOfFirst() const;

    std::array<Cell, kPoolSize + 1> Label1 {}; // element 0 unused
    std::int16_t created_ = 1;
    std::int16_t Order = 0;
    square::SquareTable SquareTable;
};

// A cell's caption: the number in decimal digits, no sign, no padding; the
// empty text for 0.
class Caption
{
public:
    explicit Caption(std::int32_t number);
    std::u16string_view text() const { return { digits_.data() + start_, digits_.size() - start_ }; }

private:
    std::array<char16_t, 11> digits_ {};
    std::size_t start_ = digits_.size();
};

} // namespace form
