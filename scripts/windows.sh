#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Cross-builds the Windows program, OUTDIR/mahoujin.exe, with mingw-w64:
# the Win32 front end (win32/), the shared square/ and design/, the version
# record and icon of app/mahoujin.rc.in and the application manifest, all in
# one statically linked executable that needs no DLL beyond Windows' own.
# Reproducible: no time stamp, no build path, so two runs give the same bytes.
#   windows.sh OUTDIR
# Installs the cross compiler through setup.sh when it is missing.
set -eu
if [ "$#" -ne 1 ]; then
    echo "usage: windows.sh OUTDIR" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)

cxx=x86_64-w64-mingw32-g++-win32 # the win32 thread model: nothing to link for threads
windres=x86_64-w64-mingw32-windres
if ! command -v "$cxx" >/dev/null 2>&1 || ! command -v "$windres" >/dev/null 2>&1; then
    "$root/scripts/setup.sh" windows
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The version of project() in CMakeLists.txt, as CMake configures the script.
version=$(sed -n 's/^ *VERSION \([0-9][0-9.]*\)$/\1/p' "$root/CMakeLists.txt" | head -n 1)
case $version in
*.*.*.*) ;;
*)
    echo "windows.sh: no four-part VERSION in CMakeLists.txt's project()" >&2
    exit 1
    ;;
esac
IFS=. read -r major minor patch tweak <<EOV
$version
EOV
sed -e "s|@PROJECT_VERSION_MAJOR@|$major|g" -e "s|@PROJECT_VERSION_MINOR@|$minor|g" \
    -e "s|@PROJECT_VERSION_PATCH@|$patch|g" -e "s|@PROJECT_VERSION_TWEAK@|$tweak|g" \
    -e "s|@MAHOUJIN_ICO@|icons/mahoujin.ico|g" \
    "$root/app/mahoujin.rc.in" >"$work/mahoujin.rc"

# Relative names from the source root, so that no build path is compiled in.
cd "$root"
"$windres" --input-format=rc --output-format=coff -I . -o "$work/version.o" "$work/mahoujin.rc"
"$windres" --input-format=rc --output-format=coff -I win32 -o "$work/manifest.o" win32/manifest.rc

"$cxx" -std=c++20 -O2 -Wall -Wextra -Wpedantic \
    -municode -mwindows -static -s \
    -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0A00 \
    -ffile-prefix-map="$root"=. -ffile-prefix-map="$work"=. \
    -Isquare -Idesign -Iform -Iwin32 \
    win32/main.cpp win32/pelk.cpp win32/uifont.cpp square/square.cpp form/form.cpp form/fonts.cpp form/texts.cpp \
    "$work/version.o" "$work/manifest.o" \
    -Wl,--no-insert-timestamp -Wl,--build-id=none \
    -o "$work/mahoujin.exe"
mv "$work/mahoujin.exe" "$out/mahoujin.exe"
echo "$out/mahoujin.exe"
