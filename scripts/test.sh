#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every test: the whole suite on
# the RelWithDebInfo build (build/), then again on the build instrumented
# with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer
# (build-sanitize/). `test.sh default` or `test.sh sanitize` runs one of them.
# Every test tool is installed first, so a test that would be skipped for want
# of one fails here instead, and so does any other skipped test. JOBS=n sets
# how many build jobs and tests run at once (the number of processors by
# default).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" test
export MAHOUJIN_REQUIRE_ALL_TESTS=1
jobs=${JOBS:-$(nproc)}
log=$(mktemp)
trap 'rm -f "$log" "$log.status"' EXIT
for preset in ${1:-default sanitize}; do
    echo "== $preset build"
    # The default build also builds the benchmarks, for bench_smoke.
    benchmarks=OFF
    [ "$preset" = default ] && benchmarks=ON
    cmake --preset "$preset" -DMAHOUJIN_BUILD_BENCHMARKS=$benchmarks >/dev/null
    cmake --build --preset "$preset" --parallel "$jobs"
    { ctest --preset "$preset" --parallel "$jobs"; echo $? >"$log.status"; } 2>&1 | tee "$log"
    [ "$(cat "$log.status")" -eq 0 ] || exit 1
    if grep -q '(Skipped)' "$log"; then
        echo "test.sh: a test was skipped; this run must run every test" >&2
        exit 1
    fi
done
