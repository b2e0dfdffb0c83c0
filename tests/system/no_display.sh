#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Without a usable display the program prints one line of its own naming what
# is wrong and exits with 1, no core dump. Each case sets the session it
# depends on; nothing of the caller's (DISPLAY, XDG_RUNTIME_DIR, ...) leaks in.
# A window system that takes the connection and never answers is given up on
# when the guard's bound runs out: GUARDED_WINDOW (tests/session) is a window
# behind the same guard whose bounds are its arguments, so that no case
# waits out the program's 30 s.
# usage: no_display.sh PROGRAM GUARDED_WINDOW
set -u
program=$1
guarded=$2
. "$(dirname "$0")/../../harness/checks.sh"
work=$(mktemp -d)
listener=""
cleanup() {
    # shellcheck disable=SC2086
    [ -n "$listener" ] && kill $listener 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
runtime=$work/runtime
mkdir -m 700 "$runtime"
# Cleared for every case; a case sets what it needs after them.
session="DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET XDG_RUNTIME_DIR XDG_SESSION_TYPE XDG_CURRENT_DESKTOP
    QT_QPA_PLATFORM QT_QPA_PLATFORM_PLUGIN_PATH QT_PLUGIN_PATH QT_DEBUG_PLUGINS QT_LOGGING_RULES
    QT_MESSAGE_PATTERN QT_FATAL_WARNINGS QT_FATAL_CRITICALS"
cleared=""
for name in $session; do
    cleared="$cleared -u $name"
done

# expect LABEL WANTED UNWANTED [NAME=VALUE...] PROGRAM [ARG...]
# One line, "mahoujin: cannot open its window: ..." holding WANTED (and not
# UNWANTED, unless that is empty), and status 1.
expect() {
    label=$1 wanted=$2 unwanted=$3
    shift 3
    # shellcheck disable=SC2086
    output=$(env $cleared "$@" 2>&1)
    status=$?
    lines=$(printf '%s\n' "$output" | grep -c .)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] \
        || ! printf '%s' "$output" | grep -q '^mahoujin: cannot open its window: ' \
        || ! printf '%s' "$output" | grep -qF -- "$wanted" \
        || { [ -n "$unwanted" ] && printf '%s' "$output" | grep -qF -- "$unwanted"; }; then
        fail "$label: status $status, $lines line(s), wanted \"$wanted\":"
        printf '%s\n' "$output" | sed 's/^/    /'
    else
        pass "$label: $output"
    fi
}

# An X display number with no server behind it.
x=97
while [ -e "/tmp/.X11-unix/X$x" ]; do
    x=$((x + 1))
done

# Sockets where a compositor would be: one that refuses connections (its
# server is gone), one that accepts them (a stand-in that never answers), and
# stand-ins that hang up on every client, at once or after a few bytes that
# are no Wayland message.
python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.close()' "$runtime/gone-0"
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(8)
time.sleep(300)' "$runtime/listening-0" &
listener=$!
python3 -c '
import socket, sys
servers = []
for path, garbage in ((sys.argv[1], b""), (sys.argv[2], bytes(range(7, 71)))):
    s = socket.socket(socket.AF_UNIX)
    s.bind(path)
    s.listen(8)
    servers.append((s, garbage))
import selectors
choose = selectors.DefaultSelector()
for s, garbage in servers:
    choose.register(s, selectors.EVENT_READ, garbage)
while True:
    for key, _ in choose.select():
        client, _ = key.fileobj.accept()
        try:
            client.sendall(key.data)
        except OSError:
            pass  # the program hung up first
        client.close()' "$runtime/hangs-up-0" "$runtime/garbage-0" &
