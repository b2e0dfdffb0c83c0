// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The baseline for start-up and memory: a bare Qt window in the program's
// background colour, shown maximized, doing nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(192, 255, 255));
    window.setPalette(palette);
    window.resize(312, 213);
    window.showMaximized();
    return app.exec();
}
