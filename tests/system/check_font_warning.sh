#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Without a Japanese font the program opens its window and says once, on
# standard error, which font it uses instead. Runs under with_x11.sh.
# usage: check_font_warning.sh PROGRAM FONTCONFIG_FILE
set -eu
program=$1
export FONTCONFIG_FILE=$2
log=$(mktemp)
trap 'kill "$app" 2>/dev/null || true; rm -f "$log"' EXIT
. "$(dirname "$0")/../../harness/checks.sh"

"$program" 2>"$log" &
app=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
check "window opens" test -n "$window"
# Closed as a user closes it; asked again while it runs, as a window manager
# that has not yet taken the window on ignores the request (at most 30 s).
asked=0
close_asked() {
    asked=$((asked + 1))
    [ $((asked % 10)) -ne 1 ] || wmctrl -i -c "$window"
    ended "$app"
}
wait_until 30 "the program to end when its window is closed" close_asked || kill -KILL "$app"
status=0
wait "$app" || status=$?
echo "standard error:"
sed 's/^/    /' "$log"
check "exits with 0 when closed (got $status)" test "$status" -eq 0
check "one warning line" test "$(grep -c 'no Japanese font' "$log")" -eq 1
check "the warning names the font used" grep -q 'using ".\+" instead' "$log"
finish
