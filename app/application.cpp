// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "application.h"

#include "texts.h"
#include "uifont.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>

#include "mahoujin-16.xpm"
#include "mahoujin-32.xpm"

namespace application {

void describe()
{
    QApplication::setApplicationName(QString::fromLatin1(kName));
    QApplication::setApplicationVersion(QStringLiteral(MAHOUJIN_VERSION));
    // Lets X11 and Wayland shells match the window to its launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral(MAHOUJIN_APP_ID));

    QIcon icon;
    icon.addPixmap(QPixmap(mahoujin_16));
    icon.addPixmap(QPixmap(mahoujin_32));
    QApplication::setWindowIcon(icon);
}

void warnIfNoJapaneseFont()
{
    if (uifont::hasJapaneseFamily())
        return;
    const QString family = uifont::resolvedFamily();
    const std::u16string line = form::noJapaneseFontWarning(QString::fromLatin1(kName).toStdU16String(),
        std::u16string_view(
            reinterpret_cast<const char16_t *>(family.utf16()), static_cast<std::size_t>(family.size())));
    std::fprintf(stderr, "%s\n", QString::fromStdU16String(line).toLocal8Bit().constData());
}

} // namespace application
