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
# name, which says that nothing is chosen, and no item: the list has none
# current until one is chosen), Space to choose 3, Down through every order,
# Home and End (15 chosen), Tab back to 作　成 and Space (the square of 15
# is announced); then Creates of 3, 5, nothing (Ctrl+Space withdraws the
# choice), 15 and 7. After each Create, Orca's flat review reads the grid
# row by row, from what Orca keeps of the cells, against the square. No
# Create may flood Orca with events.
#
# With --japanese, speech goes through Open JTalk's speech-dispatcher module
# instead, and the test ends after the first Create: that announcement must
# reach the module as the Japanese text Orca spoke (the module's own debug
# log), and the module must make a track of speech from it.
# usage: check_orca.sh [--japanese] PROGRAM
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../harness/checks.sh"
. "$here/../../harness/desktop.sh"
. "$here/../../harness/orca.sh"
with_accessibility_bus "$0" "$@"
japanese=""
if [ "${1:-}" = --japanese ]; then
    japanese=1
    shift
fi
program=$1

work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    orca_cleanup
}
trap cleanup EXIT INT TERM

if [ -n "$japanese" ]; then
    orca_home "$work" openjtalk
    # Its debug log says what text it was given and what it made of it.
    mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules"
    echo "Debug 1" >"$XDG_CONFIG_HOME/speech-dispatcher/modules/openjtalk.conf"
else
    orca_home "$work" espeak-ng
fi

orca_start

orca_open_window "$program" "the window"

# Into the list: its name, which says that nothing is chosen, and no item
# (an item is said as its number alone); Space chooses 3.
press Tab "entering the list: the list's name" "魔方陣の次数"
wait_spoken "entering the list: nothing is chosen" "$mark" "選んでいません"
if spoken "$mark" "^ *[0-9]+\.? *$"; then
    fail "entering the list with nothing chosen: an item is said as if it were current"
else
    pass "entering the list with nothing chosen: no item is said"
fi
press space "Space chooses 3" "(^|[^0-9])3([^0-9]|$)"
for n in 5 7 9 11 13 15; do
    press Down "Down reaches $n" "(^|[^0-9])$n([^0-9]|$)"
done
press Home "Home reaches 3" "(^|[^0-9])3([^0-9]|$)"
press End "End reaches 15" "(^|[^0-9])15([^0-9]|$)"
press Tab "Tab back: 作　成" "作　成"

# What Orca's flat review reads of the window, a line a key, from the line of
# the focus (作　成, beside the grid's first row) down: KP_Up (8 on the keypad,
# Num Lock off, in Orca's desktop layout) reads the line, KP_Page_Up (9) the
# next one; KP_Subtract leaves flat review. Each line read goes into $work/review as one line; reading stops
# once N rows of the grid are in, or after N + 8 lines (the list's seven
# items and its unit stand on lines of their own between the rows).
review() { # N
    : >"$work/review"
    key=KP_Up
    count=0
    while [ "$count" -lt $(($1 + 8)) ] && { [ "$1" -eq 0 ] || [ "$(grid_rows "$1" | wc -l)" -lt "$1" ]; }; do
        mark=$(lines)
        xdotool key "$key"
        settle
        echo "$(speech_after "$mark" | tr '\n' ' ')" >>"$work/review"
        key=KP_Page_Up
        count=$((count + 1))
    done
    # Orca keeps the lines it read until flat review is left (KP_Subtract):
    # the next review reads the window anew.
    xdotool key KP_Subtract
    settle
}
# The grid's rows in what flat review read: of each line that holds at least
# N numbers, the first N (the cells stand left of everything else on it; the
# voice settings Orca logs after the text, from its first quote on, are not
# spoken).
grid_rows() { # N
    awk -v n="$1" '{
        sub(/\047.*/, "")
        k = split($0, parts, /[^0-9]+/)
        row = ""; found = 0
        for (i = 1; i <= k; i++)
            if (parts[i] != "" && found < n) { row = row (found ? " " : "") parts[i]; found++ }
        if (n > 0 && found == n) print row
    }' "$work/review"
}
# Lines of flat review that read two numbers or more: none without a grid.
numbered_lines() {
    awk '{ sub(/\047.*/, ""); k = split($0, parts, /[^0-9]+/); m = 0
           for (i = 1; i <= k; i++) if (parts[i] != "") m++
           if (m >= 2) c++ } END { print c + 0 }' "$work/review"
}
# The Siamese square of order N, row by row, by its closed form (as in
# tests/support/siamese.h, written independently of the program).
square_rows() { # N
    awk -v n="$1" 'BEGIN { for (y = 1; y <= n; y++) { row = ""
        for (x = 1; x <= n; x++) row = row (x > 1 ? " " : "") (n * ((x + y - 1 + int(n / 2)) % n) + ((2 * x + y - 2) % n) + 1)
        print row } }'
}

