// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// A window behind the session guard, started as the program starts its own,
// whose bounds are its arguments: the window system's, and the buses' for a
// first answer and for all of them. The system tests give short ones where
// the program's 30 s, 2 s and 5 s would be waited out. It speaks as the
// program does ("mahoujin: ..."), so that the same checks read it, and ends
// with 0 once its window is first exposed.
// usage: guarded_window WINDOW_MS BUS_FIRST_MS BUS_ALL_MS [Qt option...]
#include "buses.h"
#include "commandline.h"
#include "guard.h"
#include "say.h"

#include <QGuiApplication>
#include <QRasterWindow>

#include <chrono>
#include <cstdlib>

namespace {

class Shown final : public QRasterWindow
{
protected:
    void exposeEvent(QExposeEvent *event) override
    {
        QRasterWindow::exposeEvent(event);
        // At once: an orderly end talks to the window system, which a test
        // may have stopped by now, once the bound no longer runs.
        if (isExposed())
            std::_Exit(EXIT_SUCCESS);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    session::settleStandardFiles();
    session::setProgramName("mahoujin");
    if (argc < 4)
        return 2;
    using std::chrono::milliseconds;
    const milliseconds bound(std::atoi(argv[1]));
    const session::BusBounds busBounds { milliseconds(std::atoi(argv[2])), milliseconds(std::atoi(argv[3])) };
    // What follows the bounds is the command line, as the program's own.
    argv[3] = argv[0];
    const session::CommandLine line = session::readCommandLine(argc - 3, argv + 3);
    session::guardStart(line, bound);
    session::avoidSilentBuses(busBounds);
    int qtArgc = argc - 3;
    QGuiApplication app(qtArgc, argv + 3);
    session::started();
    const session::DisplayWatch watch;
    Shown window;
    window.resize(200, 100);
    window.show();
    return app.exec();
}
