#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Builds the web page with Debian's Emscripten through the web presets
# (CMakePresets.json): square/, design/ and form/ compiled to WebAssembly
# under the page's own script and styles (web/), in one self-contained file
# with the glyphs it draws, then copies it to OUTDIR/mahoujin.html and
# prints its path. It opens from disk in Chromium and Firefox, offline, and
# any static web server can serve it.
#   web.sh OUTDIR [BUILDDIR]
# BUILDDIR is the build tree, the preset's build-web/ unless given.
# Installs what the build needs through setup.sh when something is missing.
set -eu
if [ "$#" -lt 1 ] || [ "$#" -gt 2 ]; then
    echo "usage: web.sh OUTDIR [BUILDDIR]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build-web}
mkdir -p "$1"
out=$(cd "$1" && pwd)

for tool in em++ node pyftsubset cmake ninja; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        "$root/scripts/setup.sh" web
        break
    fi
done

# The host's compiler and linker flags are not Emscripten's.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
cd "$root"
cmake --preset web -B "$build" >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build "$build"
cp "$build/web/mahoujin.html" "$out/mahoujin.html"
echo "$out/mahoujin.html"
