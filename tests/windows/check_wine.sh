#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The Windows program under Wine, on with_x11.sh's Xvfb with openbox: the
# build of check_build.sh in DIR (the fixture windows_program), run in a
# private WINEPREFIX made for this run, at 96 dpi and at 120 dpi (Wine's
# LogPixels). The test driver of that build (wine_driver.cpp) reads back
# what Windows knows of the window and its children; the clicks are real,
# from xdotool; the background and the font drawn are read from the X
# server's pixels.
# usage: check_wine.sh SOURCE_DIR DIR
set -eu
root=$1 fixture=$2
. "$root/harness/checks.sh"
. "$root/harness/wine.sh"

work=$(mktemp -d)
app=""
reference=""
wine_session "$work"
cleanup() {
    [ -z "$reference" ] || kill "$reference" 2>/dev/null || true
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    wine_end
    WINEPREFIX="$work/bare" wine_end
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# --- The prefix: one for this run, and one with no Japanese font --------------

(
    started=$(date +%s%N)
    wine_boot
    echo "$((($(date +%s%N) - started) / 1000000))" >"$work/wineboot.ms"
) &
booting=$!

# A machine with no Japanese font: fontconfig's own configuration, less every
# font folder that holds one. Wine reads each folder's font cache, not
# fontconfig's filtered list, so a rule that rejects fonts does not reach
# it; and a prefix keeps the fonts it was made with, so this one has a
# prefix of its own, made with this configuration beside the other.
bare_fonts="$work/no-japanese-fonts.conf"
japanese_dirs=$(fc-list :lang=ja file | sed 's/: *$//; s|/[^/]*$||' | sort -u)
{
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
    echo '<fontconfig>'
    echo "  <cachedir>$work/fontconfig</cachedir>"
    fc-list : file | sed 's/: *$//; s|/[^/]*$||' | sort -u | while read -r dir; do
        keep=1
        for japanese in $japanese_dirs; do
            case "$japanese/" in "$dir"/*) keep="" ;; esac
        done
        [ -z "$keep" ] || echo "  <dir>$dir</dir>"
    done
    # The aliases (sans-serif and the like), which name no folder.
    echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
    echo '</fontconfig>'
} >"$bare_fonts"
(
    export WINEPREFIX="$work/bare" FONTCONFIG_FILE="$bare_fonts"
    wine_boot
) &
booting_bare=$!

# --- The program and its test programs (check_build.sh) ----------------------

exe="$fixture/mahoujin.exe"
tests="$fixture/build/tests/windows"
check "the fixture windows_program holds mahoujin.exe and the driver" \
    test -s "$exe" -a -s "$tests/wine_driver.exe" -a -s "$tests/mahoujin_failing_create.exe"
if [ ! -s "$exe" ] || [ ! -s "$tests/wine_driver.exe" ] || [ ! -s "$tests/mahoujin_failing_create.exe" ]; then
    finish
    exit 1
fi
driver() { wine "$tests/wine_driver.exe" "$@"; }

wait "$booting" || true
check "a private Wine prefix is made for this run" test -s "$work/wineboot.ms" -a -d "$WINEPREFIX/drive_c"
echo "making it took $(cat "$work/wineboot.ms" 2>/dev/null) ms"

# --- A window that cannot be made ---------------------------------------------

# The test build in which Windows refuses pelk's first control
# (wine_failing_create.cpp), so that WM_CREATE fails: one line says so, the
# program ends with a failure status, and Wine's heap finds no block freed
# twice or invalid (any complaint of its heap channel).
status=0
WINEDEBUG=-all,err+heap,warn+heap timeout 60 wine "$tests/mahoujin_failing_create.exe" \
    >"$work/failing.out" 2>"$work/failing.err" || status=$?
cat "$work/failing.out" "$work/failing.err"
check "a window that cannot be made ends the program with a failure status, in time (got $status)" \
    test "$status" -ne 0 -a "$status" -ne 124
said=$(cat "$work/failing.out" "$work/failing.err" | grep -c '^mahoujin: ' || true)
check "and one line says the window could not be made ($said lines)" \
    sh -c "[ '$said' -eq 1 ] && cat '$work/failing.out' '$work/failing.err' | grep '^mahoujin: ' | grep -qi 'window'"
check "and Wine's heap reports no error" sh -c "! grep -q ':\(err\|warn\):heap:' '$work/failing.err'"

# Runs the driver and counts its PASS and FAIL lines into this check's totals.
tally() {
    out=$1
    shift
    driver "$@" >"$out" 2>&1 || true
    cat "$out"
    passed=$((passed + $(grep -c '^PASS' "$out" || true)))
    failed=$((failed + $(grep -c '^FAIL' "$out" || true)))
    grep -q '^PASS\|^FAIL' "$out" || { echo "FAIL: the driver ran ($*)"; failed=$((failed + 1)); }
}

point() { sed -n "s/^POINT $1 //p" "$work/start.txt"; }

click() {
    # shellcheck disable=SC2046
    xdotool mousemove --sync $(point "$1") click 1
}

# pixel IMAGE X Y: the colour there, as "r,g,b".
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n 's/.*srgb(\([0-9,]*\)).*/\1/p;s/.*rgb(\([0-9,]*\)).*/\1/p' | head -n 1
}

# inks SHOT: the designed colours, as drawn: some pixels of each text in its
# own colour (none where a face draws nothing readable).
inks() {
    shot=$1
    for colour in "list #FF00FF List1's items" "Label3 #C000C0 the title" "Label2 #0000FF the unit word" \
        "Label14 #008080 the credit line" "cell1 #C0C0FF cell 1's background"; do
        # shellcheck disable=SC2086
        set -- $colour
        name=$1 hex=$2
        shift 2
        # shellcheck disable=SC2046
        set -- "$*" $(sed -n "s/^RECT $name //p" "$work/start.txt")
        count=$(convert "$shot" -crop "${4}x${5}+${2}+${3}" +repage txt:- 2>/dev/null | grep -ci "$hex" || true)
        check "$1, drawn in $hex ($count pixels)" test "${count:-0}" -gt 0
    done
}

# ink IMAGE LEFT TOP WIDTH HEIGHT BACKGROUND INK [FRAME]: a caption's ink in
# that part of IMAGE, as "WIDTH HEIGHT AMOUNT LEFT TOP": the box around every
# pixel at least a quarter of the way from the background colour to the
# ink's (hex RRGGBB; on the channel where the two differ most), every
# pixel's share of ink added up, in hundredths of a fully inked pixel, and
# where the box stands in that part. With FRAME, the part's outermost pixels
# are a frame of that colour, which ink may cover.
ink() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- 2>/dev/null |
        awk -v bg="$6" -v fg="$7" -v frame="${8:-}" -v width="$4" -v height="$5" '
        function value(h, i) {
            return (index("0123456789ABCDEF", substr(h, 2 * i + 1, 1)) - 1) * 16 \
                + index("0123456789ABCDEF", substr(h, 2 * i + 2, 1)) - 1
        }
        # The channel on which the colour under the ink and the ink differ most.
        function under(h, k) {
            span[k] = 0
            for (i = 0; i < 3; i++) {
                d = value(fg, i) - value(h, i)
                if (d * d > span[k] * span[k]) { span[k] = d; channel[k] = i }
            }
            from[k] = value(h, channel[k])
        }
        BEGIN {
            bg = toupper(bg); fg = toupper(fg); frame = toupper(frame)
            under(bg, 0)
            if (frame != "") under(frame, 1)
            left = top = 1e9; right = bottom = -1; amount = 0
        }
        /^[0-9]/ && match($0, /#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]/) {
            split($1, at, "[,:]")
            x = at[1] + 0; y = at[2] + 0
            k = (frame != "" && (x == 0 || y == 0 || x == width - 1 || y == height - 1)) ? 1 : 0
            if (span[k] == 0) next
            share = (value(toupper(substr($0, RSTART + 1, 6)), channel[k]) - from[k]) / span[k]
            if (share <= 0) next
            if (share > 1) share = 1
            amount += share
            if (share >= 0.25) {
                if (x < left) left = x; if (x > right) right = x
                if (y < top) top = y; if (y > bottom) bottom = y
            }
        }
        END {
            if (right < 0) print "0 0 0 0 0"
            else printf "%d %d %d %d %d\n", right - left + 1, bottom - top + 1, amount * 100 + 0.5, left, top
        }'
}

