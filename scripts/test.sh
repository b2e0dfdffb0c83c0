#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every test: on the
# RelWithDebInfo build (build/) the program's own tests (the label product)
# and the release checks (release: the builds, packages and the Windows
# program, which only this build registers), then the program's own tests
# again on the build instrumented with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer (build-sanitize/).
# `test.sh default` or `test.sh sanitize` runs one of them.
# Every test tool is installed first, so a test that would be skipped for want
# of one fails here instead, and so does any other skipped test. JOBS=n sets
# how many build jobs run at once (the number of processors by default);
# tests run two for each of those jobs (12 at most), as most of them wait on a display
# server, a bus, a screen reader or a browser rather than compute (those
# that build take two of their places: PROCESSORS 2).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" test
export MAHOUJIN_REQUIRE_ALL_TESTS=1
# MAHOUJIN_TEST_LABELS, a CTest regular expression over the labels, runs
# only the tests it matches (.ci/run's Debian 13 root: the release checks
# labelled distribution); MAHOUJIN_TEST_EXCLUDE, one over the names,
# leaves those tests out. Either is said here, so that a shorter run is never
# taken for a whole one.
if [ -n "${MAHOUJIN_TEST_LABELS:-}" ]; then
    echo "test.sh: only the tests labelled $MAHOUJIN_TEST_LABELS"
fi
if [ -n "${MAHOUJIN_TEST_EXCLUDE:-}" ]; then
    echo "test.sh: leaving out the tests matching $MAHOUJIN_TEST_EXCLUDE"
fi
jobs=${JOBS:-$(nproc)}
tests=$((2 * jobs))
# At most 12 at once: beyond that the builds among them load a many-core
# machine until the checks that follow speech or a display in real time (the
# Orca runs, inside packager_build too) lose their events.
[ "$tests" -le 12 ] || tests=12
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for preset in ${1:-default sanitize}; do
    echo "== $preset build"
    # The default build also builds the benchmarks, for bench_smoke.
    benchmarks=OFF
    [ "$preset" = default ] && benchmarks=ON
    cmake --preset "$preset" -DMAHOUJIN_BUILD_BENCHMARKS=$benchmarks >/dev/null
    # With no product test among those to run, the product tests' own
    # programs are not built (release_programs, harness/testing.cmake).
    target=""
    if [ -n "${MAHOUJIN_TEST_LABELS:-}${MAHOUJIN_TEST_EXCLUDE:-}" ] &&
        ctest --preset "$preset" -N -LE '^release$' \
            ${MAHOUJIN_TEST_LABELS:+--label-regex "$MAHOUJIN_TEST_LABELS"} \
            ${MAHOUJIN_TEST_EXCLUDE:+--exclude-regex "$MAHOUJIN_TEST_EXCLUDE"} | grep -qx 'Total Tests: 0'; then
        echo "test.sh: no product test among them; building what the release checks run"
        target=release_programs
    fi
    cmake --build --preset "$preset" --parallel "$jobs" ${target:+--target "$target"}
    # MAHOUJIN_TESTS_AFTER names a file: built, the tests wait until it
    # exists (.ci/run builds Debian 13's tree while Debian 12's suite runs).
    if [ -n "${MAHOUJIN_TESTS_AFTER:-}" ] && [ ! -e "$MAHOUJIN_TESTS_AFTER" ]; then
        echo "test.sh: built; waiting for $MAHOUJIN_TESTS_AFTER to run the tests"
        while [ ! -e "$MAHOUJIN_TESTS_AFTER" ]; do sleep 1; done
    fi
    # CTest prints its own summary, the failed tests named, and keeps a copy.
    status=0
    ctest --preset "$preset" --parallel "$tests" --output-log "$log" \
        ${MAHOUJIN_TEST_LABELS:+--label-regex "$MAHOUJIN_TEST_LABELS"} \
        ${MAHOUJIN_TEST_EXCLUDE:+--exclude-regex "$MAHOUJIN_TEST_EXCLUDE"} || status=$?
    if [ "$status" -ne 0 ]; then
        echo "test.sh: tests failed in the $preset build (listed above)" >&2
        exit 1
    fi
    if grep -q '(Skipped)' "$log"; then
        echo "test.sh: a test was skipped; this run must run every test" >&2
        exit 1
    fi
done
