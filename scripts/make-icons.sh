#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Remakes the generated icons from the pixel-art sources in icons/*.xpm:
#   icons/mahoujin.ico  - 32 x 32 in 2 colours, 32 x 32 and 16 x 16 in 16 colours
#   icons/hicolor/      - the freedesktop theme sizes, scaled without smoothing
# Needs imagemagick and icoutils (scripts/setup.sh test installs both).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
icons="$root/icons"
id=io.github.quenlar.mahoujin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Deterministic PNGs: no timestamps, no text chunks.
topng() { # SOURCE FACTOR OUT
    convert "$1" -sample "$2" -strip -define png:exclude-chunks=date,time,tEXt,zTXt "PNG32:$3"
}

topng "$icons/mahoujin-32-mono.xpm" 100% "$work/mono32.png"
topng "$icons/mahoujin-32.xpm" 100% "$work/color32.png"
topng "$icons/mahoujin-16.xpm" 100% "$work/color16.png"
# -b for each image: without it icotool picks a depth from the colours used.
icotool -c -o "$icons/mahoujin.ico" \
    -b 1 "$work/mono32.png" \
    -b 4 "$work/color32.png" \
    -b 4 "$work/color16.png"

for size in 16 32 48 64 128 256; do
    if [ $((size % 32)) -eq 0 ]; then
        source="$icons/mahoujin-32.xpm" base=32
    else
        source="$icons/mahoujin-16.xpm" base=16
    fi
    dir="$icons/hicolor/${size}x${size}/apps"
    mkdir -p "$dir"
    topng "$source" "$((size * 100 / base))%" "$dir/$id.png"
done
echo "icons made in $icons"
