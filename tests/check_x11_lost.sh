#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The X server goes away under the running program: it ends with one line of
# its own naming the display, status 1, no core dump and not the toolkit's
# farewell. Starts its own Xvfb; no window manager is needed.
# usage: check_x11_lost.sh PROGRAM
set -eu
program=$1
. "$(dirname "$0")/checks.sh"
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
x_pid="" app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

unset WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE QT_QPA_PLATFORM QT_DEBUG_PLUGINS QT_LOGGING_RULES
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"


# Xvfb writes the display number it chose once it accepts connections.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
x_pid=$!
number=$(timeout 30 head -n 1 "$work/displayfd" || true)
if [ -z "$number" ]; then
    echo "FAIL: Xvfb did not start within 30 s"
    sed 's/^/    /' "$work/xvfb.log"
    exit 1
fi
export DISPLAY=":$number"

"$program" 2>"$work/stderr" &
app=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1 || true)
check "the window opens on $DISPLAY" test -n "$window"

kill "$x_pid"
x_pid=""
wait_until 30 "the program to end after the X server went away" ended "$app" || kill -KILL "$app"
status=0
wait "$app" || status=$?
app=""
echo "after the X server went away, status $status; standard error:"
sed 's/^/    /' "$work/stderr"
check "it ends with status 1 (got $status)" test "$status" -eq 1
check "with one line, its own, naming the display" \
    test "$(grep -c . "$work/stderr")" -eq 1 -a "$(grep -c "^mahoujin: lost its window: .*\"$DISPLAY\"" "$work/stderr")" -eq 1
finish
