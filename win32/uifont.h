// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The one UI font face every control asks for, and its fonts.
#pragma once

#include "design.h"

#include <windows.h>

#include <string>

namespace uifont {

// A face and the character set to ask it for.
struct Face
{
    std::wstring family;
    BYTE charset = DEFAULT_CHARSET;
    bool japanese = false;
};

// The face form::chooseFamily picks among the installed Shift-JIS families,
// asked for in Shift-JIS; with none installed, the system's default GUI face
// in its own character set (Shift-JIS with no Japanese face maps to a symbol
// face).
Face choose();

// face at the designed size and weight, for dpi dots per inch.
HFONT create(const Face &face, design::Font font, UINT dpi);

} // namespace uifont
