// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// A window that opens and closes normally, as the program's does, built only
// into a sanitizer build: with --leak it loses one block of its own before it
// ends. LeakSanitizer must report that block and fail the run, while the
// toolkit's own exit-time leaks stay suppressed (support/sanitizer_defaults.cpp);
// check_sanitizer_leak.sh runs it both ways.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

// The block's only holder; cleared, so that nothing reaches the block any more.
char *volatile g_holder = nullptr;

[[gnu::noinline]] void loseOwnBlock()
{
    g_holder = new char[64];
    g_holder[0] = 1;
    g_holder = nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    const bool leak = argc > 1 && std::strcmp(argv[1], "--leak") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("leak_fixture"));
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int status = QApplication::exec();
    if (leak)
        loseOwnBlock();
    return status;
}