# Chooses ORDER (0: withdraws the choice) in the list and goes back to
# 作　成, as a blind user would: Tab, Home and Down to the item, Shift+Tab.
choose() { # ORDER
    xdotool key Tab
    if [ "$1" -eq 0 ]; then
        xdotool key ctrl+space
    else
        xdotool key Home
        i=3
        while [ "$i" -lt "$1" ]; do
            xdotool key Down
            i=$((i + 2))
        done
    fi
    xdotool key shift+Tab
    settle
}

# Create: the square that appeared with its order and its magic sum, or
# that the grid was cleared, said once; then flat review reads the grid
# row by row as the square of the order, or no grid at all.
create() { # ORDER
    n=$1
    mark=$(lines)
    xdotool key space
    if [ "$n" -eq 0 ]; then
        label="Create with nothing chosen"
        wait_spoken "$label: the cleared grid is announced" "$mark" "消"
    else
        label="Create of $n"
        wait_spoken "$label: announced with its order and sum" "$mark" \
            "(^|[^0-9])$n([^0-9]).*(^|[^0-9])$((n * (n * n + 1) / 2))([^0-9]|$)"
    fi
    settle
    echo "    Orca said:"
    speech_after "$mark" | sed 's/^/        /'
    check "$label: announced once" test "$(speech_after "$mark" | grep -c "魔方陣")" -eq 1
    review "$n"
    echo "    flat review read:"
    sed 's/^/        /' "$work/review"
    if [ "$n" -eq 0 ]; then
        check "$label: flat review reads no grid" test "$(numbered_lines)" -eq 0
    else
        grid_rows "$n" >"$work/read"
        square_rows "$n" >"$work/square"
        if cmp -s "$work/read" "$work/square"; then
            pass "$label: flat review reads the $n rows of the square"
        else
            fail "$label: flat review reads the grid otherwise than the square of $n (first the square, then what was read):"
            diff "$work/square" "$work/read" | sed 's/^/        /' || true
        fi
    fi
}

# What the Open JTalk module was given to speak (its debug log's "speaking"
# lines, SSML and all), each followed by the length of the track it made of
# it ("num_samples: N"; none when it made nothing), one line each.
openjtalk_spoke() {
    sed -n "s/^.*speaking '\(.*\)'\$/TEXT \1/p; s/^.*num_samples: \([0-9]*\).*\$/SAMPLES \1/p" \
        "$XDG_RUNTIME_DIR/speech-dispatcher/log/openjtalk.log" 2>/dev/null
}
# Whether the module was given the announcement of Create 15, tags left
# aside: its kanji, the order and the sum (1695) as numbers of their own,
# and made speech of it.
openjtalk_spoke_announcement() {
    openjtalk_spoke | awk '
        /^TEXT / { text = substr($0, 6); gsub(/<[^>]*>/, " ", text)
                   given = index(text, "魔方陣") > 0 && text ~ /(^|[^0-9])15([^0-9]|$)/ &&
                           text ~ /(^|[^0-9])1695([^0-9]|$)/; next }
        /^SAMPLES / && given && $2 > 0 { found = 1 }
        END { exit !found }'
}

# The list's current item is 15 and 作　成 has the focus. Every way a Create
# changes the grid, in an order that brings cells back with other numbers
# and places than they had when last shown: 15, 3, 5, nothing, 15, 7.
create 15
if [ -n "$japanese" ]; then
    if wait_until 10 "the announcement reaching Open JTalk" openjtalk_spoke_announcement; then
        pass "Create of 15: Open JTalk is given the announcement in Japanese and speaks it"
    else
        fail "Create of 15: Open JTalk was not given the announcement, or made no speech of it"
    fi
    echo "    Open JTalk was given, and made tracks of (samples):"
    openjtalk_spoke | sed 's/^/        /'
    check "the Japanese speech reached the sound file" test -s "$work/speech.raw"
else
    for n in 3 5 0 15 7; do
        choose "$n"
        create "$n"
    done
    mark=$(lines)
    xdotool key space
    settle
    check "Create of 7 after 7: nothing more is announced" sh -c "! tail -n +$((mark + 1)) '$log' | grep -q '魔方陣'"
fi

check "Orca logs no flood of events" sh -c "! grep -q 'FLOOD' '$log'"
floods=$(grep -c 'FLOOD' "$log" || true)
echo "    Orca's flood warnings: $floods"
check "the program is still running" kill -0 "$app"
[ -n "${KEEP_ORCA_LOG:-}" ] && cp "$log" "$KEEP_ORCA_LOG"
finish
