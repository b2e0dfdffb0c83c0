// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// A window behind the session guard, started as the program starts its own,
// whose bound for the window system is its argument: the system tests give it
// a short one where the program's 30 s would be waited out. It speaks as the
// program does ("mahoujin: ..."), so that the same checks read it, and ends
// with 0 once its window is first exposed.
// usage: guarded_window MS [Qt option...]
#include "buses.h"
#include "commandline.h"
#include "guard.h"
#include "say.h"

#include <QGuiApplication>
#include <QRasterWindow>
#include <QTimer>

#include <chrono>
#include <cstdlib>

namespace {

class Shown final : public QRasterWindow
{
protected:
    void exposeEvent(QExposeEvent *event) override
    {
        QRasterWindow::exposeEvent(event);
        if (isExposed())
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    session::settleStandardFiles();
    session::setProgramName("mahoujin");
    if (argc < 2)
        return 2;
    const std::chrono::milliseconds bound(std::atoi(argv[1]));
    const session::CommandLine line = session::readCommandLine(argc - 1, argv + 1);
    session::guardStart(line, bound);
    session::avoidSilentBuses();
    int qtArgc = argc - 1;
    QGuiApplication app(qtArgc, argv + 1);
    session::started();
    const session::DisplayWatch watch;
    Shown window;
    window.resize(200, 100);
    window.show();
    return app.exec();
}
