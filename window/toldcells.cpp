// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "toldcells.h"

namespace screenreader {

// Compares each new square with the per-cell record, turns the differences into events and updates
// the record in the same pass, so each result depends on the calls before it.
ToldCells::ToldCells()
{
    cells_[1].known = true;
    // One call adds at most Number, Place and Shown for a cell, or Hidden alone, so the list never
    // regrows.
    events_.reserve(std::size_t { kCells } * 3);
}

const std::vector<CellEvent> &ToldCells::afterCreate(std::int16_t n, const square::SquareTable &table)
{
    events_.clear();
    const auto shown = static_cast<std::int16_t>(n * n);
    for (std::int16_t r = 1; r <= n; ++r) {
        for (std::int16_t c = 1; c <= n; ++c) {
            const auto k = static_cast<std::int16_t>((r - 1) * n + c);
            Cell &told = cells_[static_cast<std::size_t>(k)];
            const std::int32_t number = table.at(c, r);
            const bool known = told.known;
            if (known && told.number != number)
                events_.push_back({ k, CellChange::Number });
            if (known && (told.row != r || told.column != c))
                events_.push_back({ k, CellChange::Place });
            // Overwrites the record only once both comparisons above have used the old values.
            told = { true, number, static_cast<std::int8_t>(r), static_cast<std::int8_t>(c) };
            if (k > shown_)
                events_.push_back({ k, CellChange::Shown });
        }
    }
    // A hidden cell keeps the number and place it was last told with.
    for (auto k = static_cast<std::int16_t>(shown + 1); k <= shown_; ++k)
        events_.push_back({ k, CellChange::Hidden });
    // Set last because both loops compare with the old count: going from order 4 to 3, cells 10 to
    // 16 get Hidden.
    shown_ = shown;
    return events_;
}

} // namespace screenreader
