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
// asked for in Shift-JIS; with none installed, the face the system actually
// draws its default GUI font in (GetTextFaceW: the logical "MS Shell Dlg"
// names none), or, when that is a symbol face or has a symbol character set
// (Wine without Tahoma realizes it as a mathematical face), the first
// installed proportional face that is neither, in its own character set.
Face choose();

// face at the designed size and weight, for dpi dots per inch.
HFONT create(const Face &face, design::Font font, UINT dpi);

} // namespace uifont
