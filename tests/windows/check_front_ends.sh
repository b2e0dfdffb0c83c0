#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The two front ends agree: the Qt window (pelklayout, a test program that
# makes it) and the Windows program under Wine (the fixture windows_program
# in DIR, check_build.sh, with its test driver), on this one X server
# (with_x11.sh's, 96 dpi). Each is driven by clicks on the list's item and
# the button: a Create with nothing chosen, one of 3, one
# of 15 (pelklayout clicks its own window; xdotool clicks the Windows one),
# and each reports every control's and cell's place; layout.py compares them.
# usage: check_front_ends.sh SOURCE_DIR DIR PELKLAYOUT
set -eu
root=$1 fixture=$2 pelklayout=$3
. "$root/harness/checks.sh"
. "$root/harness/wine.sh"

work=$(mktemp -d)
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    wine_end
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
wine_session "$work"
wine_boot &
booting=$!

"$pelklayout" >"$work/qt.txt" 2>"$work/qt.log" || true
check "the Qt window reports its layout" grep -q '^after 15' "$work/qt.txt"
sed 's/^/    /' "$work/qt.log"

exe="$fixture/mahoujin.exe"
driver="$fixture/build/tests/windows/wine_driver.exe"
check "the fixture windows_program holds mahoujin.exe and the driver" test -s "$exe" -a -s "$driver"
wait "$booting" || true
check "a private Wine prefix is made for this run" test -d "$WINEPREFIX/drive_c"
if [ ! -s "$exe" ] || [ ! -s "$driver" ] || [ ! -d "$WINEPREFIX/drive_c" ]; then
    cat "$WINEPREFIX.log" 2>/dev/null
    finish
    exit 1
fi

wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wineserver -w
wine "$exe" >"$work/app.log" 2>&1 &
app=$!
# The driver's start mode says where the list's items and the button are.
wine "$driver" start 96 >"$work/start.txt" 2>&1 || true
point() { sed -n "s/^POINT $1 //p" "$work/start.txt"; }
click() {
    # shellcheck disable=SC2046
    xdotool mousemove --sync $(point "$1") click 1
}
check "the Windows program shows its window" test -n "$(point button)"
: >"$work/windows.txt"
for step in "0 button" "3 item0 button" "15 item6 button"; do
    # shellcheck disable=SC2086
    set -- $step
    n=$1
    shift
    for target in "$@"; do
        click "$target" || true
    done
    echo "after $n" >>"$work/windows.txt"
    wine "$driver" layout "$n" >>"$work/windows.txt" 2>&1 || true
done
wine "$driver" close >/dev/null 2>&1 || true
wait_until 30 "the Windows program to end" sh -c "! kill -0 $app 2>/dev/null" || kill "$app" 2>/dev/null || true
app=""

# layout.py's lines count into this check's totals.
python3 "$root/tests/support/layout.py" "$work/qt.txt" "$work/windows.txt" >"$work/compare.txt" 2>&1 || true
grep -v '^[0-9]* passed, [0-9]* failed$' "$work/compare.txt" || true
passed=$((passed + $(grep -c '^PASS' "$work/compare.txt" || true)))
failed=$((failed + $(grep -c '^FAIL' "$work/compare.txt" || true)))
grep -q '^PASS\|^FAIL' "$work/compare.txt" || fail "layout.py compares the two layouts"
finish
