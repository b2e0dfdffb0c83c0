#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The installed tree runs: the program starts from it, shows its window with
# the icon and desktop id, and ends with status 0 when the window is closed.
# Like the package's, the installed program has no run path.
# Runs under with_x11.sh.  usage: check_installed.sh BUILD_DIR APP_ID
set -eu
build_dir=$1
id=$2
prefix=$(mktemp -d)
trap 'kill "$app" 2>/dev/null || true; rm -rf "$prefix"' EXIT
. "$(dirname "$0")/../../harness/checks.sh"

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
check "installed executable" test -x "$prefix/bin/mahoujin"
check "installed launcher" test -f "$prefix/share/applications/$id.desktop"
check "installed program has no RUNPATH or RPATH" \
    sh -c "readelf -d '$prefix/bin/mahoujin' >'$prefix/dynamic' && ! grep -E '\\((RUNPATH|RPATH)\\)' '$prefix/dynamic'"

"$prefix/bin/mahoujin" &
app=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
check "window Form1 appears" test -n "$window"
props=$(xprop -id "$window")
check "window carries an icon" sh -c "echo '$props' | grep -q '^_NET_WM_ICON(CARDINAL)'"
check "window class names the program" sh -c "echo '$props' | grep -q 'WM_CLASS(STRING) = \"mahoujin\"'"
# X11 shells match a window to its launcher by WM_CLASS (Wayland by the desktop id).
wm_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")
check "launcher's StartupWMClass ($wm_class) is the window's class" sh -c "echo '$props' | grep -q 'WM_CLASS(STRING) = \"$wm_class\"'"
check "window opens maximized" sh -c "echo '$props' | grep '_NET_WM_STATE(ATOM)' | grep -q _NET_WM_STATE_MAXIMIZED_VERT"

wmctrl -i -c "$window" # as the title bar's close button: WM_DELETE_WINDOW
status=0
wait "$app" || status=$?
check "closing the window ends it with status 0 (got $status)" test "$status" -eq 0
finish