# whole NAME SHOT INSET FRAME LEFT TOP WIDTH HEIGHT: the caption of the
# control NAME, in SHOT inside that rectangle less INSET pixels on each side
# (its frame), is drawn whole: its ink has the size and amount of the same
# text drawn unclipped by the driver (inkref, in $work/inkref.png; the
# program's font handle is not another process's to read, and a caption cut
# at its control's edge loses columns of ink); a bold one has clearly more
# ink than its regular twin (Wine's bold is synthesized: 1.3 to 1.8 times as
# much). FRAME is the colour of a frame of 1 pixel around the rectangle,
# which the ink may cover, or "-".
whole() {
    name=$1 shot=$2 inset=$3 frame=$4
    [ "$frame" = - ] && frame=""
    shift 4
    # shellcheck disable=SC2046
    set -- $(echo "$*" | tr -d '\r')
    if [ "$#" -ne 4 ]; then
        fail "$name's rectangle is known"
        return
    fi
    line=$(grep "^INKREF $name " "$work/inkref.txt" | tr -d '\r')
    text=${line#*\"}
    text=${text%\"}
    # shellcheck disable=SC2086
    set -- "$@" ${line%% \"*}
    bg=${11} fg=${12}
    # Under the program's ink, the colour most of the part shows: the
    # designed one, or for the button the face its theme gives it.
    under=$(convert "$shot" -crop "$(($3 - 2 * inset))x$(($4 - 2 * inset))+$(($1 + inset))+$(($2 + inset))" +repage \
        -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | sort | uniq -c | sort -rn | awk 'NR == 1 { print substr($2, 2) }')
    program=$(ink "$shot" $(($1 + inset)) $(($2 + inset)) $(($3 - 2 * inset)) $(($4 - 2 * inset)) "${under:-$bg}" "$fg" $frame)
    unclipped=$(ink "$work/inkref.png" "$7" "$8" "$9" "${10}" "$bg" "$fg")
    inner=$(($3 - 2 * inset)) innerHeight=$(($4 - 2 * inset))
    # shellcheck disable=SC2086
    set -- $program $unclipped
    check "$name's caption \"$text\" is drawn whole: ink $1 x $2 px, amount $3; unclipped $6 x $7, $8" \
        test "$1" -eq "$6" -a "$2" -eq "$7" -a $(($3 > $8 ? $3 - $8 : $8 - $3)) -le $(($8 / 20)) -a "$8" -gt 0
    bold=$3
    # A cell's number stands centred, at the top.
    case $name in cell*)
        off=$((2 * $4 + $1 - inner)) below=$((innerHeight - $5 - $2))
        check "and centred at the top: $4 px from the left, $((inner - $4 - $1)) from the right, $5 from the top, $below from the bottom" \
            test "$off" -ge -2 -a "$off" -le 2 -a "$5" -lt "$below"
        ;;
    esac
    line=$(grep "^INKREF $name-regular " "$work/inkref.txt" | tr -d '\r')
    [ -n "$line" ] || return 0
    # shellcheck disable=SC2086
    set -- ${line%% \"*}
    # shellcheck disable=SC2046
    set -- $(ink "$work/inkref.png" "$3" "$4" "$5" "$6" "$bg" "$fg")
    check "and in bold: $bold of ink against $3 in regular (at least 1.2 times)" \
        test "$((bold * 10))" -ge "$(($3 * 12))" -a "$3" -gt 0
}

# --- A run of the program at one DPI ------------------------------------------

# Starts the program; $app is its process.
launch() {
    wine "$exe" >"$work/app.log" 2>&1 &
    app=$!
}

run_at() {
    dpi=$1
    echo "== at $dpi dpi"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    # As on Windows, where a new DPI takes effect at the next sign-in: the
    # session ends (the server of this prefix exits once its last program
    # has) and the next one starts with it. Wine 10 gives the monitor the
    # DPI its desktop started with, and a per-monitor aware window the
    # monitor's; Wine 8 reads the setting in each new program.
    wineserver -w
    launch
    tally "$work/start.txt" start "$dpi"
    # The icon, as the window manager is given it.
    xid=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1 || true)
    icons=$(xprop -id "${xid:-0}" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
    small=$((16 * dpi / 96)) big=$((32 * dpi / 96))
    check "the window shows its icon, $small and $big pixels at $dpi dpi ($icons)" \
        sh -c "echo '$icons' | grep -q '($small x $small)' && echo '$icons' | grep -q '($big x $big)'"

    # The background, from the X server's own pixels.
    import -window root "$work/shot-$dpi.png"
    # shellcheck disable=SC2046
    colour=$(pixel "$work/shot-$dpi.png" $(point background))
    check "the window's background is (192, 255, 255) (read $colour)" test "$colour" = "192,255,255"

    # The font drawn: the button's caption, pixel for pixel, is what a button
    # of the same size draws in IPAPGothic; a caption drawn in boxes or in
    # another face differs. The reference stands over an empty part of the window.
    inks "$work/shot-$dpi.png"
    # Cell 1, empty: its background inside a frame of one pixel.
    # shellcheck disable=SC2046
    set -- $(sed -n 's/^RECT cell1 //p' "$work/start.txt" | tr -d '\r')
    inside=$((($3 - 2) * ($4 - 2)))
    all=$(convert "$work/shot-$dpi.png" -crop "${3}x${4}+${1}+${2}" +repage txt:- | grep -ci '#C0C0FF' || true)
    within=$(convert "$work/shot-$dpi.png" -crop "$(($3 - 2))x$(($4 - 2))+$(($1 + 1))+$(($2 + 1))" +repage txt:- |
        grep -ci '#C0C0FF' || true)
    check "cell 1 is its background inside a frame of 1 pixel ($all and $within pixels of #C0C0FF, $inside inside)" \
        test "$all" -eq "$inside" -a "$within" -eq "$inside"

    # shellcheck disable=SC2046
    set -- $(sed -n 's/^RECT button //p' "$work/start.txt")
    bx=$1 by=$2 bw=$3 bh=$4
    rx=$(point background | cut -d ' ' -f 1)
    ry=$((by + 4 * bh))
    wine "$tests/wine_driver.exe" reference "$rx" "$ry" "$dpi" >"$work/reference.txt" 2>&1 &
    reference=$!
    check "a reference button shows next to the window" wait_until 30 "the reference button to show" \
        grep -q READY "$work/reference.txt"
    grep -v READY "$work/reference.txt" || true
    passed=$((passed + $(grep -c '^PASS' "$work/reference.txt" || true)))
    failed=$((failed + $(grep -c '^FAIL' "$work/reference.txt" || true)))
    # The caption inside the frame and the focus rectangle.
    inset=$((bh / 6))
    geometry="$((bw - 2 * inset))x$((bh - 2 * inset))"
    differs() {
        import -window root "$work/font.png"
        convert "$work/font.png" -crop "$geometry+$((bx + inset))+$((by + inset))" +repage "$work/program.png"
        convert "$work/font.png" -crop "$geometry+$((rx + inset))+$((ry + inset))" +repage "$work/reference.png"
        compare -metric AE "$work/program.png" "$work/reference.png" null: 2>&1 || true
    }
    # Ink: some pixel of the caption darker than half way to white (in a
    # form ImageMagick 6 and 7 both read: the darkest grey after a threshold).
    inked() {
        convert "$work/program.png" -colorspace Gray -threshold 50% -format '%[fx:minima==0]' info:
    }
    agree() { [ "$(differs)" = 0 ]; }
    # The reference paints on its own time: wait until the two agree, or time runs out.
    wait_until 10 "the two captions to agree" agree >/dev/null || true
    check "the caption 作　成 is drawn with ink in a Japanese face: the same pixels as IPAPGothic's ($(differs) differ)" \
        test "$(differs)" = 0 -a "$(inked)" = 1
    kill "$reference" 2>/dev/null || true
    wait "$reference" 2>/dev/null || true
    reference=""

    # The captions drawn whole and bold (nothing is chosen, so no row is
    # highlighted); the cells after a Create of 15.
    captions "$dpi" "$work/shot-$dpi.png" "$work/start.txt"
}

# captions DPI SHOT RECTS [numbered]: each caption whose place RECTS gives (the driver's
# RECT lines) drawn whole in SHOT, against the driver's references for DPI
# (inkref), which stand right of every control: the list's rows, the credit
# line, the button and, when the square of 15 is numbered, the top row's
# cells of three digits (a cell's ink may cover its frame).
captions() {
    wine "$tests/wine_driver.exe" inkref 960 40 "$1" >"$work/inkref.txt" 2>&1 &
    reference=$!
    check "the reference captions show next to the window" wait_until 30 "the reference captions to show" \
        grep -q READY "$work/inkref.txt"
    grep '^PASS\|^FAIL\|^EXTENT' "$work/inkref.txt" || true
    passed=$((passed + $(grep -c '^PASS' "$work/inkref.txt" || true)))
    failed=$((failed + $(grep -c '^FAIL' "$work/inkref.txt" || true)))
    # They paint on their own time: the last one drawn shows its background
    # at its corner, and ink.
    painted() {
        import -window root "$work/inkref.png"
        # shellcheck disable=SC2046
        set -- $(grep '^INKREF' "$work/inkref.txt" | tail -n 1 | sed 's/ ".*//')
        convert "$work/inkref.png" -crop "1x1+$3+$4" -depth 8 txt:- | grep -qi "#$7" &&
            [ "$(ink "$work/inkref.png" "$3" "$4" "$5" "$6" "$7" "$8" | cut -d ' ' -f 3)" -gt 0 ]
    }
    wait_until 10 "the reference captions to paint" painted >/dev/null || true
    kill "$reference" 2>/dev/null || true
    wait "$reference" 2>/dev/null || true
    reference=""
    tr -d '\r' <"$3" | sed -n 's/^RECT //p' >"$work/rects.txt"
    cell_frame=$(tr -d '\r' <"$work/inkref.txt" | sed -n 's/^FRAME //p')
    while read -r name left top width height; do
        case $name in
        item* | Label14) whole "$name" "$2" 0 - "$left" "$top" "$width" "$height" ;;
        cell*) if [ "${4:-}" = numbered ]; then
            whole "$name" "$2" 0 "$cell_frame" "$left" "$top" "$width" "$height"
            # The number is drawn over the frame, not on a box of the
            # background that would erase it between two cells.
            bare=$(convert "$2" -crop "1x${height}+${left}+${top}" +repage txt:- 2>/dev/null | grep -ci '#C0C0FF' || true)
            check "and its frame stays visible at its left edge ($bare pixels of the background there)" test "$bare" -eq 0
        fi ;;
        # Inside its frame and its focus rectangle.
        button) whole "$name" "$2" $((4 * $1 / 96)) - "$left" "$top" "$width" "$height" ;;
        esac
    done <"$work/rects.txt"
}

