// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "pelk.h"
#include "startup.h"

#include <QApplication>

#include <optional>

int main(int argc, char *argv[])
{
    std::optional<QApplication> app;
    {
        const startup::PlatformStart guard(argc, argv);
        app.emplace(argc, argv);
    }
    const startup::DisplayWatch watch;
    startup::describeApplication();
    startup::reportFontFallback();

    Pelk window;
    window.showMaximized();
    return app->exec();
}
