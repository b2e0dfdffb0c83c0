// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The one font family every control asks for, chosen from what a front end
// finds installed.
#pragma once

#include "design.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace form {

// Font family names are matched as the font systems match them: letters of
// the Latin alphabet in either case, everything else exactly.
bool sameFamily(std::u16string_view a, std::u16string_view b);

// A face the window's texts cannot be read in: a symbol, pictograph or
// mathematical face (by its name: "Symbol", "Wingdings", "DejaVu Math TeX
// Gyre", "Noto Color Emoji"...). A front end checks the face its font system
// actually drew with, and never uses one of these as the fallback.
bool isSymbolFace(std::u16string_view family);

// Index in `japanese`, the Japanese-capable families installed as the system
// lists them (under their Latin or their localized names), of the family to
// use: the first of design::kFontFamilies found under either of its names,
// else the first proportional one, else the first one. Nothing when the list
// is empty: the front end then uses its own default face, and says so.
// isProportional(i) is asked only when no preferred family is installed.
template<typename IsProportional>
std::optional<std::size_t> chooseFamily(std::span<const std::u16string> japanese, IsProportional &&isProportional)
{
    for (const design::FontFamily &wanted : design::kFontFamilies) {
        for (std::size_t i = 0; i < japanese.size(); ++i) {
            if (sameFamily(japanese[i], wanted.name)
                || (wanted.otherName != nullptr && sameFamily(japanese[i], wanted.otherName)))
                return i;
        }
    }
    for (std::size_t i = 0; i < japanese.size(); ++i) {
        if (isProportional(i))
            return i;
    }
    if (!japanese.empty())
        return 0;
    return std::nullopt;
}

} // namespace form
