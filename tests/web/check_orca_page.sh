#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# What the Orca screen reader says of the web page in a browser, against
# what it says of the Qt window on the same keys. One Orca
# (harness/orca.sh, on a private accessibility bus under with_x11.sh) hears
# the Qt window, then the page opened from disk in BROWSER (chromium or
# firefox) with a fresh profile, on the screen: a headless browser gives
# AT-SPI no tree.
#
# Keys as a blind user plays them: Tab into the list, Space, Down, Down,
# End, Tab to 作　成 and Space (15); Tab, Home, Shift+Tab and Enter (3);
# Tab, Ctrl+Space (nothing chosen), Shift+Tab and Space (the grid cleared);
# Space once more, which changes nothing. Each key waits (at most 10 s)
# for what it must make Orca say, by meaning: the list's name and
# the order it says is chosen, the item chosen, the button's name, each
# Create's order and magic sum, or that the grid was cleared, said once;
# no other key announces anything.
#
# Of what Orca says, the form's own texts are kept: its phrases in Japanese,
# and the list's items (numbers said on their own); the words Orca and the
# browser add in English ("frame", "push button", "Focus mode") are left
# aside. For every key, Orca says the same texts of the form's of the page
# as of the Qt window.
# usage: check_orca_page.sh BROWSER PAGE PROGRAM
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../harness/checks.sh"
. "$here/../../harness/desktop.sh"
. "$here/../../harness/orca.sh"
with_accessibility_bus "$0" "$@"
browser=$1 page=$2 program=$3
case $browser in
chromium | firefox) ;;
*)
    echo "usage: check_orca_page.sh chromium|firefox PAGE PROGRAM" >&2
    exit 2
    ;;
esac
# The form's texts are told from the rest by their characters (grep -P).
export LC_ALL=C.UTF-8

work=$(mktemp -d)
cleanup() {
    if [ -n "${app:-}" ]; then
        kill "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
    fi
    # A browser's helper processes may write its profile a moment after it
    # has ended.
    if [ -n "${profile:-}" ]; then
        wait_until 10 "removing the browser's profile" rm -rf "$profile" || true
    fi
    orca_cleanup
}
trap cleanup EXIT INT TERM
orca_home "$work" espeak-ng
orca_start

# The page from disk in the browser, with a profile of its own that opens
# nothing else and offers nothing (no first-run pages, no offer to translate
# a Japanese page in an English browser), its accessibility on as a screen
# reader turns it on. $app is the browser's process.
open_page() {
    profile="$work/profile"
    mkdir -p "$profile"
    case $browser in
    chromium)
        # Chromium's own setting translate.enabled (the TranslateEnabled policy's).
        mkdir -p "$profile/Default"
        echo '{"translate": {"enabled": false}}' >"$profile/Default/Preferences"
        set -- --user-data-dir="$profile" --no-first-run --no-default-browser-check --password-store=basic \
            --disable-gpu --force-renderer-accessibility
        # Chromium's sandbox refuses to run as root.
        [ "$(id -u)" -ne 0 ] || set -- "$@" --no-sandbox
        chromium "$@" "file://$page" >"$work/browser.log" 2>&1 &
        ;;
    firefox)
        cat >"$profile/user.js" <<EOF
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.newtab.preload", false);
EOF
        GNOME_ACCESSIBILITY=1 firefox-esr --no-remote --profile "$profile" "file://$page" >"$work/browser.log" 2>&1 &
        ;;
    esac
    app=$!
}

# What Orca said after line FROM, a line an utterance, without the voice
# it logs after the text, from its first quote on (its numbers are not
# spoken).
said() { # FROM
    speech_after "$1" | sed "s/'.*//"
}
# The form's texts among what Orca said after line FROM, one a line: each
# run of Japanese (with the digits, blanks, × and ・ inside it), and each
# line that is a number alone (an item: " 3." gives "3").
japanese='\p{Han}\p{Hiragana}\p{Katakana}\x{3000}-\x{303F}\x{30FB}\x{FF00}-\x{FFEF}'
form_texts() { # FROM
    said "$1" |
        grep -oP "^ *[0-9]+\\.? *\$|[${japanese}×0-9 ]*[\\p{Han}\\p{Hiragana}\\p{Katakana}][${japanese}×0-9 ]*" |
        sed 's/^ *//; s/[ .]*$//' || true
}
# The orders of the Creates that texts on standard input announce, one a
# line: a text with an order N and then its magic sum N(N² + 1)/2 among its
# numbers, or 0 for one that says the grid was cleared (消).
announced() {
    awk '{ if (index($0, "消")) { print 0; next }
           k = split($0, parts, /[^0-9]+/); m = 0
           for (i = 1; i <= k; i++) if (parts[i] != "") numbers[++m] = parts[i] + 0
           for (i = 1; i < m; i++) for (j = i + 1; j <= m; j++)
               if (numbers[j] == numbers[i] * (numbers[i] * numbers[i] + 1) / 2) { print numbers[i]; next } }'
}

# Patterns (extended regular expressions over what Orca said): the item N;
# the list's name, saying that N is chosen; a Create of N announced, with
# its magic sum.
item() { echo "(^|[^0-9])$1([^0-9]|\$)"; }
named() { echo "魔方陣の次数[^0-9]*$1[^0-9]"; }
made() { echo "(^|[^0-9])$1([^0-9]).*(^|[^0-9])$(($1 * ($1 * $1 + 1) / 2))([^0-9]|\$)"; }
# Whether Orca said something matching each PATTERN after line FROM.
said_all() { # FROM PATTERN...
    from=$1
    shift
    for pattern; do said "$from" | grep -Eq -- "$pattern" || return 1; done
}

