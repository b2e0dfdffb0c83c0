#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# A sanitizer build made as one makes one's own, not with the sanitize preset:
# configured with plain CMAKE_CXX_FLAGS=-fsanitize=address,undefined, its
# sanitizer_leak test passes with one's own ASAN_OPTIONS (detect_leaks=1, no
# exit code of the preset's) and neither UBSAN_OPTIONS nor LSAN_OPTIONS set.
# Only the fixture that test runs is built. A test skipped for want of a tool
# fails here as it does in the caller's run (MAHOUJIN_REQUIRE_ALL_TESTS is
# passed on).  usage: check_sanitizer_own_flags.sh SOURCE_DIR
set -u
src=$1
. "$(dirname "$0")/../../harness/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
(
    cmake -S "$src" -B "$work/build" -G Ninja -DBUILD_TESTING=ON -DMAHOUJIN_BUILD_BENCHMARKS=OFF \
        -DCMAKE_CXX_FLAGS=-fsanitize=address,undefined &&
        cmake --build "$work/build" --target leak_fixture &&
        env -u UBSAN_OPTIONS -u LSAN_OPTIONS ASAN_OPTIONS=detect_leaks=1 \
            ctest --test-dir "$work/build" -R '^sanitizer_leak$' --output-on-failure
) >"$work/log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || ! grep -q '100% tests passed, 0 tests failed out of 1$' "$work/log"; then
    cat "$work/log"
fi
check "configured with -fsanitize=address,undefined alone, sanitizer_leak passes with ASAN_OPTIONS=detect_leaks=1 (status $status)" \
    sh -c "test $status -eq 0 && grep -q '100% tests passed, 0 tests failed out of 1\$' '$work/log'"
finish
