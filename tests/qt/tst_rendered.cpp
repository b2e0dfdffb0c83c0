// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The window as a real X server shows it: colours where each control draws,
// and no cell text cut by its cell. Runs under harness/with_x11.sh.
#include "pelkdriver.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Each channel is compared on its own and the limit is inclusive, so a tolerance of 0 demands the
// exact colour.
bool near(QColor a, QColor b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// How many pixels of `area` are within `tolerance` of `color`, and where.
struct Ink
{
    int count = 0;
    QRect bounds;
};

// Scans pixel by pixel, counting matches and growing `bounds` by one-pixel rectangles. With no
// match the count is 0 and `bounds` stays null.
Ink inkOf(const QImage &image, QRect area, QColor color, int tolerance = 12)
{
    Ink ink;
    // Clipping keeps every pixelColor() call inside the image, so callers may pass oversized
    // areas. An area wholly outside becomes empty and the loops do not run.
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (near(image.pixelColor(x, y), color, tolerance)) {
                ++ink.count;
                ink.bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// The window's client area exactly as the X server holds it.
QImage screenshot(QWidget &window)
{
    // repaint() paints at once instead of queueing an update, so pending changes such as a cleared
    // selection are drawn before the grab.
    window.repaint();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// QtTest runs initTestCase() first and skips the tests if it fails. Each test builds its own
// fixture, so neither depends on what the other left behind.
class TestRendered : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fiveByFiveSquareInItsColours();
    void resizingAndMinimizingMoveNothing();
};

void TestRendered::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run under harness/with_x11.sh");
}

void TestRendered::fiveByFiveSquareInItsColours()
{
    pelktest::Fixture f;
    QVERIFY(f.ready());
    Pelk &window = f.window;
    QListWidget *list = f.list;
    // The window manager maximizes asynchronously, hence the polling QTRY macros; the size may
    // settle later than the state.
    QTRY_VERIFY(window.windowState() & Qt::WindowMaximized);
    QTRY_VERIFY(window.width() > 760 && window.height() > 520);

    f.choose(QStringLiteral(" 5"));
    f.pressCreate();
    VERIFY_SQUARE_SHOWN(window, 5);

    // Selection would recolour the list's text; clear it so every item shows (255, 0, 255).
    list->clearSelection();
    const QImage image = screenshot(window);
    QVERIFY(image.width() >= 760);

    const QColor windowBackground(192, 255, 255);
    const QColor cellBackground(192, 192, 255);
    const QColor cellText(192, 0, 192);

    QVERIFY(near(image.pixelColor(400, 450), windowBackground, 0));
    QVERIFY(near(image.pixelColor(20, 600), windowBackground, 0));

    // Five 33-pixel cells a side: x runs from 64 to 228 and y from 56 to 220, both inclusive.
    const QRect grid(64, 56, 5 * 33, 5 * 33);
    for (int k = 1; k <= 25; ++k) {
        const QLabel *cell = window.cell(k);
        // contentsRect() is in the cell's own coordinates; adding pos() gives the parent's, which
        // match the screenshot as long as the parent is the window.
        const QRect inner = cell->contentsRect().translated(cell->pos());
        QCOMPARE(image.pixelColor(inner.left() + 2, inner.bottom() - 2), cellBackground);
        const Ink text = inkOf(image, inner, cellText);
        // This comes before the margin check so that a blank cell is reported as such, not as
        // badly placed text.
        QVERIFY2(text.count >= 10, qPrintable(QStringLiteral("cell %1 shows no text").arg(k)));
        // Text that reached the cell's inner edge would have been cut there.
        const QRect margin = inner.adjusted(1, 0, -1, -1);
        // The margin gives up one column left and right and the bottom row. If `inner` spans x 65
        // to 95, text must stay within 66 to 94; the top row is allowed.
        QVERIFY2(margin.contains(text.bounds),
            qPrintable(QStringLiteral("cell %1 text %2 not inside %3")
                           .arg(k)
                           .arg(QString::number(text.bounds.x()) + u',' + QString::number(text.bounds.right()))
                           .arg(QString::number(margin.x()) + u',' + QString::number(margin.right()))));
    }
    // Nothing in the cells' colour below or right of the grid.
    QCOMPARE(inkOf(image, QRect(0, grid.bottom() + 1, 620, image.height()), cellText).count, 0);
    // QRect::right() is the last column inside, 228 here, so this strip starts at 229 and is 392
    // wide, ending at 620.
    QCOMPARE(inkOf(image, QRect(grid.right() + 1, 48, 620 - grid.right(), grid.height()), cellText).count, 0);

    struct Expectation
    {
        const char *name;
        QColor color;
    };
    const Expectation fixed[] = {
        { "Label3", QColor(192, 0, 192) },
        { "Label2", QColor(0, 0, 255) },
        { "Label14", QColor(0, 128, 128) },
        { "List1", QColor(255, 0, 255) },
    };
    for (const Expectation &e : fixed) {
        const auto *widget = window.findChild<QWidget *>(QLatin1String(e.name));
        QVERIFY(widget);
        const QRect box = widget->geometry();
        const Ink ink = inkOf(image, box, e.color);
        QVERIFY2(ink.count >= 30, e.name);
        // Transparent labels: the window's background shows around the text.
        if (qstrcmp(e.name, "List1") != 0) {
            QVERIFY2(inkOf(image, box, windowBackground, 0).count > box.width() * box.height() / 3, e.name);
            QVERIFY2(box.adjusted(1, 0, -1, 0).contains(ink.bounds), e.name);
        }
    }
}

void TestRendered::resizingAndMinimizingMoveNothing()
{
    pelktest::Fixture f;
    QVERIFY(f.ready());
    Pelk &window = f.window;
    QTRY_VERIFY(window.windowState() & Qt::WindowMaximized);
    f.choose(QStringLiteral(" 7"));
    f.pressCreate();
    VERIFY_SQUARE_SHOWN(window, 7);

    // Taken after the square is built, so the cells are included. findChildren() is recursive and
    // geometry() is relative to the parent, so moving the window itself changes nothing here.
    QHash<QWidget *, QRect> designed;
    for (QWidget *child : window.findChildren<QWidget *>())
        designed.insert(child, child->geometry());
    // Returns the object name of the first child found away from its recorded place, in the hash's
    // arbitrary order, or an empty string.
    const auto movedChild = [&]() -> QString {
        for (auto it = designed.cbegin(); it != designed.cend(); ++it)
            if (it.key()->geometry() != it.value())
                return it.key()->objectName();
        return {};
    };

    const QSize sizes[] = { { 312, 213 }, { 200, 120 }, { 900, 700 }, { 640, 480 } };
    // Four rounds make one cycle: resize, minimize, restore, maximize. The 300 rounds are 75
    // cycles, and round 299 is case 3, so the loop ends maximized.
    for (int round = 0; round < 300; ++round) {
        switch (round % 4) {
        case 0:
            window.showNormal();
            // The previous cycle left the window maximized; resizing before that state is gone
            // could be overridden by the window manager.
            QTRY_VERIFY(!(window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)));
            // round / 4 is the cycle number: rounds 0, 4, 8 and 12 take the four sizes in turn,
            // and round 16 starts again at 312 by 213.
            window.resize(sizes[(round / 4) % 4]);
            QTRY_COMPARE(window.size(), sizes[(round / 4) % 4]);
            break;
        case 1: // the window manager iconifies it: unmapped, no longer exposed
            window.showMinimized();
            QTRY_VERIFY(!window.windowHandle()->isExposed());
            break;
        case 2:
            window.showNormal();
            QTRY_VERIFY(window.windowHandle()->isExposed());
            break;
        case 3: // the window manager grows it to the screen's work area
            window.showMaximized();
            // The widest size set above is 900, so a width over 1000 can't be left over from a
            // resize.
            QTRY_VERIFY(window.width() > 1000 && window.windowHandle()->isExposed());
            break;
        }
        const QString moved = movedChild();
        QVERIFY2(moved.isEmpty(), qPrintable(QStringLiteral("round %1: %2 moved").arg(round).arg(moved)));
    }

    // Activation also arrives asynchronously after the window is mapped again, so wait for it
    // before driving the controls.
    QTRY_VERIFY(window.isActiveWindow());
    f.choose(QStringLiteral("15"));
    f.pressCreate();
    VERIFY_SQUARE_SHOWN(window, 15);
    QCOMPARE(window.cell(1)->text(), QStringLiteral("122"));
}

QTEST_MAIN(TestRendered)
#include "tst_rendered.moc"
