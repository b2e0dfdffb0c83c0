# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# shellcheck shell=sh

# Shared by the checks and benchmarks that run the Windows program under
# Wine. Source it, then:
#   wine_session WORK       a private WINEPREFIX and home under WORK, for this run
#   wine_boot               makes the prefix (run it in the background, beside a build)
#   wine_end                ends this session's Wine server (call it on exit)
#   wine_cross SOURCE OUT   cross-builds a helper program (a test driver, a timer)
#                           with the application manifest the program has, and
#                           the shared test tables and the form's headers in reach
# MAHOUJIN_SOURCE_DIR is the source tree (for wine_cross). Needs the tools the
# windows_wine test lists (mingw-w64, wine, wineserver).
wine_session() {
    export WINEPREFIX="$1/prefix" WINEARCH=win64 WINEDEBUG=-all
    # No Mono and no Gecko to offer (nothing here needs either), and no menu
    # entries written for the desktop.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export HOME="$1/home"
    mkdir -p "$HOME"
}

wine_boot() {
    wineboot -i >"$WINEPREFIX.log" 2>&1 && wineserver -w
}

wine_end() {
    # Only this run's Wine: the server of the private prefix, if it still
    # runs (-k fails once it has gone, which must not end a caller under set -e).
    if [ -d "${WINEPREFIX:-/nonexistent}" ]; then
        wineserver -k 2>/dev/null || true
    fi
}

wine_cross() {
    x86_64-w64-mingw32-windres -I "$MAHOUJIN_SOURCE_DIR/win32" -o "$2.manifest.o" "$MAHOUJIN_SOURCE_DIR/win32/manifest.rc" &&
        x86_64-w64-mingw32-g++-win32 -std=c++20 -O2 -Wall -Wextra -Wpedantic -municode -static -s \
            -DUNICODE -D_UNICODE -DNOMINMAX -D_WIN32_WINNT=0x0A00 \
            -I "$MAHOUJIN_SOURCE_DIR/tests/support" -I "$MAHOUJIN_SOURCE_DIR/form" -I "$MAHOUJIN_SOURCE_DIR/design" \
            "$1" "$2.manifest.o" -lversion -lgdi32 -o "$2"
}