closed() {
    tally "$work/close.txt" close
    wait_until 30 "the program to end once its window closed" ended "$app" || kill "$app"
    status=0
    wait "$app" || status=$?
    app=""
    check "closing the window ends the program, with status 0 (got $status)" test "$status" -eq 0
}

# The restore, in a run of its own at the same DPI, in which Wine draws the
# window's frame itself, as Windows does, and openbox leaves it alone (the
# X11 driver's Managed off): the caption's restore button is the window's
# own, and the restore is Windows' logic alone. Under Wine 10, a window that
# openbox manages may come back at a wrong size on a busy machine: openbox
# restores it in steps, and Wine can take a step for the answer to its own
# request.
restored() {
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    launch
    tally "$work/restore.txt" restore "$dpi"
    closed
    wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1
}

finish_at() {
    closed
    restored
}

# Ctrl+C with no number in the grid: the driver's marker stays on the
# clipboard. The Tab after it shows when the program has taken both keys.
copy_nothing() {
    tally "$work/clip.txt" clipmark
    xdotool key --clearmodifiers ctrl+c Tab
    tally "$work/focus.txt" focus ListBox
    tally "$work/clip.txt" clipboard marker
}

# Ctrl+C with the square of order 3 on show, the focus on the button, then
# in the list (a click on an item, which leaves the grid as it is).
copy_square() {
    xdotool key --clearmodifiers ctrl+c
    tally "$work/clip.txt" clipboard square3
    tally "$work/clip.txt" clipmark
    click item0
    tally "$work/focus.txt" focus ListBox
    xdotool key --clearmodifiers ctrl+c
    tally "$work/clip.txt" clipboard square3
}

