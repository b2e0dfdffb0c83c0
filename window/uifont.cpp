// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "uifont.h"

#include "design.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

namespace uifont {
namespace {

// The designed face and the other Japanese gothics, most wanted first (design.h).
const QStringList kPreferred = [] {
    QStringList families;
    for (const char16_t *family : design::kFontFamilies)
        families.append(QString::fromUtf16(family));
    return families;
}();

// The face the toolkit draws with when nothing Japanese is installed. With no
// font at all there is no face for QFontInfo to name: then the family that
// the default font asks the system for, which is what it is told to use.
QString fallbackFamily()
{
    const QFont asked = QGuiApplication::font();
    const QString used = QFontInfo(asked).family();
    if (!used.isEmpty())
        return used;
    return asked.family().isEmpty() ? QStringLiteral("Sans Serif") : asked.family();
}

struct Resolution
{
    QString family;
    bool japanese = false;
};

const Resolution &resolution()
{
    static const Resolution r = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString &name : kPreferred) {
            if (installed.contains(name, Qt::CaseInsensitive))
                return Resolution { name, true };
        }
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        if (!japanese.isEmpty())
            return Resolution { japanese.first(), true };
        return Resolution { fallbackFamily(), false };
    }();
    return r;
}

} // namespace

QString resolvedFamily()
{
    return resolution().family;
}

bool hasJapaneseFamily()
{
    return resolution().japanese;
}

QFont font(qreal pointSize, QFont::Weight weight)
{
    // The resolved family alone: for every further family in the request the
    // toolkit runs the system's fallback sort up front, whether that family
    // is installed or not, and the resolved one already has every glyph the
    // window shows.
    QFont f;
    f.setFamily(resolution().family);
    f.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    f.setPointSizeF(pointSize);
    f.setWeight(weight);
    return f;
}

} // namespace uifont
