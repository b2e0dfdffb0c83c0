// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "application.h"
#include "buses.h"
#include "commandline.h"
#include "guard.h"
#include "pelk.h"
#include "say.h"

#include <QApplication>

// Settles the command line before Qt starts, so a status of 0 or more, such as 2 for a stray
// argument, ends the program before any window system is asked for.
int main(int argc, char *argv[])
{
    session::settleStandardFiles();
    session::setProgramName(application::kName);
    const session::CommandLine line = session::readCommandLine(argc, argv);
    if (const int status = application::answerCommandLine(line); status >= 0)
        return status;
    session::guardStart(line);
    session::avoidSilentBuses();
    QApplication app(argc, argv);
    session::started();
    // Declared before the window, so it is destroyed after it.
    const session::DisplayWatch watch;
    application::describe();
    application::warnIfNoJapaneseFont();

    Pelk window;
    window.showMaximized();
    return app.exec();
}
