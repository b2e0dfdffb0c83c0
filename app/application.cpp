// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "application.h"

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
    if (!uifont::hasJapaneseFamily())
        std::fprintf(stderr, "%s: warning: no Japanese font is installed; using \"%s\" instead\n", kName,
            qPrintable(uifont::resolvedFamily()));
}

} // namespace application
