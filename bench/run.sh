#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Builds the benchmarks (Release) and runs them all, side by side with their
# baselines, on a private X server with a window manager; writes the table of
# figures to docs/performance.md (or to the file given).
#   RUNS     start-up runs per program (default 31)
#   SAMPLES  Creates per transition (default 201)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out_file=${1:-"$root/docs/performance.md"}
runs=${RUNS:-31}
samples=${SAMPLES:-201}
build="$root/build-bench"

"$root/scripts/setup.sh" test
BUILD_DIR="$build" "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DMAHOUJIN_BUILD_BENCHMARKS=ON \
    -DBUILD_TESTING=OFF >/dev/null
command -v valgrind >/dev/null || {
    echo "run.sh: valgrind is missing (see scripts/setup.sh test)" >&2
    exit 1
}
for tool in first_frame bench_fill; do
    [ -x "$build/bench/$tool" ] || {
        echo "run.sh: $tool was not built (see scripts/setup.sh test)" >&2
        exit 1
    }
done

# The X server and the measured program on cores of their own: both are
# single-threaded, and migrating between cores was most of the spread.
export XVFB_WRAPPER="taskset -c 0"
pin="taskset -c 1"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "start-up, processor time and memory: $runs runs each" >&2
# (1000, 700) lies in the maximized client area of every program, on background only.
"$root/harness/with_x11.sh" $pin "$build/bench/first_frame" "$runs" 1000 700 \
    "$build/bench/bare_window" "$build/bench/floor_window" "$build/app/mahoujin" >"$work/start.txt"
# Instructions are counted on the offscreen platform, where a program that has
# shown its window sits idle: what it executes until it is stopped is its start.
echo "start-up instructions: one run each under callgrind" >&2
for program in "$build/bench/bare_window" "$build/bench/floor_window" "$build/app/mahoujin"; do
    name=$(basename "$program")
    QT_HASH_SEED=0 QT_QPA_PLATFORM="offscreen:configfile=$root/harness/offscreen.json" QT_SCALE_FACTOR=1 \
        timeout -s TERM 40 valgrind --tool=callgrind --callgrind-out-file="$work/$name.callgrind" "$program" \
        >"$work/$name.valgrind" 2>&1 &
done
wait
for program in bare_window floor_window mahoujin; do
    count=$(sed -n 's/^summary: //p' "$work/$program.callgrind" 2>/dev/null)
    [ -n "$count" ] || {
        echo "run.sh: callgrind counted nothing for $program:" >&2
        cat "$work/$program.valgrind" >&2
        exit 1
    }
    echo "$program $count" >>"$work/instructions.txt"
done
echo "Create latency: $samples samples per transition" >&2
"$root/harness/with_x11.sh" $pin "$build/bench/bench_create" "$samples" >"$work/create.txt" 2>"$work/create.err" || {
    cat "$work/create.err" >&2
    exit 1
}
echo "FillSquare" >&2
$pin "$build/bench/bench_fill" --benchmark_format=json --benchmark_repetitions=9 \
    --benchmark_report_aggregates_only=true >"$work/fill.json" 2>/dev/null
python3 "$root/bench/report.py" "$work" "$runs" "$samples" \
    "Xvfb with openbox, the X server pinned to core 0 and the measured program to core 1" >"$out_file"
echo "wrote $out_file" >&2
