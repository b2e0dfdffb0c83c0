// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The one Japanese UI font family every control asks for, and its fonts.
#pragma once

#include "design.h"

#include <windows.h>

#include <string>

namespace uifont {

// The first installed of design::kFontFamilies ("ＭＳ Ｐゴシック" first), else
// the first installed proportional family with Japanese glyphs, else empty
// (the system's own choice for Shift-JIS).
std::wstring family();

// family() in Shift-JIS at the designed size and weight, for dpi dots per inch.
HFONT create(const std::wstring &family, design::Font font, UINT dpi);

} // namespace uifont
