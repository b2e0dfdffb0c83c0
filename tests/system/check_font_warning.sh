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
wmctrl -i -c "$window"
status=0
wait "$app" || status=$?
echo "standard error:"
sed 's/^/    /' "$log"
check "exits with 0 when closed (got $status)" test "$status" -eq 0
check "one warning line" test "$(grep -c 'no Japanese font' "$log")" -eq 1
check "the warning names the font used" grep -q 'using ".\+" instead' "$log"
finish