run_at 96
click button # nothing chosen
tally "$work/cells.txt" cells 0 96
copy_nothing
click item0 && click button
tally "$work/cells.txt" cells 3 96
copy_square
click item1 && click button
tally "$work/cells.txt" cells 5 96
click item6 && click button
tally "$work/cells.txt" cells 15 96
import -window root "$work/shot-15.png"
captions 96 "$work/shot-15.png" "$work/cells.txt" numbered
# shellcheck disable=SC2046
set -- $(sed -n 's/^RECT cell1 //p' "$work/start.txt")
count=$(convert "$work/shot-15.png" -crop "${3}x${4}+${1}+${2}" +repage txt:- 2>/dev/null | grep -ci '#C000C0' || true)
check "cell 1's number is drawn in #C000C0 ($count pixels)" test "${count:-0}" -gt 0
# The window moved to a monitor of 120 dpi, as Windows tells it: every
# control and cell at its place for 120 dpi, and every caption drawn whole
# in its font made for 120 dpi, none in a font released while a control
# still uses it (GDI would draw such a caption in the system font).
tally "$work/dpi.txt" dpichange 15 120
import -window root "$work/shot-dpi.png"
captions 120 "$work/shot-dpi.png" "$work/dpi.txt" numbered
finish_at

run_at 120
# Before any Create; then the keyboard: Tab to the list (in copy_nothing),
# Down chooses " 3", Tab back, Space presses.
copy_nothing
xdotool key --clearmodifiers Down Tab
tally "$work/focus.txt" focus Button
xdotool key --clearmodifiers space
tally "$work/cells.txt" cells 3 120
click item6 && click button
tally "$work/cells.txt" cells 15 120
import -window root "$work/shot-15.png"
captions 120 "$work/shot-15.png" "$work/cells.txt" numbered
click item0 && click button
tally "$work/cells.txt" cells 3 120
finish_at

