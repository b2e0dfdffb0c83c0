// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "uifont.h"

#include "fonts.h"

#include <cmath>
#include <vector>

namespace uifont {
namespace {

// Two lists kept in step: collect appends one entry to each per family, so the index
// form::chooseFamily returns fits both.
struct Installed
{
    std::vector<std::u16string> names;
    std::vector<bool> proportional;
};

int CALLBACK collect(const LOGFONTW *font, const TEXTMETRICW *, DWORD, LPARAM found)
{
    // Vertical-writing variants ("@...") are not for a horizontal UI.
    if (font->lfFaceName[0] != L'@') {
        auto *installed = reinterpret_cast<Installed *>(found);
        installed->names.emplace_back(reinterpret_cast<const char16_t *>(font->lfFaceName));
        // In a LOGFONT this bit set means fixed pitch, the reverse of TMPF_FIXED_PITCH in a
        // TEXTMETRIC.
        installed->proportional.push_back((font->lfPitchAndFamily & FIXED_PITCH) == 0);
    }
    // Nonzero asks for the next family; zero would end the enumeration at the first.
    return 1;
}

} // namespace

Face choose()
{
    Installed japanese;
    LOGFONTW wanted {};
    // The face name stays empty, so the enumeration covers all families with this character set,
    // not a single one.
    wanted.lfCharSet = design::kCharset;
    if (HDC screen = GetDC(nullptr)) {
        EnumFontFamiliesExW(screen, &wanted, collect, reinterpret_cast<LPARAM>(&japanese), 0);
        ReleaseDC(nullptr, screen);
    }
    if (const auto chosen
        = form::chooseFamily(japanese.names, [&](std::size_t i) { return bool(japanese.proportional[i]); })) {
        const std::u16string &name = japanese.names[*chosen];
        return { std::wstring(name.begin(), name.end()), design::kCharset, true };
    }
    LOGFONTW gui {};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    return { gui.lfFaceName, gui.lfCharSet, false };
}

HFONT create(const Face &face, design::Font font, UINT dpi)
{
    // Points to pixels: 1/72 inch at dpi; the size in hundredths keeps 27.75 exact.
    const int hundredths = static_cast<int>(std::lround(font.points * 100));
    // Negative asks for the character height without internal leading; positive would mean the
    // cell height. 27.75 points at 96 dpi: 2775 * 96 / 7200 = 37, passed as -37.
    const int height = -MulDiv(hundredths, static_cast<int>(dpi), 72 * 100);
    return CreateFontW(height, 0, 0, 0, font.weight, FALSE, FALSE, FALSE, face.charset, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.family.c_str());
}

} // namespace uifont
