// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "uifont.h"

#include "fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <string>
#include <vector>

namespace uifont {
namespace {

std::u16string utf16(const QString &s)
{
    return std::u16string(reinterpret_cast<const char16_t *>(s.utf16()), static_cast<std::size_t>(s.size()));
}

// The face the toolkit draws with when nothing Japanese is installed, as
// QFontInfo finds it drawn; where that is a symbol face (form/fonts.h), the
// first installed proportional face that is not. With no font at all there
// is no face for QFontInfo to name: then the family that the default font
// asks the system for, which is what it is told to use.
QString fallbackFamily()
{
    const QFont asked = QGuiApplication::font();
    const QString used = QFontInfo(asked).family();
    if (!used.isEmpty() && !form::isSymbolFace(utf16(used)))
        return used;
    const QStringList all = QFontDatabase::families();
    for (const QString &family : all) {
        if (form::isSymbolFace(utf16(family)) || QFontDatabase::isFixedPitch(family))
            continue;
        QFont candidate(family);
        if (const QString drawn = QFontInfo(candidate).family(); !drawn.isEmpty() && !form::isSymbolFace(utf16(drawn)))
            return drawn;
    }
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
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        std::vector<std::u16string> names;
        names.reserve(static_cast<std::size_t>(japanese.size()));
        for (const QString &name : japanese)
            names.push_back(utf16(name));
        const auto chosen = form::chooseFamily(
            names, [&](std::size_t i) { return !QFontDatabase::isFixedPitch(japanese.at(static_cast<qsizetype>(i))); });
        if (chosen)
            return Resolution { japanese.at(static_cast<qsizetype>(*chosen)), true };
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