# One key on the front end in $front (qt or page), as the list in play()
# gives it: KEY (xdotool's name), WHAT it does, the order of the Create it
# makes (0: nothing chosen; -: no Create), and the patterns of what Orca
# must say, all of them. What Orca said is kept in $work/$front/N.
step() { # KEY WHAT CREATE PATTERN...
    n=$((n + 1))
    keys=$1 doing=$2 create=$3
    shift 3
    mark=$(lines)
    xdotool key "$keys"
    if [ "$#" -gt 0 ]; then
        if wait_until 10 "$title: $doing" said_all "$mark" "$@"; then
            pass "$title: $doing"
        else
            failed=$((failed + 1))
        fi
    fi
    # What was spoken for this key, once Orca has finished with it.
    settle
    said "$mark" >"$work/$front/$n.speech"
    form_texts "$mark" >"$work/$front/$n.texts"
    announced <"$work/$front/$n.texts" >"$work/$front/$n.made"
    echo "$create $doing" >"$work/steps/$n"
    echo "    Orca said:"
    sed 's/^/        /' "$work/$front/$n.speech"
    echo "    of the form's texts: $(tr '\n' '|' <"$work/$front/$n.texts")"
    if [ "$create" != - ]; then
        if [ "$(cat "$work/$front/$n.made")" = "$create" ]; then
            pass "$title: $doing: announced once"
        else
            fail "$title: $doing: announced otherwise than once (the orders announced: $(tr '\n' ' ' <"$work/$front/$n.made"))"
        fi
    elif [ -s "$work/$front/$n.made" ]; then
        fail "$title: $doing: a key that makes no Create announces one"
    fi
}

# The keys, from 作　成 focused with nothing chosen.
play() {
    n=0
    step Tab "entering the list: its name says that nothing is chosen" - "魔方陣の次数.*選んでいません"
    step space "Space chooses 3" - "$(item 3)"
    step Down "Down chooses 5" - "$(item 5)"
    step Down "Down chooses 7" - "$(item 7)"
    step End "End chooses 15" - "$(item 15)"
    step Tab "Tab back to the button: its name" - "作　成"
    step space "Space on the button: Create of 15, with its order and sum" 15 "$(made 15)"
    step Tab "entering the list: its name says that 15 is chosen, and the item 15" - "$(named 15)" "$(item 15)"
    step Home "Home chooses 3" - "$(item 3)"
    step shift+Tab "Shift+Tab back to the button: its name" - "作　成"
    step Return "Enter on the button: Create of 3, with its order and sum" 3 "$(made 3)"
    step Tab "entering the list: its name says that 3 is chosen, and the item 3" - "$(named 3)" "$(item 3)"
    step ctrl+space "Ctrl+Space withdraws the choice: the list's name says so" - "魔方陣の次数.*選んでいません"
    step shift+Tab "Shift+Tab back to the button: its name" - "作　成"
    step space "Space on the button with nothing chosen: the grid cleared" 0 "消"
    step space "Space on the button once more: nothing changes, nothing is announced" -
}

mkdir -p "$work/qt" "$work/page" "$work/steps"

front=qt title="the Qt window"
orca_open_window "$program" "$title"
echo "    Orca said:"
said "$mark" | sed 's/^/        /'
play
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
app=""

front=page title="the page in $browser"
mark=$(lines)
open_page
window=$(wait_for_window '^Form1( |$)') || true
check "$title opens" test -n "$window"
[ -n "$window" ] || sed 's/^/    /' "$work/browser.log"
# The title is the page's markup's; the keys are the page's once its script
# has focused 作　成.
if /usr/bin/python3 "$here/focus.py" Form1 "作　成" 30 >"$work/focus.txt" 2>&1; then
    pass "$title: its script takes the window over: 作　成 is focused (AT-SPI)"
else
    fail "$title: its script takes the window over: 作　成 is focused (AT-SPI): $(cat "$work/focus.txt")"
fi
# Orca presents a page that has loaded by its title, or by its focus,
# 作　成, by its name or what it does (Orca 43 says the title, Orca 48 with
# Firefox the focus alone, and on a busy machine at times only the button's
# description).
wait_spoken "$title: Orca presents it, by its title Form1 or its focus 作　成" "$mark" \
    "Form1|作　成|選んだ次数の魔方陣を作ります"
settle
echo "    Orca said:"
said "$mark" | sed 's/^/        /'
play

# Each key's texts on the Qt window, against the page's.
steps=$n
n=0
while [ "$n" -lt "$steps" ]; do
    n=$((n + 1))
    read -r create doing <"$work/steps/$n"
    sort -u "$work/qt/$n.texts" >"$work/qt/$n.compared"
    sort -u "$work/page/$n.texts" >"$work/page/$n.compared"
    missing=$(comm -23 "$work/qt/$n.compared" "$work/page/$n.compared" | tr '\n' '|')
    extra=$(comm -13 "$work/qt/$n.compared" "$work/page/$n.compared" | tr '\n' '|')
    if [ -z "$missing$extra" ]; then
        pass "the page in $browser says what the Qt window says: $doing"
    else
        fail "the page in $browser does not say what the Qt window says: $doing (missing: ${missing%|}; more: ${extra%|})"
    fi
done

check "Orca logs no flood of events" sh -c "! grep -q 'FLOOD' '$log'"
check "the browser is still running" kill -0 "$app"
[ -n "${KEEP_ORCA_LOG:-}" ] && cp "$log" "$KEEP_ORCA_LOG"
finish
