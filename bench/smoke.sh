#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Every benchmark briefly, as bench/run.sh runs them (one start each, one
# Create per transition, a few fills), through report.py: they all still
# run, agree on their inputs and outputs, and report. Says nothing about speed.
# The Windows program's Creates under Wine (wine_create.sh) are left out: its
# build and Wine prefix alone take some 20 s; their goal reads "not measured".
# usage: smoke.sh BENCH_DIR PROGRAM
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$here/../harness/checks.sh"

if FILL_OPTIONS="-median 1" timeout 300 sh "$here/measure.sh" "$work" 1 1 "$1" "$2" 2>"$work/measure.log"; then
    pass "every benchmark runs"
else
    fail "every benchmark runs"
    sed 's/^/    /' "$work/measure.log"
    finish
    exit 1
fi
if python3 "$here/report.py" "$work" 1 1 "a smoke run" >"$work/report.md" 2>"$work/report.log"; then
    pass "report.py writes the report"
else
    fail "report.py writes the report"
    sed 's/^/    /' "$work/report.log"
    finish
    exit 1
fi
echo "report:"
sed 's/^/    /' "$work/report.md"
check "the report judges every goal" \
    test "$(grep -cE '^\| .* \| (met|\*\*not met\*\*|not measured in this run) \|$' "$work/report.md")" -eq 6
check "the report lists the four programs" \
    test "$(grep -cE '^\| (bare Qt window|floor|floor and pool|mahoujin) \|' "$work/report.md")" -eq 4
check "the fill counter saw no allocation in FillSquare" grep -q '^| FillSquare allocates nothing | .* | met |$' "$work/report.md"
finish
