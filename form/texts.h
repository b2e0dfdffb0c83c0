// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// What the window says beyond its captions: to screen readers (names,
// descriptions, what a Create made) and on standard error.
#pragma once

#include "form.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace form {

// The order list's name, which also tells whether an order is chosen
// (chosen: the order, 0 for none), so that a screen reader hears it on
// entering the list.
std::u16string listName(std::int16_t chosen);
inline constexpr char16_t kList1Description[] = u"作る魔方陣の次数（マスの数）を選びます";
inline constexpr char16_t kCommand1Description[] = u"選んだ次数の魔方陣を作ります";
inline constexpr char16_t kGridName[] = u"魔方陣のマス";

// A cell's place, "2 行 3 列": its row, then its column.
std::u16string placeText(Slot s);

// What a Create made: the square of order n, or for 0 that the grid was cleared.
std::u16string announcement(std::int16_t n);

// The program's name, which begins every line it says.
inline constexpr char16_t kProgramName[] = u"mahoujin";
// The same name in ASCII, for narrow strings (the command line, the window
// system's application name).
inline constexpr std::array<char, std::size(kProgramName)> kProgramNameAscii = [] {
    std::array<char, std::size(kProgramName)> ascii {};
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        if (kProgramName[i] > 0x7F)
            throw "the program's name is ASCII";
        ascii[i] = static_cast<char>(kProgramName[i]);
    }
    return ascii;
}();

// What is said, after the program's name and ": ", when no Japanese font is
// installed: it names the face the font system actually draws with instead
// (never a symbol face: fonts.h); no line end.
std::u16string noJapaneseFontWarning(std::u16string_view family);

} // namespace form
