// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "startup.h"

#include "uifont.h"

#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include "mahoujin-16.xpm"
#include "mahoujin-32.xpm"

namespace startup {
namespace {

constexpr const char *kProgram = "mahoujin";

bool g_connectFailed = false;

QByteArray environment(const char *name)
{
    return qgetenv(name);
}

[[noreturn]] void failToStart(const QString &fatalText)
{
    QByteArray reason;
    const QByteArray display = environment("DISPLAY");
    const QByteArray wayland = environment("WAYLAND_DISPLAY");
    const bool platformChosen = !environment("QT_QPA_PLATFORM").isEmpty();
    if (display.isEmpty() && wayland.isEmpty() && !platformChosen)
        reason = "no display: DISPLAY is not set (start it from a desktop session)";
    else if (g_connectFailed && !display.isEmpty())
        reason = "cannot connect to the display \"" + display + "\"";
    else if (display.isEmpty() && !wayland.isEmpty() && !platformChosen)
        reason = "DISPLAY is not set and the Wayland display \"" + wayland + "\" cannot be used";
    else
        reason = fatalText.section(QLatin1Char('\n'), 0, 0).trimmed().toLocal8Bit();
    std::fprintf(stderr, "%s: cannot open its window: %s\n", kProgram, reason.constData());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE); // no static destructors over a half-started toolkit
}

void startHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        failToStart(message);
    // The platform plugin's own warnings are folded into the one line above.
    if (message.contains(QLatin1String("could not connect to display")))
        g_connectFailed = true;
}

} // namespace

void guardPlatformStart()
{
    qInstallMessageHandler(startHandler);
}

void platformStarted()
{
    qInstallMessageHandler(nullptr);
}

void describeApplication()
{
    QApplication::setApplicationName(QString::fromLatin1(kProgram));
    QApplication::setApplicationVersion(QStringLiteral(MAHOUJIN_VERSION));
    // Lets X11 and Wayland shells match the window to its launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral(MAHOUJIN_APP_ID));

    QIcon icon;
    icon.addPixmap(QPixmap(mahoujin_16));
    icon.addPixmap(QPixmap(mahoujin_32));
    QApplication::setWindowIcon(icon);
}

void reportFontFallback()
{
    if (!uifont::hasJapaneseFamily())
        std::fprintf(stderr, "%s: warning: no Japanese font is installed; using \"%s\" instead\n", kProgram,
            qPrintable(uifont::resolvedFamily()));
}

} // namespace startup
