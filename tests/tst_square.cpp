// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The fill against the published squares, the magic property for every order
// the window offers, and what it must leave alone.
#include "square.h"

#include <QTest>

#include <limits>

using square::FillSquare;
using square::SquareTable;

namespace {

// A table whose every entry differs, to see exactly which ones a fill wrote.
SquareTable patterned()
{
    SquareTable table;
    // The entries run from -1000 at (0, 0) to -1255 at (15, 15). Sixteen per row keeps them
    // distinct, and being negative they can't be mistaken for a value of a square, which is at
    // least 1.
    for (std::int16_t y = 0; y <= 15; ++y)
        for (std::int16_t x = 0; x <= 15; ++x)
            table.set(x, y, -(1000 + 16 * y + x));
    return table;
}

// Flattens the n by n block in reading order. The first subscript is the column, so for n = 3 it
// reads (1, 1), (2, 1), (3, 1), then (1, 2). Row 0 and column 0 are not part of a square and are
// skipped.
QList<int> rowsOf(const SquareTable &table, std::int16_t n)
{
    QList<int> values;
    for (std::int16_t y = 1; y <= n; ++y)
        for (std::int16_t x = 1; x <= n; ++x)
            values.append(table.at(x, y));
    return values;
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data: that one builds a table, and
// the test then runs once per row. The column names given there must match those in QFETCH.
class TestSquare : public QObject
{
    Q_OBJECT

private slots:
    void publishedSquares_data();
    void publishedSquares();
    void everyOrderIsMagic_data();
    void everyOrderIsMagic();
    void writesOnlyItsBlock_data();
    void writesOnlyItsBlock();
    void smallerAfterLargerKeepsTheRest();
    void ordersItCannotBuildLeaveTheTableUntouched_data();
    void ordersItCannotBuildLeaveTheTableUntouched();
    void subscriptsOutsideTheTableThrow();
    void everySixteenBitOrder();
};

void TestSquare::publishedSquares_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("leadingValues"); // row by row from the top

    QTest::newRow("order 3") << 3 << QList<int> { 8, 1, 6, 3, 5, 7, 4, 9, 2 };
    QTest::newRow("order 5") << 5
                             << QList<int> { 17, 24, 1, 8, 15, 23, 5, 7, 14, 16, 4, 6, 13, 20, 22, 10, 12, 19, 21, 3,
                                    11, 18, 25, 2, 9 };
    QTest::newRow("order 15, top row") << 15
                                       << QList<int> { 122, 139, 156, 173, 190, 207, 224, 1, 18, 35, 52, 69, 86, 103,
                                              120 };
}

void TestSquare::publishedSquares()
{
    QFETCH(int, order);
    QFETCH(QList<int>, leadingValues);

    SquareTable table;
    FillSquare(table, static_cast<std::int16_t>(order));
    // Only as many values as the row lists are compared, so order 15 can be checked by its top 15
    // values out of 225.
    QCOMPARE(rowsOf(table, static_cast<std::int16_t>(order)).mid(0, leadingValues.size()), leadingValues);
}

void TestSquare::everyOrderIsMagic_data()
{
    QTest::addColumn<int>("order");
    for (int n = 1; n <= 15; n += 2)
        QTest::addRow("order %d", n) << n;
}

void TestSquare::everyOrderIsMagic()
{
    QFETCH(int, order);
    const auto n = static_cast<std::int16_t>(order);
    // Starting from negative entries makes a place the fill missed fail the range check below.
    SquareTable table = patterned();
    FillSquare(table, n);

    // For order 15 this is 15 * 226 / 2 = 1695.
    const int sum = order * (order * order + 1) / 2;
    // One entry longer than the square, so that a value can serve as its own index; entry 0 stays
    // unused.
    QList<bool> seen(order * order + 1, false);
    int diagonal = 0;
    int antiDiagonal = 0;
    for (std::int16_t a = 1; a <= n; ++a) {
        int row = 0;
        int column = 0;
        for (std::int16_t b = 1; b <= n; ++b) {
            // Here a is the row and b the column; the column sum below swaps them, so one pass
            // adds up row a and column a together.
            const int value = table.at(b, a);
            QVERIFY2(value >= 1 && value <= order * order, qPrintable(QString::number(value)));
            QVERIFY2(!seen[value], qPrintable(QStringLiteral("%1 placed twice").arg(value)));
            seen[value] = true;
            row += value;
            column += table.at(a, b);
        }
        QCOMPARE(row, sum);
        QCOMPARE(column, sum);
        diagonal += table.at(a, a);
        // The column runs backwards as the row goes down: for n = 5, row 2 reads column 4. The
        // cast is there because the arithmetic yields an int.
        antiDiagonal += table.at(static_cast<std::int16_t>(n + 1 - a), a);
    }
    QCOMPARE(diagonal, sum);
    QCOMPARE(antiDiagonal, sum);
}

void TestSquare::writesOnlyItsBlock_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("order 0 (no selection) writes 1 at (1, 1)") << 0;
    QTest::newRow("order 1 writes 1 at (1, 1)") << 1;
    QTest::newRow("order 7") << 7;
    QTest::newRow("order 15 reaches subscript 15") << 15;
}

