#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# A few samples of every benchmark, on a private X server, through report.py:
# they all still run, agree on their inputs and outputs, and report. Says
# nothing about speed.
# usage: smoke.sh REPORT_PY WITH_X11 FIRST_FRAME BENCH_CREATE BENCH_FILL BARE FLOOR PROGRAM
set -eu
report=$1 with_x11=$2 first_frame=$3 bench_create=$4 bench_fill=$5 bare=$6 floor=$7 program=$8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../harness/checks.sh"

# Runs a step into a file; a failing step ends the smoke run with its errors.
step() {
    what=$1 output=$2
    shift 2
    if "$@" >"$output" 2>"$work/errors"; then
        echo "PASS: $what"
        passed=$((passed + 1))
    else
        echo "FAIL: $what"
        sed 's/^/    /' "$work/errors"
        exit 1
    fi
}

# Each step times out well inside the test's own limit.
step "first_frame runs each program once" "$work/start.txt" \
    timeout 120 sh "$with_x11" "$first_frame" 1 1000 700 "$bare" "$floor" "$program"
step "bench_create runs 2 samples" "$work/create.txt" timeout 120 sh "$with_x11" "$bench_create" 2
step "bench_fill runs every case" "$work/fill.json" \
    timeout 120 "$bench_fill" --benchmark_min_time=0.001 --benchmark_format=json
step "report.py writes the report" "$work/report.md" python3 "$report" "$work" 1 2 "a smoke run"
echo "report:"
sed 's/^/    /' "$work/report.md"
check "the report judges every goal" test "$(grep -cE '^\| .* \| (met|\*\*not met\*\*) \|$' "$work/report.md")" -eq 4
check "the report lists the three programs" test "$(grep -cE '^\| (bare Qt window|floor|mahoujin)' "$work/report.md")" -eq 3
check "the fill counter saw no allocation in FillSquare" grep -q '^| FillSquare allocates nothing | .* | met |$' "$work/report.md"
finish
