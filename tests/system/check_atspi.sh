#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Runs check_atspi.py against the program in a session with its own session
# bus and accessibility bus. Runs under with_x11.sh.
# usage: check_atspi.sh PROGRAM
set -eu
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../harness/desktop.sh"
with_accessibility_bus "$0" "$@"
# Qt speaks AT-SPI once a screen reader is active; none runs here, so ask it to.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
app=$!
trap 'kill "$app" "$bus" 2>/dev/null || true' EXIT
status=0
/usr/bin/python3 "$here/check_atspi.py" || status=$?
exit "$status"
