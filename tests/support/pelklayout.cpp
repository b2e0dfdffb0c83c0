// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The Qt window's layout, for front_ends_agree: a fresh window, shown on the
// X server it runs on, then a Create with nothing chosen, one of 3 and one
// of 15, each chosen with a click on the list's item and pressed with a
// click on the button. After each it prints "after N" and every control's
// and cell's place in the window's client area, in the format the Windows
// program's test driver prints (wine_driver layout N; tests/windows/layout.py
// reads both):
//   control NAME LEFT TOP WIDTH HEIGHT
//   text Label14 WIDTH in "FACE" SIZE px   the credit line's caption, as the
//                                          toolkit measures it
//   cell K LEFT TOP WIDTH HEIGHT shown|hidden "CAPTION"
#include "pelkdriver.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>

#include <cstdio>

namespace {

void print(const Pelk &window)
{
    for (const char *name : { "Command1", "List1", "Label3", "Label2", "Label14" }) {
        const auto *c = window.findChild<QWidget *>(QLatin1String(name));
        if (!c) {
            std::printf("missing %s\n", name);
            continue;
        }
        const QRect r(c->mapTo(&window, QPoint(0, 0)), c->size());
        std::printf("control %s %d %d %d %d\n", name, r.x(), r.y(), r.width(), r.height());
        // The credit line's caption as the toolkit measures it.
        if (const auto *label = qobject_cast<const QLabel *>(c); label && label->objectName() == u"Label14") {
            const QFontInfo face(c->font());
            std::printf("text %s %d in \"%s\" %d px\n", name, QFontMetrics(c->font()).horizontalAdvance(label->text()),
                qPrintable(face.family()), face.pixelSize());
        }
    }
    for (int k = 1; k <= form::kPoolSize; ++k) {
        const QLabel *c = window.cell(k);
        const QRect r(c->mapTo(&window, QPoint(0, 0)), c->size());
        std::printf("cell %d %d %d %d %d %s \"%s\"\n", k, r.x(), r.y(), r.width(), r.height(),
            c->isVisible() ? "shown" : "hidden", qPrintable(c->text()));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    pelktest::Fixture fixture;
    if (!fixture.ready()) {
        std::fprintf(stderr, "pelklayout: the window did not show\n");
        return 1;
    }
    for (int n : { 0, 3, 15 }) {
        if (n)
            fixture.chooseRow(n == 3 ? 0 : 6);
        fixture.pressCreate();
        std::printf("after %d\n", n);
        print(fixture.window);
    }
    return 0;
}
