// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "texts.h"

namespace form {
namespace {

// Builds the sentences given to screen readers, and one warning, as UTF-16 text; every number in
// them comes from decimal(), so Caption alone decides how a number is written.
std::u16string decimal(std::int32_t n)
{
    return std::u16string(Caption(n).text());
}

} // namespace

std::u16string listName(std::int16_t chosen)
{
    if (chosen == 0)
        return u"魔方陣の次数（選んでいません）";
    return u"魔方陣の次数（" + decimal(chosen) + u" を選んでいます）";
}

std::u16string placeText(Slot s)
{
    return decimal(s.row) + u" 行 " + decimal(s.column) + u" 列";
}

std::u16string announcement(std::int16_t n)
{
    // 0 has no sum to speak of, so it returns before magicSum() is asked.
    if (n == 0)
        return u"魔方陣を消しました";
    const std::u16string order = decimal(n);
    return order + u" × " + order + u" の魔方陣、縦・横・斜めの和は " + decimal(square::magicSum(n));
}

std::u16string noJapaneseFontWarning(std::u16string_view family)
{
    return u"warning: no Japanese font is installed; using \"" + std::u16string(family) + u"\" instead";
}

} // namespace form
