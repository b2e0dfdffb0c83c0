// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "fonts.h"

#include <algorithm>

// No std::ranges algorithms here: the libc++ of Debian 12's Emscripten (the
// web page's compiler) has none.
namespace form {

bool isSymbolFace(std::u16string_view family)
{
    const auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    std::u16string folded(family);
    std::transform(folded.begin(), folded.end(), folded.begin(), fold);
    for (const std::u16string_view word : { u"symbol", u"math", u"dingbat", u"wingding", u"webding", u"emoji" })
        if (folded.find(word) != std::u16string::npos)
            return true;
    return false;
}

bool sameFamily(std::u16string_view a, std::u16string_view b)
{
    const auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [&](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

} // namespace form
