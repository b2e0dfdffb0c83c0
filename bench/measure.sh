#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Runs every benchmark once through and leaves the raw figures in WORK for
# report.py: start to first frame (first_frame) of the bare window, the two
# floors and the program; the Creates (bench_create); the fill (bench_fill);
# with --instructions also the start's instructions under callgrind. All of it
# runs inside one session bus of its own (dbus-run-session), as a desktop's
# programs do; the X runs on a private Xvfb with openbox.
# usage: measure.sh WORK RUNS SAMPLES BENCH_DIR PROGRAM [--instructions]
#   PIN             command prefix for the measured programs (taskset -c 1)
#   FILL_OPTIONS    Qt Test options for bench_fill (default: -median 9)
set -eu
if [ "${MAHOUJIN_BENCH_BUS:-}" != "$$" ]; then
    exec dbus-run-session -- sh -c 'MAHOUJIN_BENCH_BUS=$$ exec sh "$@"' sh "$0" "$@"
fi
work=$1 runs=$2 samples=$3 bench=$4 program=$5 instructions=${6:-}
harness=$(cd "$(dirname "$0")/../harness" && pwd)
pin=${PIN:-}
starters="$bench/bare_window $bench/floor_window $bench/floor_pool_window $program"

# Runs a step; a failing one ends the run with what it said.
step() { # WHAT OUTPUT COMMAND...
    what=$1 output=$2
    shift 2
    echo "$what" >&2
    "$@" >"$output" 2>"$work/errors" || {
        echo "measure.sh: $what failed:" >&2
        cat "$work/errors" >&2
        exit 1
    }
}

# (1000, 700) lies in the maximized client area of every program, on background only.
# shellcheck disable=SC2086
step "start-up, processor time and memory: $runs runs each" "$work/start.txt" \
    sh "$harness/with_x11.sh" $pin "$bench/first_frame" "$runs" 1000 700 $starters
# shellcheck disable=SC2086
step "Create latency: the median of $samples per transition" "$work/create.txt" \
    sh "$harness/with_x11.sh" $pin "$bench/bench_create" -tickcounter -median "$samples" -o "$work/create.xml,xml"
# shellcheck disable=SC2086
step "FillSquare" "$work/fill.txt" $pin "$bench/bench_fill" ${FILL_OPTIONS:--median 9} -o "$work/fill.xml,xml"

[ "$instructions" = --instructions ] || exit 0
# Counted on the offscreen platform, where a program that has shown its
# window sits idle: what it executes until it is stopped is its start.
echo "start-up instructions: one run each under callgrind" >&2
: >"$work/instructions.txt"
for starter in $starters; do
    QT_HASH_SEED=0 QT_QPA_PLATFORM="offscreen:configfile=$harness/offscreen.json" QT_SCALE_FACTOR=1 \
        timeout -s TERM 40 valgrind --tool=callgrind --callgrind-out-file="$work/$(basename "$starter").callgrind" \
        "$starter" >"$work/$(basename "$starter").valgrind" 2>&1 &
done
wait
for starter in $starters; do
    name=$(basename "$starter")
    count=$(sed -n 's/^summary: //p' "$work/$name.callgrind" 2>/dev/null)
    [ -n "$count" ] || {
        echo "measure.sh: callgrind counted nothing for $name:" >&2
        cat "$work/$name.valgrind" >&2
        exit 1
    }
    echo "$name $count" >>"$work/instructions.txt"
done
