// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// FillSquare for every order, against copying a finished 16 × 16 table: the
// floor for anything that writes the whole table.
#include "square.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FillSquare(benchmark::State &state)
{
    const auto n = static_cast<std::int16_t>(state.range(0));
    square::SquareTable table;
    for (auto _ : state) {
        square::FillSquare(table, n);
        benchmark::DoNotOptimize(table);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillSquare)->DenseRange(1, 15, 2);

void BM_CopyFinishedTable(benchmark::State &state)
{
    square::SquareTable finished;
    square::FillSquare(finished, 15);
    benchmark::DoNotOptimize(finished);
    square::SquareTable table;
    for (auto _ : state) {
        table = finished;
        benchmark::DoNotOptimize(table);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyFinishedTable);

} // namespace

BENCHMARK_MAIN();
