#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Without a display the program prints one line and exits with 1, no core dump.
# usage: no_display.sh PROGRAM
set -u
program=$1
failures=0

expect_one_line_and_1() {
    label=$1
    shift
    output=$("$@" 2>&1)
    status=$?
    lines=$(printf '%s\n' "$output" | grep -c .)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! printf '%s' "$output" | grep -q '^mahoujin: cannot open its window: '; then
        echo "FAIL: $label: status $status, $lines line(s):"
        printf '%s\n' "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "PASS: $label: $output"
    fi
}

expect_one_line_and_1 "no DISPLAY" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program"
expect_one_line_and_1 "unreachable DISPLAY" env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97 "$program"
expect_one_line_and_1 "only an unusable Wayland display" env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=no-such-wayland "$program"

exit "$failures"
