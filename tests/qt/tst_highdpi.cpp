// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The window at a screen scale factor (QT_SCALE_FACTOR, set per test run)
// and in a style (QT_STYLE_OVERRIDE, when set): the design's twips geometry
// holds in logical pixels, the list still shows every item, no caption is
// cut, and the grid's lines are all there, once.
#include "pelkdriver.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

namespace {

// Between two cells a line is every pixel in none of the colours the window
// draws there besides lines, whatever colours the style frames a panel in:
// the cells' background (192, 192, 255), their text (192, 0, 192), the text's
// anti-aliased edge between the two, and the window's background
// (192, 255, 255) all have a red of 192 and a blue of 191 or more.
bool isLine(QColor c)
{
    return qAbs(c.red() - 192) > 1 || c.blue() < 191;
}

// Widths of the runs of line pixels along one row or column of the image.
QList<int> lineRuns(const QImage &image, QPoint from, QPoint step, int count)
{
    QList<int> runs;
    int run = 0;
    QPoint p = from;
    for (int i = 0; i < count; ++i, p += step) {
        if (isLine(image.pixelColor(p))) {
            ++run;
        } else if (run > 0) {
            runs.append(run);
            run = 0;
        }
    }
    if (run > 0)
        runs.append(run);
    return runs;
}

QString describe(const QList<int> &runs)
{
    QStringList parts;
    for (int r : runs)
        parts.append(QString::number(r));
    return parts.join(u' ');
}

} // namespace

class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void geometryListTextAndGrid();
};

void TestHighDpi::geometryListTextAndGrid()
{
    const QString style = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    if (!style.isEmpty() && QApplication::style()->name().compare(style, Qt::CaseInsensitive) != 0)
        QSKIP(qPrintable(QStringLiteral("the %1 style is not installed").arg(style)));
    pelktest::Fixture f;
    QVERIFY(f.ready());
    Pelk &window = f.window;
    const qreal scale = window.devicePixelRatioF();
    qInfo("device pixel ratio %.2f", scale);
    QCOMPARE(scale, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());

    const QListWidget *list = f.list;
    QCOMPARE(f.create->geometry(), QRect(624, 48, 97, 41));
    QCOMPARE(list->geometry(), QRect(632, 128, 41, 235));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label3"))->geometry(), QRect(112, 0, 217, 41));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label2"))->geometry(), QRect(672, 128, 65, 33));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label14"))->pos(), QPoint(632, 480));

    QVERIFY(!list->verticalScrollBar()->isVisible());
    for (int i = 0; i < list->count(); ++i) {
        const QRect rect = list->visualItemRect(list->item(i));
        QVERIFY2(list->viewport()->rect().contains(rect), qPrintable(list->item(i)->text()));
        QVERIFY2(QFontMetricsF(list->font()).horizontalAdvance(list->item(i)->text()) <= rect.width(),
            qPrintable(list->item(i)->text()));
    }
    for (const char *name : { "Label3", "Label2", "Label14", "Command1" }) {
        const auto *widget = window.findChild<QWidget *>(QLatin1String(name));
        const QString text = widget->property("text").toString();
        QVERIFY2(QFontMetricsF(widget->font()).horizontalAdvance(text) <= widget->width(), name);
    }

    f.choose(QStringLiteral("15"));
    f.pressCreate();
    VERIFY_SQUARE_SHOWN(window, 15);
    const QImage image = window.grab().toImage();
    QCOMPARE(image.devicePixelRatio(), scale);

    // Each cell draws its own border, so the grid has a line at each outer
    // edge and a double one between cells: 16 runs, all present, none wider.
    const QRect grid(QPoint(64, 56) * scale, QSize(15 * 33, 15 * 33) * scale);
    for (int band = 0; band < 15; ++band) {
        const int across = int((56 + 33 * band + 26) * scale); // below the text
        const QList<int> rows = lineRuns(image, QPoint(grid.left() - 2, across), QPoint(1, 0), grid.width() + 4);
        const int down = int((64 + 33 * band + 3) * scale);
        const QList<int> columns = lineRuns(image, QPoint(down, grid.top() - 2), QPoint(0, 1), grid.height() + 4);
        for (const QList<int> &runs : { rows, columns }) {
            QVERIFY2(runs.size() == 16, qPrintable(QStringLiteral("band %1: runs %2").arg(band).arg(describe(runs))));
            const QList<int> inner = runs.mid(1, 14);
            const auto [thinnest, thickest] = std::minmax_element(inner.begin(), inner.end());
            QVERIFY2(*thickest - *thinnest <= 1,
                qPrintable(QStringLiteral("band %1: runs %2").arg(band).arg(describe(runs))));
        }
    }

    // Every number lies between its cell's side lines: none is drawn over
    // them. The lines are the line pixels at the cell's edges below the text;
    // ink is the text's (192, 0, 192) and its blends into the background.
    const auto isInk = [](QColor c) { return qAbs(c.red() - 192) <= 1 && c.blue() >= 191 && c.green() < 185; };
    for (int k = 1; k <= form::kPoolSize; ++k) {
        const QLabel *cell = window.cell(k);
        // On the device pixels the cell's edges round to, as it paints.
        const QPointF place = cell->mapTo(&window, QPoint(0, 0));
        const QRect area((place * scale).toPoint(),
            ((place + QPointF(cell->width(), cell->height())) * scale).toPoint() - QPoint(1, 1));
        const int below = int((place.y() + 26) * scale);
        int left = area.left(), right = area.right();
        while (left < right && isLine(image.pixelColor(left, below)))
            ++left;
        while (right > left && isLine(image.pixelColor(right, below)))
            --right;
        QVERIFY2(
            left > area.left() && right < area.right(), qPrintable(QStringLiteral("cell %1 has no side lines").arg(k)));
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (!isInk(image.pixelColor(x, y)))
                    continue;
                ++ink;
                QVERIFY2(x >= left && x <= right,
                    qPrintable(QStringLiteral("cell %1: its text is drawn over a side line at (%2, %3)")
                                   .arg(k)
                                   .arg(x)
                                   .arg(y)));
            }
        }
        QVERIFY2(ink > 0, qPrintable(QStringLiteral("cell %1 shows no text").arg(k)));
    }
}

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
