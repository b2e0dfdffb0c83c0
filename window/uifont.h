// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The one Japanese UI font family every control asks for, with its fallbacks.
#pragma once

#include <QFont>
#include <QStringList>

namespace uifont {

// The family in use first, then the designed face and the other Japanese
// proportional gothics, for glyphs the first may lack.
QStringList families();

// The family the window will actually draw with: the first of families()
// that is installed, else any Japanese-capable family, else the default.
QString resolvedFamily();

// True when resolvedFamily() can write Japanese.
bool hasJapaneseFamily();

// pointSize may be fractional (27.75); weight is QFont::Bold or QFont::Normal.
QFont font(qreal pointSize, QFont::Weight weight);

} // namespace uifont
