#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The program writes no file and opens no socket but the display's and the
# accessibility bus's (found through the session bus): traced with strace
# through start, a Create and close. Runs under with_x11.sh; starts its own
# session bus and accessibility bus, as a desktop session has them.
# usage: check_no_writes.sh PROGRAM
set -eu
program=$1
. "$(dirname "$0")/../../harness/checks.sh"
. "$(dirname "$0")/../../harness/desktop.sh"
with_accessibility_bus "$0" "$@"
work=$(mktemp -d)
trap 'kill "$app" "$bus" 2>/dev/null || true; rm -rf "$work"' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# LeakSanitizer cannot run under ptrace; the sanitizer build checks leaks elsewhere.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

strace -f -qq -o "$work/trace" \
    -e trace=open,openat,openat2,creat,truncate,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,unlinkat,socket,connect,bind,execve \
    "$program" &
app=$!
window=$(wait_for_window '^Form1$')
create_fifteen "$window" "$work/shot.png"
wmctrl -i -c "$window"
wait "$app"

display_socket="/tmp/.X11-unix/X${DISPLAY#:}"
session_socket=$(printf '%s' "$DBUS_SESSION_BUS_ADDRESS" | sed -n 's/.*\(path\|abstract\)=\([^,;]*\).*/\2/p')
echo "allowed sockets: $display_socket, the session bus ($session_socket) and the accessibility bus"
awk -v display="$display_socket" -v session="$session_socket" '
    # The program itself is exec-ed once; any other program is a finding.
    /execve\(/ && !/ = -1 / { if (++execs > 1) { print "runs a program: " $0; bad++ } next }
    /(open|openat|openat2)\(/ && /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND/ && !/"\/dev\/null"/ { print "opens for writing: " $0; bad++; next }
    /(creat|truncate|mkdir|mkdirat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|unlink|unlinkat)\(/ && / = 0$/ { print "changes the file system: " $0; bad++; next }
    /socket\(/ && !/socket\(AF_UNIX/ && !/ = -1 / { print "opens a non-local socket: " $0; bad++; next }
    /bind\(/ && !/ = -1 / { print "listens: " $0; bad++; next }
    /connect\(/ {
        if (index($0, display) || (session != "" && index($0, session)) || index($0, "at-spi")) { allowed++; next }
        print "connects elsewhere: " $0; bad++
    }
    END { printf "%d allowed connections, %d findings\n", allowed, bad; exit bad > 0 }
' "$work/trace" >"$work/findings" && result=0 || result=1
cat "$work/findings"
check "no file written, no program run, no socket but the display's and the buses'" test "$result" -eq 0
finish
