// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "application.h"

#include "texts.h"
#include "uifont.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mahoujin-16.xpm"
#include "mahoujin-32.xpm"

namespace application {

// Gives the program one name and version for its command-line answers, for Qt and the desktop, and
// for the font warning. The answers need only stdio, so they work before Qt exists. The icon's
// pixmaps need the application object, so describe() must wait for it.
int answerCommandLine(int argc, char **argv)
{
    // The first match decides: "-v -h" prints only the version. Other arguments are skipped and
    // left for Qt.
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        int said = 0;
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)
            said = std::printf(
                "Usage: %s [Qt option...]\n"
                "Opens a window that builds magic squares of odd order, 3 to 15, by the Siamese method.\n"
                "\n"
                "It takes no arguments of its own; it accepts Qt's standard options,\n"
                "such as -platform NAME, -display DISPLAY or -style STYLE.\n"
                "\n"
                "  -h, --help     show this help and exit\n"
                "  -v, --version  show the version and exit\n"
                "\n"
                "Exit status: 0 once the window is closed; 1 when the window cannot be\n"
                "opened or is lost, with one line on standard error saying why.\n",
                kName);
        else if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-v") == 0)
            said = std::printf("%s %s\n", kName, kVersion);
        else
            continue;
        // Output is buffered, so a full disk may show only at the flush; either failure turns the
        // status to 1.
        return said < 0 || std::fflush(stdout) != 0 ? EXIT_FAILURE : EXIT_SUCCESS;
    }
    // Outside the exit statuses 0 and 1, so main() can tell "go on" from "done".
    return -1;
}

void describe()
{
    QApplication::setApplicationName(QString::fromLatin1(kName));
    QApplication::setApplicationVersion(QString::fromLatin1(kVersion));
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
    // The view borrows family's own UTF-16 buffer, so family must stay alive and unchanged through
    // this call.
    const std::u16string line = form::noJapaneseFontWarning(QString::fromLatin1(kName).toStdU16String(),
        std::u16string_view(
            reinterpret_cast<const char16_t *>(family.utf16()), static_cast<std::size_t>(family.size())));
    // The text goes in as an argument, so a % in a font's name is printed as it is.
    std::fprintf(stderr, "%s\n", QString::fromStdU16String(line).toLocal8Bit().constData());
}

} // namespace application
