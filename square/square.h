// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The square's table and its fill by the Siamese (de la Loubère) method.
//
// Plain C++ with no toolkit dependency: the window, the tests and the
// benchmarks all link this one core.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace square {

// The largest order the window offers; it sizes the table and the cell pool.
inline constexpr std::int16_t kMaxOrder = 15;

// Subscripts run 0..kMaxOrder; row 0 and column 0 are never used.
inline constexpr std::size_t kTableExtent = kMaxOrder + 1;

// Every row, column and diagonal of an order-n square adds up to this.
constexpr std::int32_t magicSum(std::int16_t n) noexcept
{
    return std::int32_t { n } * (std::int32_t { n } * n + 1) / 2;
}

// Orders FillSquare builds: 0 (an empty selection) and odd 1..kMaxOrder.
constexpr bool isFillableOrder(std::int16_t n) noexcept
{
    return n == 0 || (n >= 1 && n <= kMaxOrder && n % 2 == 1);
}

// A fixed 16 × 16 table addressed by column x and row y, each 0..15.
class SquareTable
{
public:
    // Throws std::out_of_range outside 0..15; at compile time that is an error.
    constexpr std::int32_t at(std::int16_t x, std::int16_t y) const { return entries_[index(x, y)]; }
    constexpr void set(std::int16_t x, std::int16_t y, std::int32_t value) { entries_[index(x, y)] = value; }

    friend constexpr bool operator==(const SquareTable &, const SquareTable &) = default;

private:
    static constexpr std::size_t index(std::int16_t x, std::int16_t y)
    {
        if (x < 0 || y < 0 || x >= std::int16_t { kTableExtent } || y >= std::int16_t { kTableExtent })
            throw std::out_of_range("square table subscript outside 0..15");
        return static_cast<std::size_t>(y) * kTableExtent + static_cast<std::size_t>(x);
    }

    std::array<std::int32_t, kTableExtent * kTableExtent> entries_ {};
};

// Writes 1..n² into the block 1..n × 1..n; entries outside it keep their values.
// n = 0 writes 1 at (1, 1); even, negative or too large n leaves the table untouched.
constexpr void FillSquare(SquareTable &table, std::int16_t n)
{
    if (!isFillableOrder(n))
        return;

    std::int16_t y = 1;
    std::int16_t x = static_cast<std::int16_t>(n / 2 + 1); // ⌊n / 2⌋ + 1: the middle column
    table.set(x, y, 1);

    const auto last = static_cast<std::int16_t>(n * n);
    for (std::int16_t i = 2; i <= last; ++i) {
        if (i % n == 1) {
            ++y; // after a multiple of n: straight down
        } else if (y == 1) {
            y = n; // off the top: wrap to the bottom row
            ++x;
        } else if (x == n) {
            --y; // off the right: wrap to the first column
            x = 1;
        } else {
            --y;
            ++x;
        }
        table.set(x, y, i);
    }
}

// True when the block 1..n × 1..n holds each of 1..n² once and every row,
// column and both diagonals add up to magicSum(n).
constexpr bool isMagic(const SquareTable &table, std::int16_t n)
{
    if (n < 1 || n > kMaxOrder)
        return false;
    std::array<bool, kMaxOrder * kMaxOrder + 1> seen {};
    std::int32_t diagonal = 0;
    std::int32_t antiDiagonal = 0;
    for (std::int16_t a = 1; a <= n; ++a) {
        std::int32_t row = 0;
        std::int32_t column = 0;
        for (std::int16_t b = 1; b <= n; ++b) {
            const std::int32_t value = table.at(b, a);
            if (value < 1 || value > n * n || seen[static_cast<std::size_t>(value)])
                return false;
            seen[static_cast<std::size_t>(value)] = true;
            row += value;
            column += table.at(a, b);
        }
        if (row != magicSum(n) || column != magicSum(n))
            return false;
        diagonal += table.at(a, a);
        antiDiagonal += table.at(static_cast<std::int16_t>(n + 1 - a), a);
    }
    return diagonal == magicSum(n) && antiDiagonal == magicSum(n);
}

} // namespace square
