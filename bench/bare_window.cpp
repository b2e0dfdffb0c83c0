// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The baselines for start-up and memory: a bare Qt window in the program's
// background colour, shown maximized, doing nothing else; built a second time
// with WITH_JAPANESE_LABEL, it also shows one label in the program's font, to
// tell the toolkit's own cost of Japanese text from the program's.
#include <QApplication>
#include <QWidget>
#ifdef WITH_JAPANESE_LABEL
#include "uifont.h"
#include <QLabel>
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(192, 255, 255));
    window.setPalette(palette);
    window.resize(312, 213);
#ifdef WITH_JAPANESE_LABEL
    auto *label = new QLabel(QStringLiteral(u"魔\u3000方\u3000陣"), &window);
    label->setFont(uifont::font(27.75, QFont::Bold));
    label->setGeometry(112, 0, 217, 41);
#endif
    window.showMaximized();
    return app.exec();
}
