#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Without a usable display the program prints one line of its own naming what
# is wrong and exits with 1, no core dump. Each case sets the session it
# depends on; nothing of the caller's (DISPLAY, XDG_RUNTIME_DIR, ...) leaks in.
# usage: no_display.sh PROGRAM
set -u
program=$1
. "$(dirname "$0")/../../harness/checks.sh"
work=$(mktemp -d)
listener=""
cleanup() {
    [ -n "$listener" ] && kill "$listener" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
runtime=$work/runtime
mkdir -m 700 "$runtime"
# Cleared for every case; a case sets what it needs after them.
session="DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET XDG_RUNTIME_DIR XDG_SESSION_TYPE XDG_CURRENT_DESKTOP
    QT_QPA_PLATFORM QT_QPA_PLATFORM_PLUGIN_PATH QT_PLUGIN_PATH QT_DEBUG_PLUGINS QT_LOGGING_RULES
    QT_MESSAGE_PATTERN QT_FATAL_WARNINGS QT_FATAL_CRITICALS"
cleared=""
for name in $session; do
    cleared="$cleared -u $name"
done

# expect LABEL WANTED UNWANTED [NAME=VALUE...] PROGRAM [ARG...]
# One line, "mahoujin: cannot open its window: ..." holding WANTED (and not
# UNWANTED, unless that is empty), and status 1.
expect() {
    label=$1 wanted=$2 unwanted=$3
    shift 3
    # shellcheck disable=SC2086
    output=$(env $cleared "$@" 2>&1)
    status=$?
    lines=$(printf '%s\n' "$output" | grep -c .)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] \
        || ! printf '%s' "$output" | grep -q '^mahoujin: cannot open its window: ' \
        || ! printf '%s' "$output" | grep -qF -- "$wanted" \
        || { [ -n "$unwanted" ] && printf '%s' "$output" | grep -qF -- "$unwanted"; }; then
        fail "$label: status $status, $lines line(s), wanted \"$wanted\":"
        printf '%s\n' "$output" | sed 's/^/    /'
    else
        pass "$label: $output"
    fi
}

# An X display number with no server behind it.
x=97
while [ -e "/tmp/.X11-unix/X$x" ]; do
    x=$((x + 1))
done

# Sockets where a compositor would be: one that refuses connections (its
# server is gone) and one that accepts them (a stand-in that never answers).
python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.close()' "$runtime/gone-0"
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(8)
time.sleep(300)' "$runtime/listening-0" &
listener=$!
tries=0
until [ -S "$runtime/listening-0" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        fail "the stand-in Wayland socket did not appear within 10 s"
        finish
        exit 1
    fi
    sleep 0.1
done

# A copy of the program whose toolkit finds no platform plugins at all (its
# qt.conf points the plugins elsewhere): as if qt6-wayland were not installed.
mkdir -p "$work/bare/plugins/platforms"
cp "$program" "$work/bare/mahoujin"
printf '[Paths]\nPlugins=%s/bare/plugins\n' "$work" >"$work/bare/qt.conf"
bare=$work/bare/mahoujin

for place in "XDG_RUNTIME_DIR=$runtime" ""; do
    expect "no display at all${place:+, with $place}" "neither WAYLAND_DISPLAY nor DISPLAY is set" "" \
        $place "$program"
done
expect "unreachable DISPLAY" "\":$x\"" "" XDG_RUNTIME_DIR="$runtime" DISPLAY=":$x" "$program"
expect "-display names its display, not DISPLAY" "\":$((x + 1))\"" "\":$x\"" \
    XDG_RUNTIME_DIR="$runtime" DISPLAY=":$x" "$program" -display ":$((x + 1))"
expect "unusable WAYLAND_DISPLAY without XDG_RUNTIME_DIR" "XDG_RUNTIME_DIR is not set" "" \
    WAYLAND_DISPLAY=no-such-wayland "$program"
expect "unusable WAYLAND_DISPLAY and no X display" "cannot connect to the Wayland display \"no-such-wayland\"" "" \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=no-such-wayland "$program"
expect "unusable WAYLAND_DISPLAY, QT_QPA_PLATFORM=wayland" "\"no-such-wayland\"" "Reinstalling" \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=no-such-wayland QT_QPA_PLATFORM=wayland "$program"
expect "Wayland socket refusing connections" "cannot connect to the Wayland display \"gone-0\"" "" \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=gone-0 "$program"
expect "Wayland display but no Wayland plugin" "qt6-wayland" "" \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=listening-0 "$bare"
expect "no Wayland plugin, QT_QPA_PLATFORM=wayland" "qt6-wayland" "Reinstalling" \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=listening-0 QT_QPA_PLATFORM=wayland "$bare"

# Diagnostics someone switches on still show; the program's own line is the
# last and the only one of its own.
# shellcheck disable=SC2086
output=$(env $cleared XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=gone-0 QT_DEBUG_PLUGINS=1 "$program" 2>&1)
status=$?
if [ "$status" -eq 1 ] && [ "$(printf '%s\n' "$output" | grep -c '^mahoujin:')" -eq 1 ] \
    && printf '%s\n' "$output" | tail -n 1 | grep -q '^mahoujin: cannot open its window: ' \
    && printf '%s\n' "$output" | grep -q '^qt\.core\.plugin'; then
    pass "with QT_DEBUG_PLUGINS=1 the toolkit's $(printf '%s\n' "$output" | grep -c '^qt\.') plugin lines show, then one line"
else
    fail "with QT_DEBUG_PLUGINS=1: status $status:"
    printf '%s\n' "$output" | tail -n 5 | sed 's/^/    /'
fi
finish