void TestSquare::writesOnlyItsBlock()
{
    QFETCH(int, order);
    const SquareTable before = patterned();
    SquareTable table = before;
    FillSquare(table, static_cast<std::int16_t>(order));

    // Order 0 writes the same single entry as order 1, so its block is also 1 wide.
    const int block = qMax(order, 1);
    for (std::int16_t y = 0; y <= 15; ++y) {
        for (std::int16_t x = 0; x <= 15; ++x) {
            // Subscript 0 lies outside the block for every order, so row 0 and column 0 must keep
            // their pattern even at order 15.
            const bool inside = x >= 1 && y >= 1 && x <= block && y <= block;
            if (inside)
                QVERIFY2(table.at(x, y) >= 1, qPrintable(QStringLiteral("(%1, %2) not written").arg(x).arg(y)));
            else
                QCOMPARE(table.at(x, y), before.at(x, y));
        }
    }
    if (order <= 1)
        QCOMPARE(table.at(1, 1), 1);
}

// A fill does not clear the table first: after order 15 and then order 3, the 216 entries beyond
// the 3 by 3 corner must still hold the larger square.
void TestSquare::smallerAfterLargerKeepsTheRest()
{
    SquareTable table;
    FillSquare(table, 15);
    const SquareTable large = table;
    FillSquare(table, 3);

    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    QCOMPARE(rowsOf(table, 3), (QList<int> { 8, 1, 6, 3, 5, 7, 4, 9, 2 }));
    for (std::int16_t y = 1; y <= 15; ++y)
        for (std::int16_t x = 1; x <= 15; ++x)
            if (x > 3 || y > 3)
                QCOMPARE(table.at(x, y), large.at(x, y));
}

void TestSquare::ordersItCannotBuildLeaveTheTableUntouched_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("even 2") << 2;
    QTest::newRow("even 6, whose walk would leave the table") << 6;
    QTest::newRow("even 14") << 14;
    QTest::newRow("odd 17, beyond the table") << 17;
    QTest::newRow("negative 1") << -1;
    QTest::newRow("negative 3") << -3;
    // The limit is turned into an int because the value streamed into a row must have the type
    // declared for its column.
    QTest::newRow("16-bit minimum") << int { std::numeric_limits<std::int16_t>::min() };
    QTest::newRow("16-bit maximum") << int { std::numeric_limits<std::int16_t>::max() };
}

void TestSquare::ordersItCannotBuildLeaveTheTableUntouched()
{
    QFETCH(int, order);
    const SquareTable before = patterned();
    SquareTable table = before;
    FillSquare(table, static_cast<std::int16_t>(order));
    QVERIFY(table == before);
}

// Valid subscripts are 0 to 15 on both axes. The bad ones are tried on each side of that range and
// for both reading and writing; the last line shows that 15 itself is accepted and that a new
// table holds 0 there.
void TestSquare::subscriptsOutsideTheTableThrow()
{
    SquareTable table;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.at(16, 1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.at(1, -1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.set(0, 16, 1));
    QCOMPARE(table.at(15, 15), 0);
}

// All 65,536 orders: the square for 0 and odd 1..15, the table untouched for
// every other one. Under the sanitizers this also proves no access strays.
void TestSquare::everySixteenBitOrder()
{
    const SquareTable before = patterned();
    // The counter is an int because a 16-bit one could never exceed 32767, and the loop would not
    // end.
    for (int order = std::numeric_limits<std::int16_t>::min(); order <= std::numeric_limits<std::int16_t>::max();
         ++order) {
        const auto n = static_cast<std::int16_t>(order);
        SquareTable table = before;
        FillSquare(table, n);
        // Negative odd orders are excluded by the range; in C++ their remainder is -1 anyway.
        const bool builds = order == 0 || (order >= 1 && order <= 15 && order % 2 == 1);
        // A block of 0 leaves no entry inside, so for an order that can't be built all 256 entries
        // are compared with the pattern.
        const int block = builds ? qMax(order, 1) : 0;
        for (std::int16_t y = 0; y <= 15; ++y) {
            for (std::int16_t x = 0; x <= 15; ++x) {
                const bool inside = x >= 1 && y >= 1 && x <= block && y <= block;
                if (!inside && table.at(x, y) != before.at(x, y))
                    QFAIL(qPrintable(QStringLiteral("order %1 wrote (%2, %3)").arg(order).arg(x).arg(y)));
            }
        }
        // Orders 0 and 1 are checked by their single entry, since order 0 has no square of its own
        // size to test.
        if (order == 0 || order == 1)
            QCOMPARE(table.at(1, 1), 1);
        else if (builds)
            QVERIFY2(square::isMagic(table, n), qPrintable(QString::number(order)));
    }
}

// No application object is created, as these tests use neither widgets nor an event loop.
QTEST_APPLESS_MAIN(TestSquare)
#include "tst_square.moc"
