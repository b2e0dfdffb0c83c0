// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "square.h"

// Compile-time proof that every order the window offers yields a magic square,
// and that the fill matches the published squares of orders 3, 5 and 15.
namespace square {
namespace {

constexpr SquareTable filled(std::int16_t n)
{
    SquareTable table;
    FillSquare(table, n);
    return table;
}

static_assert(isMagic(filled(1), 1));
static_assert(isMagic(filled(3), 3));
static_assert(isMagic(filled(5), 5));
static_assert(isMagic(filled(7), 7));
static_assert(isMagic(filled(9), 9));
static_assert(isMagic(filled(11), 11));
static_assert(isMagic(filled(13), 13));
static_assert(isMagic(filled(15), 15));

static_assert(magicSum(3) == 15 && magicSum(5) == 65 && magicSum(7) == 175 && magicSum(9) == 369);

constexpr bool rowsAre(const SquareTable &table, std::int16_t n, const std::int32_t *expected)
{
    for (std::int16_t y = 1; y <= n; ++y)
        for (std::int16_t x = 1; x <= n; ++x)
            if (table.at(x, y) != *expected++)
                return false;
    return true;
}

constexpr std::int32_t kOrder3[] = { 8, 1, 6, 3, 5, 7, 4, 9, 2 };
static_assert(rowsAre(filled(3), 3, kOrder3));

constexpr std::int32_t kOrder5[]
    = { 17, 24, 1, 8, 15, 23, 5, 7, 14, 16, 4, 6, 13, 20, 22, 10, 12, 19, 21, 3, 11, 18, 25, 2, 9 };
static_assert(rowsAre(filled(5), 5, kOrder5));

constexpr bool topRowOf15IsPublished()
{
    constexpr std::int32_t expected[] = { 122, 139, 156, 173, 190, 207, 224, 1, 18, 35, 52, 69, 86, 103, 120 };
    const SquareTable table = filled(15);
    for (std::int16_t x = 1; x <= 15; ++x)
        if (table.at(x, 1) != expected[x - 1])
            return false;
    return true;
}
static_assert(topRowOf15IsPublished());

} // namespace
} // namespace square
