// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Twips (1/1440 inch) as the window's design unit in logical pixels: the
// form's conversion (look.h) at 96 dpi, checked exact at compile time.
#pragma once

#include "design.h"
#include "look.h"

#include <QRect>

namespace twips {

// 96 logical dots per inch; high-DPI scaling is the toolkit's, on top of this.
inline constexpr int kPerPixel = 15;

// A rectangle in twips: left, top, width, height in the client area.
using Rect = design::Rect;

// Compile-time only: a value that is not a whole pixel does not build.
consteval int toPixels(int value)
{
    const int pixels = form::pixels(value, 96);
    if (pixels * kPerPixel != value)
        throw "twips value is not a whole number of pixels";
    return pixels;
}

consteval QRect toPixels(Rect r)
{
    return QRect(toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height));
}

} // namespace twips
