#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The program on a native Wayland session, with no X display at all: it
# starts its own weston (headless, pixman) on a private runtime directory and
# checks from outside the process
#   - the client's own protocol log (WAYLAND_DEBUG): one xdg toplevel titled
#     Form1, with the desktop id as its app id, asking to be maximized;
#   - a Create of order 15 driven through AT-SPI actions alone: the 225 cells
#     with the right numbers (check_atspi.py);
#   - the compositor's screenshot: the window's and the cells' colours;
#   - at output scale 2, the window's surface drawn at scale 2;
#   - killing weston under the running program: one line of its own, status 1;
#     so too, run after run, for each signal that can end it, once the window
#     shows and at each step of the start;
#   - a connection handed over in WAYLAND_SOCKET with a warning from Qt once
#     the window exists: the program keeps running, and says when it is lost.
# usage: check_wayland.sh PROGRAM APP_ID
set -eu
program=$1
app_id=$2
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../../harness/checks.sh"
. "$here/../../harness/desktop.sh"
with_accessibility_bus "$0" "$@"

work=$(mktemp -d)
weston_pid="" app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    kill "$bus" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Nothing of the caller's session: no X display, no other compositor.
unset DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE XDG_CURRENT_DESKTOP QT_QPA_PLATFORM QT_QPA_PLATFORM_PLUGIN_PATH \
    QT_PLUGIN_PATH QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_DEBUG_PLUGINS QT_LOGGING_RULES
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=mahoujin-test-0

# start_weston SCALE: a headless compositor with the screenshot protocol on.
start_weston() {
    rm -f "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY.lock"
    weston --backend=headless-backend.so --use-pixman --no-config --debug --idle-time=0 \
        --socket="$WAYLAND_DISPLAY" --width=1280 --height=800 --scale="$1" >"$work/weston-$1.log" 2>&1 &
    weston_pid=$!
    if ! wait_until 30 "weston's socket to appear" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"; then
        sed 's/^/    /' "$work/weston-$1.log"
        fail "weston starts at scale $1"
        finish
        exit 1
    fi
}

# start_program LOG: the program, its protocol log in LOG.
start_program() {
    WAYLAND_DEBUG=client QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" 2>"$1" &
    app=$!
}

# The protocol log names an object by its interface and id, written
# xdg_toplevel@15 by libwayland 1.21 (Debian 12) and xdg_toplevel#15 by 1.23
# (Debian 13): the checks read each request the client sent as
# "INTERFACE ID REQUEST(ARGUMENTS)".
requests() {
    sed -n 's/.* -> \([A-Za-z0-9_]*\)[@#]\([0-9][0-9]*\)\.\(.*\)$/\1 \2 \3/p' "$1"
}

# sent LOG OBJECT REQUEST: the client sent REQUEST (its whole text, such as
# 'set_maximized()') to OBJECT, "INTERFACE ID", or to any object of the
# interface when OBJECT is "INTERFACE" alone.
sent() {
    requests "$1" | awk -v object="$2" -v request="$3" '
        (object == $1 || object == $1 " " $2) && substr($0, length($1 $2) + 3) == request { found = 1 }
        END { exit !found }'
}

# The toplevel object the program titled Form1 ("xdg_toplevel 15"), if any.
toplevel() {
    requests "$1" | awk '$1 == "xdg_toplevel" && substr($0, length($1 $2) + 3) == "set_title(\"Form1\")" {
        print $1 " " $2
        exit
    }'
}

titled() {
    test -n "$(toplevel "$1")"
}

# count COLOUR SHOT: how many pixels of the screenshot have that colour (#RRGGBB).
count() {
    convert "$2" -format %c histogram:info: | awk -v c="$1" 'toupper($3) == c { n = $1 + 0 } END { print n + 0 }'
}

# shoot: the compositor's picture of its output, in $work/shot.png.
shoot() {
    rm -f "$work"/wayland-screenshot*.png
    (cd "$work" && timeout 30 weston-screenshooter) || return 1
    mv "$work"/wayland-screenshot*.png "$work/shot.png"
}

# The colours once the square of 15 is on screen: the window's background, and
# 225 cells of about 31 × 31 pixels with their numbers.
square_on_screen() {
    shoot && [ "$(count '#C0FFFF' "$work/shot.png")" -ge 300000 ] \
        && [ "$(count '#C0C0FF' "$work/shot.png")" -ge $((225 * 500)) ] \
        && [ "$(count '#C000C0' "$work/shot.png")" -ge $((225 * 30)) ]
}

start_weston 1
log=$work/client.log
start_program "$log"
wait_until 60 "the program's window to be titled Form1" titled "$log" || true
surface=$(toplevel "$log")
check "a Wayland toplevel titled Form1 ($surface)" test -n "$surface"
check "its app id is $app_id" sent "$log" "$surface" "set_app_id(\"$app_id\")"
check "it asks to be maximized" sent "$log" "$surface" "set_maximized()"
check "it runs on Wayland, with no X display" test -z "${DISPLAY:-}"

status=0
/usr/bin/python3 "$here/check_atspi.py" --order 15 || status=$?
check "a Create of order 15 through AT-SPI shows the 225 cells, numbered" test "$status" -eq 0

