// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The check every window test relies on (pelktest::squareFault, behind
// VERIFY_SQUARE_SHOWN and the soak) fails on each way a square can be wrong,
// including the wrong squares that are still magic: transposed, mirrored and
// shifted ones, whose rows, columns and diagonals add up as they should. Each
// row makes the real square with a Create, checks that it passes, then
// spoils it through the labels' own API and checks that it fails.
#include "pelkdriver.h"

#include <QLabel>
#include <QTest>

using pelktest::Fixture;
using pelktest::gridRect;

namespace {

enum class Fault {
    Transposed,
    MirroredLeftToRight,
    MirroredTopToBottom,
    ShiftedOneColumn,
    ShiftedOneRow,
    TwoNumbersSwapped,
    LeadingZero,
    LastCellHidden,
    NextCellShowing,
    CellOutOfPlace,
};

// The captions of the n × n block, row by row.
using Grid = QList<QList<QString>>;

Grid captions(const Pelk &window, int n)
{
    Grid grid(n, QList<QString>(n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            grid[r][c] = window.cell(r * n + c + 1)->text();
    return grid;
}

void setCaptions(const Pelk &window, const Grid &grid)
{
    const int n = static_cast<int>(grid.size());
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            window.cell(r * n + c + 1)->setText(grid[r][c]);
}

// Whether the captions still form a magic square: what a check of sums alone sees.
bool magic(const Grid &grid)
{
    const int n = static_cast<int>(grid.size());
    const int sum = n * (n * n + 1) / 2;
    int diagonal = 0, antiDiagonal = 0;
    for (int a = 0; a < n; ++a) {
        int row = 0, column = 0;
        for (int b = 0; b < n; ++b) {
            row += grid[a][b].toInt();
            column += grid[b][a].toInt();
        }
        if (row != sum || column != sum)
            return false;
        diagonal += grid[a][a].toInt();
        antiDiagonal += grid[a][n - 1 - a].toInt();
    }
    return diagonal == sum && antiDiagonal == sum;
}

// Spoils the square of order n the window shows.
void spoil(const Pelk &window, int n, Fault fault)
{
    const Grid right = captions(window, n);
    Grid wrong = right;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            switch (fault) {
            case Fault::Transposed:
                wrong[r][c] = right[c][r];
                break;
            case Fault::MirroredLeftToRight:
                wrong[r][c] = right[r][n - 1 - c];
                break;
            case Fault::MirroredTopToBottom:
                wrong[r][c] = right[n - 1 - r][c];
                break;
            case Fault::ShiftedOneColumn:
                wrong[r][c] = right[r][(c + 1) % n];
                break;
            case Fault::ShiftedOneRow:
                wrong[r][c] = right[(r + 1) % n][c];
                break;
            default:
                break;
            }
        }
    }
    switch (fault) {
    case Fault::TwoNumbersSwapped:
        std::swap(wrong[0][0], wrong[n - 1][n - 1]);
        break;
    case Fault::LeadingZero:
        wrong[0][0] = QLatin1Char('0') + wrong[0][0];
        break;
    case Fault::LastCellHidden:
        window.cell(n * n)->hide();
        break;
    case Fault::NextCellShowing:
        window.cell(n * n + 1)->show();
        break;
    case Fault::CellOutOfPlace:
        window.cell(n + 1)->move(gridRect(1, 2).topLeft());
        break;
    default:
        break;
    }
    setCaptions(window, wrong);
}

} // namespace

class TestSquareCheck : public QObject
{
    Q_OBJECT

private slots:
    void failsOnAWrongSquare_data();
    void failsOnAWrongSquare();
};

void TestSquareCheck::failsOnAWrongSquare_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("order");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("stillMagic");

    const struct
    {
        const char *name;
        Fault fault;
        bool stillMagic;
    } faults[] = {
        { "transposed", Fault::Transposed, true },
        { "mirrored left to right", Fault::MirroredLeftToRight, true },
        { "mirrored top to bottom", Fault::MirroredTopToBottom, true },
        { "shifted one column", Fault::ShiftedOneColumn, false },
        { "shifted one row", Fault::ShiftedOneRow, false },
        { "two numbers swapped", Fault::TwoNumbersSwapped, false },
        { "a number with a leading zero", Fault::LeadingZero, true },
        { "the last cell hidden", Fault::LastCellHidden, true },
        { "the next cell of the pool showing", Fault::NextCellShowing, true },
        { "a cell out of its place", Fault::CellOutOfPlace, true },
    };
    const struct
    {
        const char *item;
        int order;
    } orders[] = { { " 3", 3 }, { " 5", 5 }, { "15", 15 } };
    for (const auto &o : orders)
        for (const auto &f : faults)
            if (f.fault != Fault::NextCellShowing || o.order * o.order < form::kPoolSize) // 15 uses every cell
                QTest::addRow("order %d, %s", o.order, f.name)
                    << QString::fromLatin1(o.item) << o.order << f.fault << f.stillMagic;
}

void TestSquareCheck::failsOnAWrongSquare()
{
    QFETCH(QString, item);
    QFETCH(int, order);
    QFETCH(Fault, fault);
    QFETCH(bool, stillMagic);

    Fixture f;
    QVERIFY(f.ready());
    f.choose(item);
    f.pressCreate();
    VERIFY_SQUARE_SHOWN(f.window, order);

    spoil(f.window, order, fault);
    // The wrong squares a check of sums alone would pass.
    if (stillMagic)
        QVERIFY2(magic(captions(f.window, order)), "the spoilt captions should still add up");
    const QString found = pelktest::squareFault(f.window, order);
    QVERIFY2(!found.isEmpty(), "the check passed a wrong square");
    qInfo("%s", qPrintable(found));
}

QTEST_MAIN(TestSquareCheck)
#include "tst_squarecheck.moc"
