#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Builds the benchmarks (Release) and runs them all (measure.sh, and the web
# page's, web.sh), side by side with their baselines, and writes the table of
# figures to docs/performance.md (or to the file given).
#   RUNS     start-up runs per program (default 31)
#   SAMPLES  Creates per transition (default 201)
#   WINE_ROUNDS  rounds of the Windows program's Creates under Wine (default 31;
#            wine_create.sh; without Wine's tools the report says they are missing)
#   SERVER_CORE, PROGRAM_CORE  the cores of the X server and of the measured
#            program (default 0 and 1)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out_file=${1:-"$root/docs/performance.md"}
runs=${RUNS:-31}
samples=${SAMPLES:-201}
wine_rounds=${WINE_ROUNDS:-31}
server_core=${SERVER_CORE:-0}
program_core=${PROGRAM_CORE:-1}
build="$root/build-bench"

"$root/scripts/setup.sh" test
BUILD_DIR="$build" "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DMAHOUJIN_BUILD_BENCHMARKS=ON \
    -DBUILD_TESTING=OFF >/dev/null
for tool in valgrind dbus-run-session taskset; do
    command -v "$tool" >/dev/null || {
        echo "run.sh: $tool is missing (see scripts/setup.sh test)" >&2
        exit 1
    }
done
for tool in first_frame bench_create bench_fill; do
    [ -x "$build/bench/$tool" ] || {
        echo "run.sh: $tool was not built (see scripts/setup.sh test)" >&2
        exit 1
    }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The X server and the measured program on cores of their own: both are
# single-threaded, and migrating between cores was most of the spread.
XVFB_WRAPPER="taskset -c $server_core" PIN="taskset -c $program_core" \
    sh "$root/bench/measure.sh" "$work" "$runs" "$samples" "$build/bench" "$build/app/mahoujin" --instructions
echo "the Windows program's Creates under Wine: $wine_rounds rounds" >&2
XVFB_WRAPPER="taskset -c $server_core" PIN="taskset -c $program_core" sh "$root/bench/wine_create.sh" "$work" "$wine_rounds"
python3 "$root/bench/report.py" "$work" "$runs" "$samples" \
    "Xvfb with openbox, the X server pinned to core $server_core and the measured program to core $program_core" >"$work/report.md"
echo "the web page in Chromium and Firefox ESR" >&2
{
    cat "$work/report.md"
    printf '\n## The web page (bench/web.sh)\n\n'
    sh "$root/bench/web.sh"
} >"$out_file"
echo "wrote $out_file" >&2