listener="$listener $!"
tries=0
until [ -S "$runtime/listening-0" ] && [ -S "$runtime/hangs-up-0" ] && [ -S "$runtime/garbage-0" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        fail "the stand-in Wayland sockets did not appear within 10 s"
        finish
        exit 1
    fi
    sleep 0.1
done

# A copy of the program whose toolkit finds no platform plugins at all (its
# qt.conf points the plugins elsewhere): as if qt6-wayland were not installed.
mkdir -p "$work/bare/plugins/platforms"
cp "$program" "$work/bare/mahoujin"
printf '[Paths]\nPlugins=%s/bare/plugins\n' "$work" >"$work/bare/qt.conf"
bare=$work/bare/mahoujin

for place in "XDG_RUNTIME_DIR=$runtime" ""; do
    expect "no display at all${place:+, with $place}" "neither WAYLAND_DISPLAY nor DISPLAY is set" "" \
        $place "$program"
done
expect "unreachable DISPLAY" "\":$x\"" "" XDG_RUNTIME_DIR="$runtime" DISPLAY=":$x" "$program"

# An X display that takes the connection and never answers: the guard gives
# up within its bound (here 1 s) instead of waiting for good.
silent=$((700 + $$ % 200)) # far from the numbers Xvfb takes first
while [ -e "/tmp/.X11-unix/X$silent" ]; do
    silent=$((silent + 1))
done
python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind("\0/tmp/.X11-unix/X" + sys.argv[1])  # where libxcb looks first
s.listen(8)
open(sys.argv[2], "w").close()
held = []
while True:
    held.append(s.accept()[0])' "$silent" "$runtime/silent.ready" &
listener="$listener $!"
tries=0
until [ -e "$runtime/silent.ready" ] || [ "$tries" -gt 100 ]; do
    tries=$((tries + 1))
    sleep 0.1
done
expect "an X display that never answers" "the X display \":$silent\" did not answer within 1 second" "" \
    XDG_RUNTIME_DIR="$runtime" DISPLAY=":$silent" "$guarded" 1000 2000 5000
expect "a Wayland display that never answers" "the Wayland display \"listening-0\" did not answer within 1 second" "" \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=listening-0 QT_QPA_PLATFORM=wayland "$guarded" 1000 2000 5000
expect "-display names its display, not DISPLAY" "\":$((x + 1))\"" "\":$x\"" \
    XDG_RUNTIME_DIR="$runtime" DISPLAY=":$x" "$program" -display ":$((x + 1))"
expect "unusable WAYLAND_DISPLAY without XDG_RUNTIME_DIR" "XDG_RUNTIME_DIR is not set" "" \
    WAYLAND_DISPLAY=no-such-wayland "$program"
expect "unusable WAYLAND_DISPLAY and no X display" "cannot connect to the Wayland display \"no-such-wayland\"" "" \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=no-such-wayland "$program"
expect "unusable WAYLAND_DISPLAY, QT_QPA_PLATFORM=wayland" "\"no-such-wayland\"" "Reinstalling" \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=no-such-wayland QT_QPA_PLATFORM=wayland "$program"
expect "Wayland socket refusing connections" "cannot connect to the Wayland display \"gone-0\"" "" \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=gone-0 "$program"
expect "Wayland display but no Wayland plugin" "qt6-wayland" "" \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=listening-0 "$bare"
expect "no Wayland plugin, QT_QPA_PLATFORM=wayland" "qt6-wayland" "Reinstalling" \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=listening-0 QT_QPA_PLATFORM=wayland "$bare"

# The program's line is the last and its only one, and it names the display
# (how far the toolkit got before the hang-up differs between Qt releases),
# at once: never the window system's bound, which a hang-up must not wait out;
# the toolkit may have told before it what it made of the display's silence
# (a qt. category's line). No window ever showed, so none was lost: on one
# processor Qt 6.4 gets as far as showing the window to a stand-in screen
# before it notices.
one_cpu="taskset -c $(taskset -pc $$ | sed 's/.*: //; s/[-,].*//')"
for display in hangs-up-0 garbage-0; do
    for run in all-processors one-processor; do
        pin=""
        [ "$run" = one-processor ] && pin=$one_cpu
        # shellcheck disable=SC2086
        output=$(env $cleared XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$display" $pin "$program" 2>&1)
        status=$?
        if [ "$status" -eq 1 ] && [ "$(printf '%s\n' "$output" | grep -c '^mahoujin:')" -eq 1 ] \
            && printf '%s\n' "$output" | tail -n 1 \
            | grep -q "^mahoujin: cannot open its window: .*the Wayland display \"$display\"" \
            && ! printf '%s\n' "$output" | grep -q 'did not answer within' \
            && ! printf '%s\n' "$output" | grep -v '^mahoujin: \|^qt\.' | grep -q .; then
            pass "a Wayland display that hangs up ($display, $run): $output"
        else
            fail "a Wayland display that hangs up ($display, $run): status $status:"
            printf '%s\n' "$output" | sed 's/^/    /'
        fi
    done
done

# A platform is named exactly: a name that is only part of a plugin's (or of
# its file's) is not installed, and blames no display.
for platform in q xc egl lib so wayland-eg; do
    expect "QT_QPA_PLATFORM=$platform is no installed platform" "the Qt platform plugin \"$platform\" is not installed" \
        "display" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM="$platform" "$program"
done

# Limits on the process are named as such, not blamed on the display.
# limited LIMIT VALUE PROGRAM: PROGRAM under the limit, with no files open
# beyond standard input, output and error (the test runner's would count).
limited='
import os, resource, sys
os.closerange(3, 65536)
limit = getattr(resource, sys.argv[1])
resource.setrlimit(limit, (int(sys.argv[2]), resource.getrlimit(limit)[1]))
os.execv(sys.argv[3], sys.argv[3:])'
# A build with the sanitizers cannot run under them at all: their runtime
# maps terabytes of shadow memory and opens files of its own first.
if grep -q __asan_init "$program"; then
    echo "SKIP: the limits on the process, in a build with the sanitizers"
else
    expect "address space limited (ulimit -v 80000)" "ulimit -v" "" \
        XDG_RUNTIME_DIR="$runtime" DISPLAY=":$x" python3 -c "$limited" RLIMIT_AS $((80000 * 1024)) "$program"
    expect "four open files at most (ulimit -n 4)" "ulimit -n" "" \
        XDG_RUNTIME_DIR="$runtime" DISPLAY=":$x" python3 -c "$limited" RLIMIT_NOFILE 4 "$program"
    # Too few for the toolkit, though it would start: said before any window
    # is made (a window would map and stay black), with what it would need.
    expect "eight open files at most (ulimit -n 8)" "only 8 files may be open at once (ulimit -n), and its window needs" \
        "" XDG_RUNTIME_DIR="$runtime" DISPLAY=":$x" python3 -c "$limited" RLIMIT_NOFILE 8 "$program"
fi

# Standard error closed, full, or a pipe nobody reads: still status 1, never
# SIGPIPE's 141 (the shell's default disposition is restored for the program).
# shellcheck disable=SC2086
for where in closed full unread; do
    status=0
    case $where in
    closed) env $cleared "$program" 2>&- || status=$? ;;
    full) env $cleared "$program" 2>/dev/full || status=$? ;;
    unread)
        status=$(env $cleared python3 -c '
import os, subprocess, sys
read, write = os.pipe()
os.close(read)
print(subprocess.call(sys.argv[1:], stderr=write))' "$program")
        ;;
    esac
    check "with standard error $where it ends with status 1 (got $status)" test "$status" -eq 1
done

# Diagnostics someone switches on still show; the program's own line is the
# last and the only one of its own.
# shellcheck disable=SC2086
output=$(env $cleared XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=gone-0 QT_DEBUG_PLUGINS=1 "$program" 2>&1)
status=$?
if [ "$status" -eq 1 ] && [ "$(printf '%s\n' "$output" | grep -c '^mahoujin:')" -eq 1 ] \
    && printf '%s\n' "$output" | tail -n 1 | grep -q '^mahoujin: cannot open its window: ' \
    && printf '%s\n' "$output" | grep -q '^qt\.core\.plugin'; then
    pass "with QT_DEBUG_PLUGINS=1 the toolkit's $(printf '%s\n' "$output" | grep -c '^qt\.') plugin lines show, then one line"
else
    fail "with QT_DEBUG_PLUGINS=1: status $status:"
    printf '%s\n' "$output" | tail -n 5 | sed 's/^/    /'
fi
finish
