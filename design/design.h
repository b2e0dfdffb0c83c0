// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The design of the window pelk, once, as plain data with no toolkit: its
// title and colours, every control's rectangle in twips (1/1440 inch), the
// font sizes and weights, the texts, the order list's items, and the order in
// which the Japanese UI fonts are preferred. The Qt window (window/) and the
// Win32 program (win32/) both build from it and keep no copy of their own.
#pragma once

#include <array>
#include <cstdint>

namespace design {

// A rectangle in twips, in the client area: left, top, width, height.
struct Rect
{
    int left;
    int top;
    int width;
    int height;
};

// A colour, each part 0..255.
struct Rgb
{
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// Font weights as designed (the toolkits' own scales use the same numbers).
inline constexpr int kBold = 700;
inline constexpr int kRegular = 400;

// Every control's font: size in points (possibly fractional) and weight.
struct Font
{
    double points;
    int weight;
};

enum class Align : std::uint8_t { Left, Centre }; // horizontally; text always at the top

// A fixed label: transparent, borderless, never focused, never changed.
struct Label
{
    const char *name;
    Rect rect;
    const char16_t *caption;
    Font font;
    Rgb text;
    Align align;
};

// --- The window pelk ---------------------------------------------------------

inline constexpr char16_t kTitle[] = u"Form1";
inline constexpr Rect kClientArea { 0, 0, 4680, 3195 }; // restored; placed by the system
inline constexpr Rgb kWindowBackground { 192, 255, 255 };
inline constexpr Rgb kWindowForeground { 0, 0, 255 }; // nothing draws with it

// --- Command1: the Create button (first in the tab order) --------------------

struct Button
{
    Rect rect;
    const char16_t *caption;
    Font font;
};
inline constexpr Button kCommand1 { { 9360, 720, 1455, 615 }, u"作\u3000成", { 18, kBold } };

// --- List1: the order list (single selection, unsorted, none selected) -------

struct OrderList
{
    Rect rect;
    std::array<const char16_t *, 7> items;
    Font font;
    Rgb text;
};
inline constexpr OrderList kList1 {
    { 9480, 1920, 615, 3525 },
    { u" 3", u" 5", u" 7", u" 9", u"11", u"13", u"15" },
    { 24, kBold },
    { 255, 0, 255 },
};

// --- Label1 element 1: the designed cell; the rest of the pool copies it -----

struct Cell
{
    Rect rect;
    Font font;
    Rgb background; // opaque
    Rgb text; // centred at the top, a single fixed border
};
inline constexpr Cell kCell1 { { 960, 840, 495, 495 }, { 12, kBold }, { 192, 192, 255 }, { 192, 0, 192 } };

// --- The fixed labels ----------------------------------------------------------

inline constexpr Label kLabel3 { "Label3", { 1680, 0, 3255, 615 }, u"魔\u3000方\u3000陣", { 27.75, kBold },
    { 192, 0, 192 }, Align::Centre };
inline constexpr Label kLabel2 { "Label2", { 10080, 1920, 975, 495 }, u"マス", { 21.75, kBold }, { 0, 0, 255 },
    Align::Left };
// Its box is narrower than its text in every Japanese font; form/layout.h
// widens it (creditRect).
inline constexpr Label kLabel14 { "Label14", { 9480, 7200, 1575, 495 }, u"by Quenlar", { 18, kRegular },
    { 0, 128, 128 }, Align::Centre };

// --- The font ---------------------------------------------------------------------

// Shift-JIS, the character set every control's font asks for.
inline constexpr std::uint8_t kCharset = 128;

// A font family under both the names font systems list it by: its Latin name
// and its Japanese one (which Windows lists under a Japanese locale), where
// the font has two.
struct FontFamily
{
    const char16_t *name;
    const char16_t *otherName; // nullptr: the font has one name
};

// The families every control may use, most wanted first: the designed face;
// the Japanese UI faces of Windows 10 and 11 without the Japanese
// supplemental fonts; then what Debian and others ship. The first one
// installed is used (form/fonts.h has the whole rule).
inline constexpr std::array<FontFamily, 7> kFontFamilies { {
    { u"ＭＳ Ｐゴシック", u"MS PGothic" },
    { u"Yu Gothic UI", nullptr },
    { u"Meiryo UI", nullptr },
    { u"IPAPGothic", u"IPA Pゴシック" },
    { u"VL PGothic", u"VL Pゴシック" },
    { u"Noto Sans CJK JP", nullptr },
    { u"Source Han Sans JP", nullptr },
} };

} // namespace design
