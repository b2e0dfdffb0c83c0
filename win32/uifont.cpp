// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "uifont.h"

#include "wide.h"

#include <cmath>
#include <vector>

namespace uifont {
namespace {

struct Installed
{
    std::wstring name;
    bool proportional;
};

int CALLBACK collect(const LOGFONTW *font, const TEXTMETRICW *, DWORD, LPARAM found)
{
    // Vertical-writing variants ("@...") are not for a horizontal UI.
    if (font->lfFaceName[0] != L'@') {
        reinterpret_cast<std::vector<Installed> *>(found)->push_back(
            { font->lfFaceName, (font->lfPitchAndFamily & FIXED_PITCH) == 0 });
    }
    return 1;
}

} // namespace

std::wstring family()
{
    std::vector<Installed> japanese;
    LOGFONTW wanted {};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    if (HDC screen = GetDC(nullptr)) {
        EnumFontFamiliesExW(screen, &wanted, collect, reinterpret_cast<LPARAM>(&japanese), 0);
        ReleaseDC(nullptr, screen);
    }
    for (const char16_t *preferred : design::kFontFamilies) {
        for (const Installed &f : japanese) {
            if (lstrcmpiW(f.name.c_str(), win::wide(preferred)) == 0)
                return f.name;
        }
    }
    for (const Installed &f : japanese) {
        if (f.proportional)
            return f.name;
    }
    return {};
}

HFONT create(const std::wstring &family, design::Font font, UINT dpi)
{
    // Points to pixels: 1/72 inch at dpi; the size in hundredths keeps 27.75 exact.
    const int hundredths = static_cast<int>(std::lround(font.points * 100));
    const int height = -MulDiv(hundredths, static_cast<int>(dpi), 72 * 100);
    return CreateFontW(height, 0, 0, 0, font.weight, FALSE, FALSE, FALSE, design::kCharset, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family.c_str());
}

} // namespace uifont
