#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Create latency of the Windows program under Wine, for report.py: builds
# mahoujin.exe (scripts/windows.sh) and the timer (wine_create.cpp), makes a
# private Wine prefix, runs both on a private Xvfb with openbox (with_x11.sh)
# at 96 dpi and leaves the timer's samples in WORK/wine.txt. Without the tools
# it needs, wine.txt says which are missing and the run goes on.
# usage: wine_create.sh WORK ROUNDS
#   PIN   command prefix for the Wine processes (taskset -c 1)
set -eu
work=$1 rounds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] || [ "${MAHOUJIN_WINE_BENCH:-}" != "$$" ]; then
    exec sh "$root/harness/with_x11.sh" sh -c 'MAHOUJIN_WINE_BENCH=$$ exec sh "$@"' sh "$0" "$@"
fi

missing=""
for tool in x86_64-w64-mingw32-g++-win32 x86_64-w64-mingw32-windres wine /usr/lib/wine/wine64 wineboot wineserver; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
    echo "missing$missing" >"$work/wine.txt"
    echo "wine_create.sh: not measured, missing:$missing" >&2
    exit 0
fi

. "$root/harness/wine.sh"
export MAHOUJIN_SOURCE_DIR="$root"
wine="$work/wine"
mkdir -p "$wine"
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    wine_end
    wait 2>/dev/null
}
trap cleanup EXIT
wine_session "$wine"
wine_boot &
booting=$!
sh "$root/scripts/windows.sh" "$wine/exe" >/dev/null
wine_cross "$root/bench/wine_create.cpp" "$wine/wine_create.exe"
wait "$booting" || {
    echo "wine_create.sh: wineboot failed:" >&2
    cat "$WINEPREFIX.log" >&2
    exit 1
}
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wineserver -w
pin=${PIN:-}
# shellcheck disable=SC2086
$pin wine "$wine/exe/mahoujin.exe" >"$wine/app.log" 2>&1 &
app=$!
# shellcheck disable=SC2086
$pin wine "$wine/wine_create.exe" "$rounds" >"$wine/samples.txt"
wine --version >"$work/wine.txt" 2>/dev/null || echo "wine" >"$work/wine.txt"
cat "$wine/samples.txt" >>"$work/wine.txt"
