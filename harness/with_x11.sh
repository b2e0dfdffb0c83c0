#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Runs a command on a private Xvfb server with the openbox window manager, so
# that windows really map, take focus and maximize as on a desktop.
# usage: with_x11.sh [--size WxH] COMMAND [ARG...]
# The command finds the server's process id in X11_SERVER_PID, for tests
# that take the server away.
# XVFB_WRAPPER, if set, prefixes the server's command (benchmarks pin it to a core).
set -eu
size=1280x800
if [ "${1:-}" = "--size" ]; then
    size=$2
    shift 2
fi

workdir=$(mktemp -d)
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT INT TERM

# Xvfb writes the display number it chose once it accepts connections.
mkfifo "$workdir/displayfd"
${XVFB_WRAPPER:-} Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp -noreset \
    3>"$workdir/displayfd" >"$workdir/xvfb.log" 2>&1 &
x_pid=$!
number=$(timeout 30 head -n 1 "$workdir/displayfd" || true)
if [ -z "$number" ]; then
    echo "with_x11: Xvfb did not start within 30 s" >&2
    cat "$workdir/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$number"
export X11_SERVER_PID="$x_pid"
unset WAYLAND_DISPLAY
# A private runtime directory, as a desktop session has.
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is ready once it owns the screen's WM selection.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then
        echo "with_x11: openbox did not start within 10 s" >&2
        cat "$workdir/openbox.log" >&2
        exit 1
    fi
    sleep 0.05
done

export QT_QPA_PLATFORM=xcb
"$@"
