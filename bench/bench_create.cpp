// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Create latency on a real X server, with the pointer inside the window as
// after a real click: from the click's handling to the repainted frame
// having reached the server. Run under tests/with_x11.sh (openbox maximizes).
//
// Each sample: bring the window to the transition's starting square, choose
// the target order, then time a click on the Create button delivered through
// the window system path, the event loop's repaint and flush, and a one-pixel
// read back from the server that proves the new frame is there.
//
// usage: bench_create [SAMPLES]
#include "pelk.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Bench
{
    Pelk window;
    QListWidget *list = nullptr;
    QPushButton *create = nullptr;

    void click(QWidget *target, QPoint at)
    {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, target->mapTo(&window, at));
    }

    void choose(const QString &text)
    {
        list->clearSelection();
        if (text.isEmpty())
            return;
        QListWidgetItem *item = list->findItems(text, Qt::MatchExactly).first();
        click(list->viewport(), list->visualItemRect(item).center());
    }

    QColor serverPixel(QPoint local)
    {
        const QPoint global = window.mapToGlobal(local);
        return window.screen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
    }

    // Makes a square of the given order ("" for none) and lets it reach the screen.
    void make(const QString &order)
    {
        choose(order);
        click(create, create->rect().center());
        QCoreApplication::processEvents();
    }

    // One timed click on Create; returns milliseconds, or -1 if the frame is wrong.
    double timedCreate(QColor expected, QPoint spot)
    {
        QElapsedTimer timer;
        timer.start();
        click(create, create->rect().center());
        QCoreApplication::processEvents(); // the posted repaint: paint and flush
        const QColor seen = serverPixel(spot);
        const double ms = timer.nsecsElapsed() / 1e6;
        return seen == expected ? ms : -1;
    }

    // The floor: a repaint of the whole window with nothing changed.
    double timedRepaint(QColor expected, QPoint spot)
    {
        QElapsedTimer timer;
        timer.start();
        window.update();
        QCoreApplication::processEvents();
        const QColor seen = serverPixel(spot);
        const double ms = timer.nsecsElapsed() / 1e6;
        return seen == expected ? ms : -1;
    }
};

struct Stats
{
    double median, low, high;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return { n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back() };
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int samples = argc > 1 ? std::atoi(argv[1]) : 101;
    if (samples < 1) {
        std::fprintf(stderr, "usage: bench_create [SAMPLES >= 1]\n");
        return 2;
    }

    Bench b;
    b.list = b.window.findChild<QListWidget *>(QStringLiteral("List1"));
    b.create = b.window.findChild<QPushButton *>(QStringLiteral("Command1"));
    b.window.showMaximized();
    if (!QTest::qWaitForWindowExposed(&b.window) || !QTest::qWaitFor([&] { return b.window.width() > 800; })) {
        std::fprintf(stderr, "bench_create: the window did not open maximized\n");
        return 1;
    }
    // The real pointer rests over the grid, as it would after a click there.
    QCursor::setPos(b.window.mapToGlobal(QPoint(300, 300)));
    QTest::qWait(50);

    // The spot to read back: inside the last cell of a 15 × 15 square, near
    // its lower left corner, below its text; on background when the square is
    // smaller. Its two colours are read off the screen, so the check follows
    // however the cells are drawn.
    b.make(QStringLiteral("15"));
    const QRect lastCell = b.window.cell(15 * 15)->geometry();
    const QPoint last = b.window.cell(15 * 15)->parentWidget()->mapTo(&b.window, lastCell.bottomLeft() + QPoint(4, -3));
    QTest::qWait(20);
    const QColor cell = b.serverPixel(last);
    b.make(QStringLiteral(" 3"));
    QTest::qWait(20);
    const QColor background = b.serverPixel(last);
    if (cell == background) {
        std::fprintf(
            stderr, "bench_create: a 15 × 15 square and a 3 × 3 one look alike at (%d, %d)\n", last.x(), last.y());
        return 1;
    }
    struct Transition
    {
        const char *name;
        const char *from; // nullptr: no square (an empty Create)
        const char *to;
        QColor expected;
    };
    const Transition transitions[] = {
        { "none -> 15", "", "15", cell },
        { "15 -> 3", "15", " 3", background },
        { "3 -> 15", " 3", "15", cell },
        { "15 -> 15", "15", "15", cell },
    };
    std::vector<std::vector<double>> times(std::size(transitions));
    std::vector<double> floor;
    for (int s = 0; s < samples; ++s) {
        for (size_t t = 0; t < std::size(transitions); ++t) {
            const Transition &tr = transitions[t];
            b.make(QString::fromLatin1(tr.from));
            b.choose(QString::fromLatin1(tr.to));
            QCoreApplication::processEvents();
            const double ms = b.timedCreate(tr.expected, last);
            if (ms < 0) {
                std::fprintf(stderr, "bench_create: %s: wrong frame on the server\n", tr.name);
                return 1;
            }
            times[t].push_back(ms);
        }
        floor.push_back(b.timedRepaint(cell, last));
    }
    const Stats base = stats(floor);
    std::printf("repaint, nothing changed %.3f %.3f %.3f 1.00\n", base.median, base.low, base.high);
    for (size_t t = 0; t < std::size(transitions); ++t) {
        const Stats st = stats(times[t]);
        std::printf(
            "%s %.3f %.3f %.3f %.2f\n", transitions[t].name, st.median, st.low, st.high, st.median / base.median);
    }
    return 0;
}
