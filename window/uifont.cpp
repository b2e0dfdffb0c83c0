// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "uifont.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace uifont {
namespace {

// "ＭＳ Ｐゴシック" and its Latin name, then what Debian and others ship.
const QStringList kPreferred = {
    QStringLiteral(u"ＭＳ Ｐゴシック"),
    QStringLiteral("MS PGothic"),
    QStringLiteral("IPAPGothic"),
    QStringLiteral("VL PGothic"),
    QStringLiteral("Noto Sans CJK JP"),
    QStringLiteral("Source Han Sans JP"),
};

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
        return Resolution { QFontInfo(QFont()).family(), false };
    }();
    return r;
}

} // namespace

QStringList families()
{
    // The installed family first: the toolkit then matches it at once instead
    // of asking the system about each absent name before it.
    QStringList list = kPreferred;
    list.removeAll(resolution().family);
    list.prepend(resolution().family);
    return list;
}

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
    QFont f;
    f.setFamilies(families());
    f.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    f.setPointSizeF(pointSize);
    f.setWeight(weight);
    return f;
}

} // namespace uifont
