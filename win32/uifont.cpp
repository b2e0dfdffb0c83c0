// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "uifont.h"

#include "fonts.h"
#include "look.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace uifont {
namespace {

// Picks the one face the UI draws with and makes its fonts at a given DPI. choose() works in
// stages, each reached only when the one before gives no usable face: the families listed for the
// design's character set, the default GUI font as the system realizes it, then the other readable
// faces. The enumeration callbacks fill an Installed through their LPARAM, pushing to both vectors
// together so that one index serves both. create() turns the chosen face into an HFONT, which its
// caller has to delete.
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
        // In a LOGFONT this bit set means fixed pitch, the reverse of the same bit in a
        // TEXTMETRIC.
        installed->proportional.push_back((font->lfPitchAndFamily & FIXED_PITCH) == 0);
    }
    // Nonzero keeps the enumeration going; zero would end it at this face.
    return 1;
}

// Faces with a character set other than Symbol that no symbol name marks.
int CALLBACK collectReadable(const LOGFONTW *font, const TEXTMETRICW *, DWORD, LPARAM found)
{
    if (font->lfFaceName[0] != L'@' && font->lfCharSet != SYMBOL_CHARSET
        && !form::isSymbolFace(reinterpret_cast<const char16_t *>(font->lfFaceName))) {
        auto *installed = reinterpret_cast<Installed *>(found);
        installed->names.emplace_back(reinterpret_cast<const char16_t *>(font->lfFaceName));
        installed->proportional.push_back((font->lfPitchAndFamily & FIXED_PITCH) == 0);
    }
    return 1;
}

// The face and character set the font system realizes `asked` with.
Face drawn(const LOGFONTW &asked)
{
    Face face;
    HDC screen = GetDC(nullptr);
    HFONT font = CreateFontIndirectW(&asked);
    if (screen && font) {
        const HGDIOBJ was = SelectObject(screen, font);
        wchar_t name[LF_FACESIZE] {};
        // On failure the family stays empty, which choose() tests for.
        if (GetTextFaceW(screen, LF_FACESIZE, name) > 0)
            face.family = name;
        TEXTMETRICW metrics {};
        face.charset = GetTextMetricsW(screen, &metrics) ? metrics.tmCharSet : asked.lfCharSet;
        // The font has to leave the device context before DeleteObject, which fails on a selected
        // font.
        SelectObject(screen, was);
    }
    if (font)
        DeleteObject(font);
    if (screen)
        ReleaseDC(nullptr, screen);
    return face;
}

} // namespace

Face choose()
{
    Installed japanese;
    LOGFONTW wanted {};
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
    Face face = drawn(gui);
    if (!face.family.empty() && face.charset != SYMBOL_CHARSET
        && !form::isSymbolFace(std::u16string(face.family.begin(), face.family.end())))
        return face;
    Installed latin;
    LOGFONTW any {};
    any.lfCharSet = DEFAULT_CHARSET;
    if (HDC screen = GetDC(nullptr)) {
        EnumFontFamiliesExW(screen, &any, collectReadable, reinterpret_cast<LPARAM>(&latin), 0);
        ReleaseDC(nullptr, screen);
    }
    for (std::size_t i = 0; i < latin.names.size(); ++i) {
        if (!latin.proportional[i])
            continue;
        LOGFONTW asked = gui;
        const std::u16string &name = latin.names[i];
        std::fill(std::begin(asked.lfFaceName), std::end(asked.lfFaceName), L'\0');
        // At most LF_FACESIZE - 1 units are copied over the zeroed array, so the name stays
        // terminated.
        std::copy_n(name.begin(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1), asked.lfFaceName);
        asked.lfCharSet = DEFAULT_CHARSET;
        // Windows may substitute another font for the one asked, so a face counts only when the
        // realized name matches the requested one exactly.
        if (Face other = drawn(asked);
            other.charset != SYMBOL_CHARSET && other.family == std::wstring(name.begin(), name.end()))
            return other;
    }
    // Last resort: the GUI font's face after all, even if it is a symbol face or its name is
    // empty.
    return face;
}

HFONT create(const Face &face, design::Font font, UINT dpi)
{
    // Points to pixels: 1/72 inch at dpi; the size in hundredths keeps 27.75 exact.
    const int hundredths = static_cast<int>(std::lround(font.points * 100));
    // Negative asks for character height rather than cell height: 27.75 points at 96 dpi is 2775 *
    // 96 / 7200 = 37, passed as -37.
    const int height = -MulDiv(hundredths, static_cast<int>(dpi), 72 * 100);
    return CreateFontW(height, 0, 0, 0, form::weight(font), FALSE, FALSE, FALSE, face.charset, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.family.c_str());
}

} // namespace uifont
