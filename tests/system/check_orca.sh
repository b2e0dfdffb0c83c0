#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# What the Orca screen reader says to a blind user of the program, judged
# from Orca's own debug log (its "SPEECH OUTPUT:" lines). Runs under
# with_x11.sh, on a session bus and an accessibility bus of its own, with a
# private HOME whose speech goes through speech-dispatcher and espeak-ng to
# an ALSA file PCM, so that no sound card is needed.
#
# Keys as a blind user plays them: Tab from 作　成 into the order list (its
# name and the current item " 3" are spoken), Down through every order, Home
# and End, Space to choose 15, Tab back to 作　成 and Space (the square of 15
# is announced); then Creates of 3, of nothing (Ctrl+Space withdraws the
# choice) and of 15 again. No Create may flood Orca with events.
# usage: check_orca.sh PROGRAM
set -eu
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../harness/checks.sh"
. "$here/../../harness/desktop.sh"
with_accessibility_bus "$0" "$@"

work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    # unshare holds back SIGTERM while it waits; killed, it takes its whole
    # namespace with it (--kill-child), speech-dispatcher included.
    [ -n "${orca:-}" ] && kill ${alone:+-KILL} "$orca" 2>/dev/null || true
    [ -z "${alone:-}" ] && [ -n "${HOME:-}" ] && [ -d "$HOME" ] && pkill_speechd
    kill "$bus" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
