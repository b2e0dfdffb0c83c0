# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# shellcheck shell=sh

# The Orca screen reader, started for a test and listened to through its own
# debug log (its "SPEECH OUTPUT:" lines), for scripts that play keys to a
# window as a blind user would (tests/system/check_orca.sh, the Qt window;
# tests/web/check_orca_page.sh, the web page in a browser). Source it after
# checks.sh and desktop.sh, in a script that has run with_accessibility_bus
# under with_x11.sh; it needs what MAHOUJIN_ORCA_TOOLS names
# (harness/testing.cmake), and a speech-dispatcher module.
#
# orca_home WORK MODULE  a private HOME in WORK whose speech goes through
#                        speech-dispatcher's MODULE to an ALSA file PCM
#                        (WORK/speech.raw), so that no sound card is needed
# orca_start             starts Orca and waits until it speaks; $log is its log
# orca_cleanup           ends Orca, the speech-dispatcher it started and the
#                        accessibility bus, and removes WORK
# orca_open_window PROGRAM WHAT  starts the Qt window PROGRAM (its pid in
#                        $app, its window in $window, its output in
#                        WORK/program.log) and waits until Orca presents it
#                        with 作　成 focused; $mark is the log's length before

orca_home() { # WORK MODULE
    orca_work=$1
    # Orca's settings, speech-dispatcher's configuration, and ALSA's default
    # device writing the sound to a file.
    export HOME="$orca_work/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
    mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME/orca" "$XDG_CACHE_HOME"
    cat >"$HOME/.asoundrc" <<EOF
pcm.!default {
    type file
    slave.pcm "null"
    file "$orca_work/speech.raw"
    format "raw"
}
EOF
    cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
AudioOutputMethod "alsa"
AddModule "$2" "sd_$2" "$2.conf"
DefaultModule $2
LogDir "$orca_work"
EOF
    export GSETTINGS_BACKEND=memory
    log="$orca_work/orca.log"
}

orca_cleanup() {
    # unshare holds back SIGTERM while it waits; killed, it takes its whole
    # namespace with it (--kill-child), speech-dispatcher included.
    [ -n "${orca:-}" ] && kill ${alone:+-KILL} "$orca" 2>/dev/null || true
    [ -z "${alone:-}" ] && [ -n "${HOME:-}" ] && [ -d "$HOME" ] && pkill_speechd
    kill "$bus" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -n "${orca_work:-}" ] && rm -rf "$orca_work"
}
# speech-dispatcher is started by Orca's client library and leaves its pid
# in the private runtime directory (as Orca's namespace numbers it, when it
# has one of its own).
pkill_speechd() {
    for pidfile in "$XDG_RUNTIME_DIR"/speech-dispatcher/pid/*.pid; do
        [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
    done
}

orca_start() {
    # Orca starts only once per user: it looks for another orca process of
    # the same user among the machine's processes. So the test's Orca runs in
    # a process namespace of its own, where the caller's Orca, if any, is not
    # seen (and where everything it starts, speech-dispatcher too, ends with
    # it). As root that is a namespace like any other; as another user, it
    # comes with a user namespace that maps the user to itself.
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
        finish || true
        exit 1
    fi

    # Orca writes its debug log through a buffer that a file only gets in
    # large blocks; a terminal gets it line by line. script(1) gives it one
    # and writes what it prints to the log as it comes.
    $alone script -q -f -e -c "exec orca --debug-file=/dev/tty --user-prefs='$XDG_DATA_HOME/orca'" "$log" \
        >"$orca_work/orca.out" 2>&1 </dev/null &
    orca=$!

    if ! wait_until 30 "Orca starting" grep -q "SPEECH OUTPUT" "$log"; then
        cat "$orca_work/orca.out"
        tail -n 40 "$log" 2>/dev/null || true
        failed=$((failed + 1))
        finish || true
        exit 1
    fi
    settle
    pass "Orca started and speaks"
}

orca_open_window() { # PROGRAM WHAT
    mark=$(lines)
    "$1" >"$orca_work/program.log" 2>&1 &
    app=$!
    window=$(wait_for_window '^Form1$') || true
    check "$2 opens" test -n "$window"
    wait_spoken "$2: Orca presents it with 作　成 focused" "$mark" "作　成"
    settle
}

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
        pass "$1"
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
# Waits until Orca's log has not grown for 0.3 s (at most 10 s): the events
# of the last key have all been handled. While Orca handles a key its log
# grows every 0.1 s or sooner, on a busy two-core machine too.
settle() {
    tries=200
    size=$(wc -c <"$log")
    still=0
    while [ "$still" -lt 6 ] && [ "$tries" -gt 0 ]; do
        sleep 0.05
        now=$(wc -c <"$log")
        if [ "$now" = "$size" ]; then still=$((still + 1)); else still=0 size=$now; fi
        tries=$((tries - 1))
    done
}
