// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The square the tests hold the program to, written independently of
// FillSquare: the Siamese square of odd order n, from 1 in the middle of the
// top row, in closed form.
#pragma once

namespace siamese {

// The entry at column x and row y, both from 1 to n.
constexpr int entry(int n, int x, int y)
{
    return n * ((x + y - 1 + n / 2) % n) + ((2 * x + y - 2) % n) + 1;
}

static_assert(entry(3, 1, 1) == 8 && entry(3, 2, 1) == 1 && entry(3, 3, 1) == 6, "the top row of order 3");
static_assert(entry(3, 1, 3) == 4 && entry(3, 3, 3) == 2, "the bottom row of order 3");
static_assert(entry(5, 1, 1) == 17 && entry(5, 3, 1) == 1 && entry(5, 5, 5) == 9, "order 5");

} // namespace siamese