# speech-dispatcher is started by Orca's client library and leaves its pid
# in the private runtime directory (as Orca's namespace numbers it, when it
# has one of its own).
pkill_speechd() {
    for pidfile in "$XDG_RUNTIME_DIR"/speech-dispatcher/pid/*.pid; do
        [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
    done
}
trap cleanup EXIT INT TERM

# A private home: Orca's settings, speech-dispatcher's configuration, and
# ALSA's default device writing the sound to a file.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME/orca" "$XDG_CACHE_HOME"
cat >"$HOME/.asoundrc" <<EOF
pcm.!default {
    type file
    slave.pcm "null"
    file "$work/speech.raw"
    format "raw"
}
EOF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LogDir "$work"
EOF
export GSETTINGS_BACKEND=memory
log="$work/orca.log"

# Orca starts only once per user: it looks for another orca process of the
# same user among the machine's processes. So the test's Orca runs in a
# process namespace of its own, where the caller's Orca, if any, is not seen
# (and where everything it starts, speech-dispatcher too, ends with it). As
# root that is a namespace like any other; as another user, it comes with a
# user namespace that maps the user to itself.
alone=""
for way in "unshare --pid --fork --kill-child --mount-proc" \
    "unshare --map-current-user --pid --fork --kill-child --mount-proc"; do
    if $way true >/dev/null 2>&1; then
        alone=$way
        break
    fi
done
if [ -z "$alone" ] && pgrep -u "$(id -u)" -x orca >/dev/null 2>&1; then
    fail "another Orca of this user runs, and this machine allows no process namespace to start one beside it (stop it, or run the test as another user)"
    finish
    exit 1
fi

# Orca writes its debug log through a buffer that a file only gets in large
# blocks; a terminal gets it line by line. script(1) gives it one and writes
# what it prints to the log as it comes.
$alone script -q -f -e -c "exec orca --debug-file=/dev/tty --user-prefs='$XDG_DATA_HOME/orca'" "$log" \
    >"$work/orca.out" 2>&1 </dev/null &
orca=$!

# Lines of speech in the log after line FROM.
speech_after() { # FROM
    tail -n "+$(($1 + 1))" "$log" | sed -n "s/^.*SPEECH OUTPUT: '\(.*\)'.*$/\1/p"
}
lines() { wc -l <"$log"; }
# Waits at most 10 s until something spoken after line FROM matches the
# extended regular expression.
spoken() { # FROM PATTERN
    speech_after "$1" | grep -Eq -- "$2"
}
wait_spoken() { # WHAT FROM PATTERN
    if wait_until 10 "$1" spoken "$2" "$3"; then
        echo "PASS: $1"
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
}
# Presses one key (xdotool's name) and waits until Orca has said something
# matching PATTERN about it; MARK is left at the log's length before the key.
press() { # KEY WHAT PATTERN
    mark=$(lines)
    xdotool key "$1"
    wait_spoken "$2" "$mark" "$3"
    echo "    Orca said:"
    # What was spoken for this key, once Orca has finished with it.
    settle
    speech_after "$mark" | sed 's/^/        /'
}
# Waits until Orca's log has not grown for half a second (at most 10 s):
# the events of the last key have all been handled.
settle() {
    tries=100
    size=$(wc -c <"$log")
    still=0
    while [ "$still" -lt 5 ] && [ "$tries" -gt 0 ]; do
        sleep 0.1
        now=$(wc -c <"$log")
        if [ "$now" = "$size" ]; then still=$((still + 1)); else still=0 size=$now; fi
        tries=$((tries - 1))
    done
}

if ! wait_until 30 "Orca starting" grep -q "SPEECH OUTPUT" "$log"; then
    cat "$work/orca.out"
    tail -n 40 "$log" 2>/dev/null || true
    failed=$((failed + 1))
    finish
fi
settle
echo "PASS: Orca started and speaks"
passed=$((passed + 1))

mark=$(lines)
"$program" >"$work/program.log" 2>&1 &
app=$!
window=$(wait_for_window '^Form1$') || true
check "the window opens" test -n "$window"
# Orca presents the window and its focus, the Create button.
wait_spoken "Orca presents the window with 作　成 focused" "$mark" "作　成"
settle

# Into the list: its name and the current item, " 3"; Space selects it.
press Tab "entering the list: the list's name" "魔方陣の次数"
wait_spoken "entering the list: the current item 3" "$mark" "(^|[^0-9])3([^0-9]|$)"
press space "Space selects 3" "(^|[^a-z])selected"
for n in 5 7 9 11 13 15; do
    press Down "Down reaches $n" "(^|[^0-9])$n([^0-9]|$)"
done
press Home "Home reaches 3" "(^|[^0-9])3([^0-9]|$)"
press End "End reaches 15" "(^|[^0-9])15([^0-9]|$)"
press Tab "Tab back: 作　成" "作　成"

# Create: the square that appeared, its order and its magic sum, said once.
announced() { # FROM N SUM
    speech_after "$1" | grep -E "(^|[^0-9])$2([^0-9]).*(^|[^0-9])$3([^0-9]|$)"
}
create() { # WHAT PATTERN
    mark=$(lines)
    xdotool key space
    wait_spoken "$1" "$mark" "$2"
    settle
    echo "    Orca said:"
    speech_after "$mark" | sed 's/^/        /'
}
create "Create of 15: announced with its order and sum" "(^|[^0-9])15([^0-9]).*1695"
check "Create of 15: announced once" test "$(speech_after "$mark" | grep -c 1695)" -eq 1

# The other ways a Create changes the grid: to 3, to nothing, back to 15.
xdotool key Tab
xdotool key Home
xdotool key shift+Tab
settle
create "Create of 3: announced with its order and sum" "(^|[^0-9])3([^0-9]).*(^|[^0-9])15([^0-9]|$)"
xdotool key Tab
xdotool key ctrl+space
xdotool key shift+Tab
settle
create "Create with nothing chosen: the cleared grid is announced" "消"
xdotool key Tab
xdotool key End
xdotool key shift+Tab
settle
create "Create of 15 after none: announced" "1695"
mark=$(lines)
xdotool key space
settle
check "Create of 15 after 15: nothing more is announced" sh -c "! tail -n +$((mark + 1)) '$log' | grep -q 1695"

check "Orca logs no flood of events" sh -c "! grep -q 'FLOOD' '$log'"
floods=$(grep -c 'FLOOD' "$log" || true)
echo "    Orca's flood warnings: $floods"
check "the program is still running" kill -0 "$app"
[ -n "${KEEP_ORCA_LOG:-}" ] && cp "$log" "$KEEP_ORCA_LOG"
finish
