// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// FillSquare for every order, against copying a finished 16 × 16 table: the
// floor for anything that writes the whole table.
//
// Every global operator new of the program is counted, so each case also
// reports the allocations made per fill (the counter "allocations"): what
// happens inside the timed loop, and nothing else, is between the readings.
#include "square.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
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

// Allocations per iteration of the loop that ran between before and now.
void reportAllocations(benchmark::State &state, long before)
{
    const long made = g_allocations.load() - before;
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(made) / static_cast<double>(state.iterations() ? state.iterations() : 1));
}

void BM_FillSquare(benchmark::State &state)
{
    const auto n = static_cast<std::int16_t>(state.range(0));
    square::SquareTable table;
    const long before = g_allocations.load();
    for (auto _ : state) {
        square::FillSquare(table, n);
        benchmark::DoNotOptimize(table);
        benchmark::ClobberMemory();
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_FillSquare)->DenseRange(1, 15, 2);

void BM_CopyFinishedTable(benchmark::State &state)
{
    square::SquareTable finished;
    square::FillSquare(finished, 15);
    benchmark::DoNotOptimize(finished);
    square::SquareTable table;
    const long before = g_allocations.load();
    for (auto _ : state) {
        table = finished;
        benchmark::DoNotOptimize(table);
        benchmark::ClobberMemory();
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_CopyFinishedTable);

} // namespace

void *operator new(std::size_t size)
{
    return allocate(size);
}
void *operator new[](std::size_t size)
{
    return allocate(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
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

int main(int argc, char **argv)
{
    // The counter must see an allocation, or its zeros would mean nothing.
    const long before = g_allocations.load();
    auto *probe = new int(1);
    benchmark::DoNotOptimize(probe);
    delete probe;
    if (g_allocations.load() == before) {
        std::fprintf(stderr, "bench_fill: the allocation counter is not in use\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
