#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# A bus that takes connections and never answers, where screen readers would
# be reached: the session bus, the accessibility service on it, the
# accessibility bus named in AT_SPI_BUS_ADDRESS or given by that service.
# Each time the window opens and works, closing it ends the program with 0,
# and standard error holds one line: screen readers cannot reach it. A bus
# that says nothing costs the program 2 s; a service that never answers on
# a bus that does costs 5 s (session/buses.h). The program itself meets a
# silent session bus, the one case a user's session has; the others run
# through GUARDED_WINDOW (tests/session), the same guard with bounds of
# 0.2 s and 1 s, which ends with 0 once its window shows. Runs under
# with_x11.sh; the buses are stand-ins (support/standin_bus.py).
# usage: check_silent_bus.sh PROGRAM GUARDED_WINDOW
set -u
program=$1
guarded=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../harness/checks.sh"
. "$here/../../harness/desktop.sh"
work=$(mktemp -d)
standins=""
app=""
cleanup() {
    # shellcheck disable=SC2086
    kill $standins $app 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# standin NAME MODE [ADDRESS]: a stand-in bus at $work/NAME, once it listens.
standin() {
    python3 "$here/../support/standin_bus.py" "$work/$1" "$2" ${3:+"$3"} >"$work/$1.ready" &
    standins="$standins $!"
    wait_until 30 "the stand-in bus $1 listening" grep -q listening "$work/$1.ready"
}
standin silent silent
standin quiet-service no-a11y-answer
standin to-silent-bus a11y-at "unix:path=$work/silent"

# expect LABEL SESSION_BUS ACCESSIBILITY_BUS (either may be empty: unset)
expect() {
    label=$1
    log=$work/stderr
    (
        unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
        [ -n "$2" ] && export DBUS_SESSION_BUS_ADDRESS="$2"
        [ -n "$3" ] && export AT_SPI_BUS_ADDRESS="$3"
        exec "$program"
    ) 2>"$log" &
    app=$!
    if window=$(wait_for_window '^Form1$'); then
        pass "$label: the window opens"
        if create_fifteen "$window" "$work/shot.png"; then
            pass "$label: a Create shows the square"
        else
            fail "$label: a Create shows the square"
        fi
        wmctrl -i -c "$window"
    else
        fail "$label: the window opens"
    fi
    if wait_until 30 "$label: the program ending once closed" ended "$app"; then
        status=0
        wait "$app" || status=$?
        check "$label: closed, it ends with 0 (got $status)" test "$status" -eq 0
    else
        kill -KILL "$app" 2>/dev/null
        wait "$app" 2>/dev/null
        fail "$label: closed, it ends"
    fi
    app=""
    lines=$(grep -c . "$log")
    if [ "$lines" -eq 1 ] && grep -q '^mahoujin: screen readers cannot reach its window: ' "$log"; then
        pass "$label: one line: $(cat "$log")"
    else
        fail "$label: one line saying screen readers cannot reach the window; standard error had $lines:"
        sed 's/^/    /' "$log"
    fi
}

expect "a silent session bus" "unix:path=$work/silent" ""

# guarded LABEL SESSION_BUS ACCESSIBILITY_BUS WHO: the guard with short
# bounds; one line, naming WHO as what did not answer.
guarded() {
    label=$1
    status=0
    (
        unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
        [ -n "$2" ] && export DBUS_SESSION_BUS_ADDRESS="$2"
        [ -n "$3" ] && export AT_SPI_BUS_ADDRESS="$3"
        exec timeout 60 "$guarded" 30000 200 1000
    ) 2>"$work/stderr" || status=$?
    check "$label: the guarded window shows and ends with 0 (got $status)" test "$status" -eq 0
    check "$label: one line: $(cat "$work/stderr")" test "$(grep -c . "$work/stderr")" -eq 1 \
        -a "$(grep -c "^mahoujin: screen readers cannot reach its window: $4" "$work/stderr")" -eq 1
}
guarded "a session bus whose accessibility service never answers" "unix:path=$work/quiet-service" "" \
    "the accessibility service (org.a11y.Bus) on the session bus "
guarded "AT_SPI_BUS_ADDRESS naming a silent bus" "unix:path=$work/quiet-service" "unix:path=$work/silent" \
    "the accessibility bus "
guarded "an accessibility bus address that leads to a silent bus" "unix:path=$work/to-silent-bus" "" \
    "the accessibility bus "
finish
