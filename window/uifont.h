// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The one Japanese UI font family every control asks for.
#pragma once

#include <QFont>
#include <QString>

namespace uifont {

// The family the window draws with: the first installed of the designed face
// 「ＭＳ Ｐゴシック」 and the other Japanese proportional gothics, else any
// Japanese-capable family, else the face the toolkit falls back to. Never
// empty, even with no font installed at all.
QString resolvedFamily();

// True when resolvedFamily() can write Japanese.
bool hasJapaneseFamily();

// resolvedFamily() at pointSize, which may be fractional (27.75); weight is
// QFont::Bold or QFont::Normal.
QFont font(qreal pointSize, QFont::Weight weight);

} // namespace uifont
