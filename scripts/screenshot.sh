#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Remakes docs/screenshot.png: the program's own window on a private X server,
# after choosing 15 and pressing 作　成, as a user would with the mouse.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$root/build"}
out=${1:-"$root/docs/screenshot.png"}

if [ "${1:-}" != "--inside" ]; then
    "$root/scripts/setup.sh" test
    "$root/scripts/build.sh" >/dev/null
    exec "$root/harness/with_x11.sh" --size 1024x700 "$0" --inside "$out"
fi
out=$2

"$build_dir/app/mahoujin" &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)

. "$root/harness/desktop.sh"
shot=$(mktemp --suffix=.png)
wait_for_pixel "$window" "$shot" 900 650 "srgb(192,255,255)" # mapped maximized and painted
create_fifteen "$window" "$shot"
mkdir -p "$(dirname "$out")"
convert "$shot" -crop 780x580+0+0 +repage -strip "$out"
rm -f "$shot"
echo "wrote $out"
