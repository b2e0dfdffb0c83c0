#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The X server goes away under the running program: it ends with one line of
# its own naming the display, status 1, no core dump and not the toolkit's
# farewell. Runs under with_x11.sh, whose server it kills.
# usage: check_x11_lost.sh PROGRAM
set -eu
program=$1
. "$(dirname "$0")/../../harness/checks.sh"

work=$(mktemp -d)
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

unset WAYLAND_SOCKET XDG_SESSION_TYPE QT_DEBUG_PLUGINS QT_LOGGING_RULES

"$program" 2>"$work/stderr" &
app=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1 || true)
check "the window opens on $DISPLAY" test -n "$window"

kill "$X11_SERVER_PID"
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
