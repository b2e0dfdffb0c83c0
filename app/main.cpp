// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "pelk.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    startup::guardPlatformStart();
    QApplication app(argc, argv);
    startup::platformStarted();
    startup::describeApplication();
    startup::reportFontFallback();

    Pelk window;
    window.showMaximized();
    return app.exec();
}
