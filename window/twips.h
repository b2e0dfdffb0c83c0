// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Twips (1/1440 inch) as the window's design unit, and their one conversion
// to logical pixels.
#pragma once

#include "design.h"

#include <QRect>

namespace twips {

// 96 logical dots per inch; high-DPI scaling is the toolkit's, on top of this.
inline constexpr int kPerPixel = 15;

// A rectangle in twips: left, top, width, height in the client area.
using Rect = design::Rect;

// Compile-time only: a value that is not a whole pixel does not build.
consteval int toPixels(int value)
{
    if (value % kPerPixel != 0)
        throw "twips value is not a whole number of pixels";
    return value / kPerPixel;
}

consteval QRect toPixels(Rect r)
{
    return QRect(toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height));
}

} // namespace twips