wait_until 30 "the square to show in weston's screenshot" square_on_screen || true
if [ -f "$work/shot.png" ]; then
    echo "screenshot: $(identify -format '%wx%h' "$work/shot.png"), window background $(count '#C0FFFF' "$work/shot.png") px," \
        "cells $(count '#C0C0FF' "$work/shot.png") px, numbers $(count '#C000C0' "$work/shot.png") px"
fi
check "weston's screenshot shows the window (192, 255, 255) and 225 cells (192, 192, 255) numbered in (192, 0, 192)" \
    square_on_screen

# The compositor goes away under the running program.
kill "$weston_pid"
wait_until 30 "the program to end after weston went away" ended "$app" || kill -KILL "$app"
status=0
wait "$app" || status=$?
app=""
weston_pid=""
own=$(grep '^mahoujin:' "$log" || true)
echo "after weston went away, status $status: $own"
check "it then ends with status 1 (got $status)" test "$status" -eq 1
check "with one line of its own, naming the display" \
    test "$(printf '%s\n' "$own" | grep -c "^mahoujin: lost its window: .*\"$WAYLAND_DISPLAY\"")" -eq 1
check "and not the toolkit's" test "$(grep -c 'Wayland connection broke' "$log")" -eq 0

# own_line LOG STATUS: the run ended with status 1 and one line of the
# program's own, naming the display, never with the toolkit's farewell.
own_line() {
    [ "$2" -eq 1 ] && [ "$(grep -c '^mahoujin: ' "$1")" -eq 1 ] \
        && grep -qE "^mahoujin: (lost|cannot open) its window: .*$3" "$1" \
        && ! grep -q 'Wayland connection broke' "$1"
}

# kill_run SIGNAL STEP LOG: weston killed with SIGNAL once the client's
# protocol log shows STEP (a request or event it sent or got); the status.
kill_run() {
    start_weston 1
    WAYLAND_DEBUG=client "$program" 2>"$3" &
    app=$!
    wait_until 60 "the program to reach $2" grep -q "$2" "$3" || true
    kill -s "$1" "$weston_pid"
    wait_until 30 "the program to end after weston went away" ended "$app" || kill -KILL "$app"
    run_status=0
    wait "$app" || run_status=$?
    wait "$weston_pid" 2>/dev/null || true
    app=""
    weston_pid=""
}

# Once the window shows, and at steps of the start: the registry asked for,
# the shell bound, the toplevel titled.
runs=4
for signal in KILL SEGV ABRT TERM; do
    for step in 'set_maximized()' 'get_registry(' 'xdg_wm_base.*get_xdg_surface' 'set_title('; do
        bad=""
        for run in $(seq "$runs"); do
            kill_run "$signal" "$step" "$work/kill.log"
            if ! own_line "$work/kill.log" "$run_status" "\"$WAYLAND_DISPLAY\""; then
                bad="$bad $run"
                echo "run $run, weston killed with SIG$signal at $step: status $run_status:"
                grep -v -- ' -> \| <- ' "$work/kill.log" | tail -n 3 | sed 's/^/    /'
            fi
        done
        check "weston killed with SIG$signal at $step: the program's one line and status 1 in each of $runs runs" \
            test -z "$bad"
    done
done

# A connection handed over in WAYLAND_SOCKET, no WAYLAND_DISPLAY, and a
# warning from the toolkit once the window exists (a decoration plugin that
# does not exist): the window stays, and the program with it.
start_weston 1
log3=$work/client-handed.log
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland QT_WAYLAND_DECORATION=nonsense python3 -c '
import os, socket, sys
s = socket.socket(socket.AF_UNIX)
s.connect(sys.argv[1])
os.set_inheritable(s.fileno(), True)
os.environ["WAYLAND_SOCKET"] = str(s.fileno())
del os.environ["WAYLAND_DISPLAY"]
os.execv(sys.argv[2], sys.argv[2:])' "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" "$program" 2>"$log3" &
app=$!
wait_until 60 "the handed-over window to show" sent "$log3" wl_surface "commit()" || true
check "on a connection handed over in WAYLAND_SOCKET the window shows" sent "$log3" xdg_toplevel 'set_title("Form1")'
check "and after the toolkit's warning the program still runs" test -n "$(grep -v -- ' -> \| <- ' "$log3")" -a ! "$(ended "$app" && echo gone)"
grep -v -- ' -> \| <- ' "$log3" | sed 's/^/    /'
kill -KILL "$weston_pid"
wait_until 30 "the program to end after weston went away" ended "$app" || kill -KILL "$app"
status=0
wait "$app" || status=$?
app=""
weston_pid=""
check "killing weston then ends it with its one line, naming the handed-over connection" \
    own_line "$log3" "$status" "the connection to the Wayland display passed in WAYLAND_SOCKET broke"

# At output scale 2 the window is drawn at 2×, not scaled up by the compositor.
start_weston 2
log2=$work/client-2.log
start_program "$log2"
wait_until 60 "the program's window at scale 2" sent "$log2" wl_surface "set_buffer_scale(2)" || true
check "at output scale 2 its surface has buffer scale 2" sent "$log2" wl_surface "set_buffer_scale(2)"
finish
