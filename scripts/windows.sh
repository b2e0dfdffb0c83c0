#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Cross-builds the Windows program with mingw-w64 through the windows presets
# (CMakePresets.json, cmake/mingw-w64.cmake): configure, build and the cross
# build's tests, then copies it to OUTDIR/mahoujin.exe. It is the Win32 front
# end (win32/) over form/, square/ and design/, with the version record and icon of
# win32/mahoujin.rc.in and the application manifest, in one statically linked
# executable that needs no DLL beyond Windows' own. Reproducible: no time
# stamp, no build path, so two builds give the same bytes.
#   windows.sh OUTDIR [BUILDDIR]
# BUILDDIR is the build tree, the preset's build-windows/ unless given.
# Installs the cross compiler through setup.sh when it is missing.
set -eu
if [ "$#" -lt 1 ] || [ "$#" -gt 2 ]; then
    echo "usage: windows.sh OUTDIR [BUILDDIR]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build-windows}
mkdir -p "$1"
out=$(cd "$1" && pwd)

for tool in x86_64-w64-mingw32-g++-win32 x86_64-w64-mingw32-windres cmake ninja; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        "$root/scripts/setup.sh" windows
        break
    fi
done

# The build and test presets add nothing to the configure preset's tree but
# the test output, so that a BUILDDIR of one's own builds the same.
# The host's compiler and linker flags (a packager's dpkg-buildflags, say)
# are not the cross compiler's: the program is built with its own alone, so
# that it builds, and gives the same bytes, wherever it is built.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
cd "$root"
cmake --preset windows -B "$build"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure
cp "$build/win32/mahoujin.exe" "$out/mahoujin.exe"
echo "$out/mahoujin.exe"
