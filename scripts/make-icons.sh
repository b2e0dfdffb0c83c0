#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Remakes the generated icons from the pixel-art sources in icons/*.xpm:
#   icons/mahoujin.ico  - 32 x 32 in 2 colours, 32 x 32 and 16 x 16 in 16 colours
#   icons/hicolor/      - the freedesktop theme sizes: 16 and 32 px are the
#                         pixel art itself, 48 px and up are rendered from the
#                         scalable icon icons/hicolor/scalable/apps/$id.svg
# Needs imagemagick, icoutils and librsvg2-bin (scripts/setup.sh test
# installs them).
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

for size in 16 32; do
    dir="$icons/hicolor/${size}x${size}/apps"
    mkdir -p "$dir"
    topng "$icons/mahoujin-$size.xpm" 100% "$dir/$id.png"
done
svg="$icons/hicolor/scalable/apps/$id.svg"
for size in 48 64 128 256; do
    dir="$icons/hicolor/${size}x${size}/apps"
    mkdir -p "$dir"
    rsvg-convert --width "$size" --height "$size" --format png --output "$work/$size.png" "$svg"
    topng "$work/$size.png" 100% "$dir/$id.png"
done
echo "icons made in $icons"