# --- The keys --------------------------------------------------------------------

# Every case of the key table (tests/support/keycases.h), each in a fresh
# run of the program, typed by the driver with their modifiers and times.
echo "== the key table, at 120 dpi"
tally "$work/keys.txt" keys "$(winepath -w "$exe" 2>/dev/null)"

# --- What a screen reader is told ------------------------------------------------

# In a fresh run, keys choose orders and create squares: the list's label
# (the window before it), the announcer's text and the cells' numbers, read
# from outside, and the name changes the program tells, heard by an
# out-of-context WinEvent hook.
echo "== the screen reader's texts, at 120 dpi"
tally "$work/names.txt" names "$(winepath -w "$exe" 2>/dev/null)"

# --- With no Japanese font installed -------------------------------------------

wait "$booting_bare" || true
echo "== with no Japanese font installed, at 96 dpi"
check "a Wine prefix with no Japanese font is made ($(fc-list :lang=ja | wc -l) Japanese fonts hidden)" \
    test -d "$work/bare/drive_c"
main_prefix=$WINEPREFIX
export WINEPREFIX="$work/bare" FONTCONFIG_FILE="$bare_fonts"
launch
tally "$work/start.txt" start 96
import -window root "$work/shot-bare.png"
inks "$work/shot-bare.png"
# The warning follows the window's first paint, which the driver may have
# read before it: waited for (at most 10 s), then counted.
wait_until 10 "the warning on standard error" grep -q "^mahoujin: warning: no Japanese font is installed" "$work/app.log" || true
said=$(grep -c "^mahoujin: warning: no Japanese font is installed; using \".*\" instead" "$work/app.log" || true)
face=$(sed -n 's/^mahoujin: warning: no Japanese font is installed; using "\(.*\)" instead.*/\1/p' "$work/app.log" | head -n 1)
check "it says once on standard error which face it draws with instead, \"$face\" ($said times)" test "$said" -eq 1
tally "$work/face.txt" face "$face"
closed
export WINEPREFIX="$main_prefix"
unset FONTCONFIG_FILE

# --- Under a Japanese locale ----------------------------------------------------

# Wine then lists the families under their Japanese names (「IPA Pゴシック」):
# the window draws in the same face as under C.UTF-8. The locale is made for
# this run where the system has not generated it.
japanese_locale=""
if locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
    japanese_locale=system
elif mkdir -p "$work/locale" && localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" >"$work/localedef.log" 2>&1; then
    export LOCPATH="$work/locale"
    japanese_locale=made
fi
if [ -n "$japanese_locale" ]; then
    echo "== under ja_JP.UTF-8 (the locale: $japanese_locale)"
    export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
    run_at 96
    closed
    unset LANG LC_ALL LOCPATH
else
    echo "SKIP: under ja_JP.UTF-8: the locale is not generated and localedef cannot make it ($(head -n 1 "$work/localedef.log"))"
fi

tally "$work/version.txt" version "$(winepath -w "$exe" 2>/dev/null)"
finish
