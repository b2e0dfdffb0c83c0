// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The order a list item stands for, for both front ends.
#pragma once

#include "square.h"

#include <cstdint>
#include <string_view>

namespace design {

// Leading blanks, then decimal digits up to the first character that is not
// one: " 3" gives 3, "11" gives 11. The empty text gives 0, and so does
// anything that is not an order FillSquare builds.
constexpr std::int16_t orderFromText(std::u16string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t'))
        ++pos;
    int value = 0;
    for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos) {
        value = value * 10 + (text[pos] - u'0');
        if (value > square::kMaxOrder)
            return 0;
    }
    const auto n = static_cast<std::int16_t>(value);
    return square::isFillableOrder(n) ? n : std::int16_t { 0 };
}

static_assert(orderFromText(u" 3") == 3 && orderFromText(u"11") == 11 && orderFromText(u"15") == 15);
static_assert(orderFromText(u"") == 0 && orderFromText(u" 4") == 0 && orderFromText(u"17") == 0);
static_assert(orderFromText(u"1x") == 1 && orderFromText(u"x1") == 0);

} // namespace design
