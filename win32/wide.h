// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The design's UTF-16 texts as Windows' wide strings, and twips at a DPI.
#pragma once

#include "design.h"

#include <windows.h>

namespace win {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

inline const wchar_t *wide(const char16_t *text)
{
    return reinterpret_cast<const wchar_t *>(text);
}

// Twips to pixels at dpi dots per inch, rounded to the nearest pixel.
inline int pixels(int twips, UINT dpi)
{
    return MulDiv(twips, static_cast<int>(dpi), 1440);
}

inline RECT pixels(design::Rect r, UINT dpi)
{
    const int left = pixels(r.left, dpi);
    const int top = pixels(r.top, dpi);
    return RECT { left, top, left + pixels(r.width, dpi), top + pixels(r.height, dpi) };
}

inline COLORREF colour(design::Rgb c)
{
    return RGB(c.red, c.green, c.blue);
}

} // namespace win
