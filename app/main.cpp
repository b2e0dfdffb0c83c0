// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "application.h"
#include "buses.h"
#include "pelk.h"
#include "startup.h"

#include <QApplication>

// Runs the start in a fixed order, from file descriptors to event loop.
int main(int argc, char *argv[])
{
    startup::settleStandardFiles();
    if (const int status = application::answerCommandLine(argc, argv); status >= 0)
        return status;
    // Comes before QApplication, which removes the options it knows from argv.
    startup::guardStart(argc, argv);
    buses::avoidSilentBuses();
    QApplication app(argc, argv);
    startup::started();
    // Declared before the window, so it is destroyed after it.
    const startup::DisplayWatch watch;
    application::describe();
    application::warnIfNoJapaneseFont();

    Pelk window;
    window.showMaximized();
    return app.exec();
}
