#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Runs a command on a session bus of its own with the accessibility bus
# started on it, and the toolkit's accessibility switched on as a screen
# reader would switch it on, for in-process tests that watch what the window
# tells screen readers. Runs under with_x11.sh.
# usage: with_accessibility_bus.sh COMMAND [ARG...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/desktop.sh"
with_accessibility_bus "$0" "$@"
status=0
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" || status=$?
kill "$bus" 2>/dev/null || true
exit "$status"
