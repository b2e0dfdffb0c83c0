// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// FillSquare for every order, against copying a finished 16 × 16 table: the
// floor for anything that writes the whole table. Time by default,
// instructions with -callgrind.
//
// Every global operator new of the program is counted: before each row is
// timed, a thousand of its fills run between two readings of the counter,
// and the allocations per fill are reported ("allocations per fill: N").
#include "square.h"

#include <QTest>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations { 0 };

void *allocate(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Keeps the compiler from dropping writes to a table it sees no use of.
void keep(const void *data)
{
    asm volatile("" : : "g"(data) : "memory");
}

} // namespace

void *operator new(std::size_t size)
{
    return allocate(size);
}
void *operator new[](std::size_t size)
{
    return allocate(size);
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

class BenchFill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fill_data();
    void fill();
};

void BenchFill::initTestCase()
{
    // The counter must see an allocation, or its zeros would mean nothing.
    const long before = g_allocations.load();
    auto *probe = new int(1);
    keep(probe);
    delete probe;
    QVERIFY2(g_allocations.load() > before, "the allocation counter is not in use");
}

void BenchFill::fill_data()
{
    QTest::addColumn<int>("order"); // 0: copy a finished table instead
    for (int n = 1; n <= 15; n += 2)
        QTest::addRow("FillSquare %d", n) << n;
    QTest::newRow("copy of a finished table") << 0;
}

void BenchFill::fill()
{
    QFETCH(int, order);
    square::SquareTable finished;
    square::FillSquare(finished, 15);
    keep(&finished);
    square::SquareTable table;
    const auto once = [&] {
        if (order > 0)
            square::FillSquare(table, static_cast<std::int16_t>(order));
        else
            table = finished;
        keep(&table);
    };

    constexpr int kCounted = 1000;
    const long before = g_allocations.load();
    for (int i = 0; i < kCounted; ++i)
        once();
    const long made = g_allocations.load() - before;
    qInfo("allocations per fill: %g", static_cast<double>(made) / kCounted);

    QBENCHMARK
    {
        once();
    }
}

QTEST_GUILESS_MAIN(BenchFill)
#include "bench_fill.moc"
