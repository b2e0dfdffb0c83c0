#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The X server goes away under the running program: it ends with one line of
# its own naming the display, status 1, no core dump and not the toolkit's
# farewell. Runs under with_x11.sh, whose server it kills; then, run after
# run, on servers of its own, killed with each signal that can end one, once
# the window shows and at once after the start (the program's line for a
# display it cannot open, or lost, and status 1 in every run). Last, servers
# stopped (SIGSTOP) a few milliseconds into the start, before the window
# shows: GUARDED_WINDOW (tests/session), a window behind the program's guard
# with a bound of 2 s instead of 30, gives up with its one line; and under
# the lowest limit on open files the guard lets through, the window shows.
# usage: check_x11_lost.sh PROGRAM GUARDED_WINDOW
set -eu
program=$1
guarded=$2
. "$(dirname "$0")/../../harness/checks.sh"
. "$(dirname "$0")/../../harness/desktop.sh"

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
# Painted, so on screen as far as the program knows too (its background).
check "the window shows on $DISPLAY" wait_for_pixel "$window" "$work/shot.png" 5 5 "srgb(192,255,255)"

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
# own_server: a server of its own, $server at $run_display. Its number is
# one of ten of this run's own, far above those that other tests' servers
# take (the lowest free): a server killed here frees its number while the
# program may still be about to connect to it, and a server of another test
# started there would take the program in.
own_servers=0
own_server() {
    tries=0
    number=""
    while [ -z "$number" ] && [ "$tries" -lt 10 ]; do
        candidate=$((1000 + ($$ % 1000) * 10 + own_servers % 10))
        own_servers=$((own_servers + 1)) tries=$((tries + 1))
        rm -f "$work/displayfd"
        mkfifo "$work/displayfd"
        # A number another server holds ends this one at once, with nothing written.
        Xvfb ":$candidate" -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$work/displayfd" >/dev/null 2>&1 &
        server=$!
        number=$(timeout 30 head -n 1 "$work/displayfd" || true)
    done
    run_display=":$number"
}

# kill_run SIGNAL WHEN: a server of its own killed with SIGNAL once the
# window shows ("shown") or at once after the program starts ("start").
kill_run() {
    own_server
    DISPLAY=$run_display "$program" 2>"$work/stderr" &
    app=$!
    if [ "$2" = shown ]; then
        DISPLAY=$run_display timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null 2>&1 || true
    fi
    kill -s "$1" "$server"
    # Longer than the guard's 30 s, so that a run the guard gives up on says so.
    wait_until 45 "the program to end after the X server went away" ended "$app" || kill -KILL "$app"
    run_status=0
    wait "$app" || run_status=$?
    wait "$server" 2>/dev/null || true
    app=""
}

runs=5
for signal in KILL SEGV ABRT TERM; do
    for when in shown start; do
        bad=""
        for run in $(seq "$runs"); do
            kill_run "$signal" "$when"
            if [ "$run_status" -ne 1 ] || [ "$(grep -c . "$work/stderr")" -ne 1 ] \
                || ! grep -qE "^mahoujin: (lost|cannot open) its window: .*\"$run_display\"" "$work/stderr"; then
                bad="$bad $run"
                echo "run $run, the X server killed with SIG$signal ($when): status $run_status:"
                sed 's/^/    /' "$work/stderr"
            fi
        done
        check "the X server killed with SIG$signal ($when): the program's one line and status 1 in each of $runs runs" \
            test -z "$bad"
    done
done

# A server that takes the connection and then stops answering: the guard's
# bound runs until the window is first exposed. A run where the window
# showed before the stop proves nothing and says so; at least one must stop
# the start.
stopped=0
for delay in 0.005 0.005 0.01 0.01 0.02 0.02 0.03 0.03; do
    own_server
    DISPLAY=$run_display "$guarded" 2000 2000 5000 2>"$work/stderr" &
    app=$!
    sleep "$delay"
    kill -STOP "$server"
    wait_until 30 "the guarded window to give up on the stopped X server" ended "$app" || kill -KILL "$app"
    run_status=0
    wait "$app" || run_status=$?
    app=""
    kill -CONT "$server"
    kill "$server"
    wait "$server" 2>/dev/null || true
    if [ "$run_status" -eq 0 ] && [ ! -s "$work/stderr" ]; then
        echo "stopped after ${delay} s: the window had shown already"
        continue
    fi
    stopped=$((stopped + 1))
    check "the X server stopped after ${delay} s: one line, status 1 (got $run_status: $(cat "$work/stderr"))" \
        test "$run_status" -eq 1 -a "$(grep -c . "$work/stderr")" -eq 1 \
        -a "$(grep -c "^mahoujin: cannot open its window: the X display \"$run_display\" did not answer within 2 seconds$" "$work/stderr")" -eq 1
done
check "a stopped X server stopped the start in $stopped of 8 runs" test "$stopped" -gt 0

# The lowest limit on open files the guard lets through (the standard three
# and what the toolkit needs, reasons.h): the window shows, is drawn, and
# its event loop still runs (the server's end is its line, status 1).
own_server
saved_display=$DISPLAY
DISPLAY=$run_display
python3 -c '
import os, resource, sys
os.closerange(3, 65536)
resource.setrlimit(resource.RLIMIT_NOFILE, (19, resource.getrlimit(resource.RLIMIT_NOFILE)[1]))
os.execv(sys.argv[1], sys.argv[1:])' "$program" 2>"$work/stderr" &
app=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1 || true)
check "with ulimit -n 19 the window opens" test -n "$window"
[ -n "$window" ] && check "with ulimit -n 19 the window is drawn" wait_for_pixel "$window" "$work/shot.png" 5 5 "srgb(192,255,255)"
DISPLAY=$saved_display
kill "$server"
wait_until 30 "the program to end after the X server went away" ended "$app" || kill -KILL "$app"
run_status=0
wait "$app" || run_status=$?
app=""
wait "$server" 2>/dev/null || true
check "with ulimit -n 19, the server gone, it says so and ends with 1 (got $run_status: $(cat "$work/stderr"))" \
    test "$run_status" -eq 1 -a "$(grep -c "^mahoujin: lost its window: " "$work/stderr")" -eq 1
finish
