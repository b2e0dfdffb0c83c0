// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The design's UTF-16 texts as Windows' wide strings, and twips at a DPI.
#pragma once

#include "design.h"
#include "look.h"

#include <windows.h>

namespace win {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

inline const wchar_t *wide(const char16_t *text)
{
    return reinterpret_cast<const wchar_t *>(text);
}

// A designed rectangle at dpi, by the form's conversion (look.h).
inline RECT pixels(design::Rect r, UINT dpi)
{
    const form::Pixels p = form::pixels(r, static_cast<int>(dpi));
    return RECT { p.left, p.top, p.left + p.width, p.top + p.height };
}

// DrawTextW's flags for a text of the form's look, on one line, with no prefix.
inline UINT drawFlags(form::TextLook look)
{
    return (look.align == design::Align::Centre ? DT_CENTER : DT_LEFT)
        | (look.vertical == form::Vertical::Top ? DT_TOP : DT_VCENTER) | (look.clipped ? 0u : UINT(DT_NOCLIP))
        | DT_SINGLELINE | DT_NOPREFIX;
}

inline COLORREF colour(design::Rgb c)
{
    return RGB(c.red, c.green, c.blue);
}

} // namespace win
