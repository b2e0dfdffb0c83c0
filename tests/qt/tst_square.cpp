// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The fill, run. square.cpp already proves at compile time that orders 1 to
// 15 give magic squares and that 3, 5 and 15 match the published ones; a fill
// that breaks those does not build. What the compiler does not see is tested
// here: each of the 65,536 16-bit orders against the Siamese method's closed
// form, inside its block and, untouched, everywhere else.
#include "siamese.h"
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
    for (std::int16_t y = 0; y <= 15; ++y)
        for (std::int16_t x = 0; x <= 15; ++x)
            table.set(x, y, -(1000 + 16 * y + x));
    return table;
}

// The first entry of `table` that is not what FillSquare(n) owes to `before`,
// or an empty string: the closed form inside the block it writes (1 alone at
// (1, 1) for orders 0 and 1), the old value everywhere else.
QString wrongEntry(const SquareTable &before, const SquareTable &table, int n)
{
    const bool builds = n == 0 || (n >= 1 && n <= 15 && n % 2 == 1);
    const int block = builds ? qMax(n, 1) : 0;
    for (std::int16_t y = 0; y <= 15; ++y) {
        for (std::int16_t x = 0; x <= 15; ++x) {
            const bool inside = x >= 1 && y >= 1 && x <= block && y <= block;
            const int expected = inside ? siamese::entry(block, x, y) : before.at(x, y);
            if (table.at(x, y) != expected)
                return QStringLiteral("order %1: (%2, %3) holds %4, not %5%6")
                    .arg(n)
                    .arg(x)
                    .arg(y)
                    .arg(table.at(x, y))
                    .arg(expected)
                    .arg(inside ? QString() : QStringLiteral(" (outside the square)"));
        }
    }
    return {};
}

} // namespace

class TestSquare : public QObject
{
    Q_OBJECT

private slots:
    void everySixteenBitOrder_data();
    void everySixteenBitOrder();
    void subscriptsOutsideTheTableThrow();
};

void TestSquare::everySixteenBitOrder_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    constexpr int lowest = std::numeric_limits<std::int16_t>::min();
    constexpr int highest = std::numeric_limits<std::int16_t>::max();
    QTest::newRow("negative orders leave the table untouched") << lowest << -1;
    QTest::newRow("0 (no selection) writes 1 at (1, 1)") << 0 << 0;
    QTest::newRow("1 to 15: odd orders fill their square alone, even ones nothing") << 1 << 15;
    QTest::newRow("16 and beyond leave the table untouched") << 16 << highest;
}

// Under the sanitizers this also proves that no access strays.
void TestSquare::everySixteenBitOrder()
{
    QFETCH(int, from);
    QFETCH(int, to);

    const SquareTable before = patterned();
    for (int order = from; order <= to; ++order) {
        SquareTable table = before;
        FillSquare(table, static_cast<std::int16_t>(order));
        const QString wrong = wrongEntry(before, table, order);
        if (!wrong.isEmpty())
            QFAIL(qPrintable(wrong));
    }
}

void TestSquare::subscriptsOutsideTheTableThrow()
{
    SquareTable table;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.at(16, 1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.at(1, -1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.set(0, 16, 1));
    QCOMPARE(table.at(15, 15), 0);
}

QTEST_APPLESS_MAIN(TestSquare)
#include "tst_square.moc"
