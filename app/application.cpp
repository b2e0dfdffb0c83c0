// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "application.h"

#include "say.h"
#include "texts.h"
#include "uifont.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <string>
#include <string_view>

#include "mahoujin-16.xpm"
#include "mahoujin-32.xpm"

namespace application {

// Answers a parsed command line, gives the Qt application its identity and warns about a missing
// Japanese font. The answer needs no application object and yields an exit status, or -1 to go on.
// The other two steps come later, once that object exists.
int answerCommandLine(const session::CommandLine &line)
{
    using Asked = session::CommandLine::Asked;
    switch (line.asked) {
    case Asked::Run:
        return -1;
    case Asked::Help:
        return session::answer(std::string("Usage: ") + kName
            + " [Qt option...]\n"
              "Opens a window that builds magic squares of odd order, 3 to 15, by the Siamese method.\n"
              "\n"
              "It takes no arguments of its own; it accepts Qt's standard options,\n"
              "such as -platform NAME, -display DISPLAY or -style STYLE.\n"
              "\n"
              "  -h, --help     show this help and exit\n"
              "  -v, --version  show the version and exit\n"
              "\n"
              "Exit status: 0 once the window is closed; 1 when the window cannot be\n"
              "opened or is lost, with one line on standard error saying why; 2 for\n"
              "an option or argument it does not take.\n");
    case Asked::Version:
        return session::answer(std::string(kName) + ' ' + kVersion + '\n');
    // Both faults share one path, since describeFault gets the whole line; status 2 keeps them
    // apart from the 1 of a window that cannot be opened.
    case Asked::UnknownOption:
    case Asked::StrayArgument:
        session::say(session::describeFault(line, kName));
        return 2;
    }
    return -1;
}

void describe()
{
    QApplication::setApplicationName(QString::fromLatin1(kName));
    QApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    // Lets X11 and Wayland shells match the window to its launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral(MAHOUJIN_APP_ID));

    // QPixmap needs the GUI application object, so this cannot move ahead of its construction.
    // Given two pixmaps, QIcon can pick the better fit for the size asked for.
    QIcon icon;
    icon.addPixmap(QPixmap(mahoujin_16));
    icon.addPixmap(QPixmap(mahoujin_32));
    QApplication::setWindowIcon(icon);
}

void warnIfNoJapaneseFont()
{
    if (uifont::hasJapaneseFamily())
        return;
    const QString warning
        = QString::fromStdU16String(form::noJapaneseFontWarning(uifont::resolvedFamily().toStdU16String()));
    // The text is converted to the locale's encoding for standard error; characters that encoding
    // lacks do not survive.
    session::say(warning.toLocal8Bit().toStdString());
}

} // namespace application
