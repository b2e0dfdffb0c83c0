#!/bin/sh
# Remakes docs/screenshot.png: the program's own window on a private X server,
# after choosing 15 and pressing 作　成, as a user would with the mouse.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$root/build"}
out=${1:-"$root/docs/screenshot.png"}

if [ "${1:-}" != "--inside" ]; then
    "$root/scripts/setup.sh"
    "$root/scripts/build.sh" >/dev/null
    exec "$root/tests/with_x11.sh" --size 1024x700 "$0" --inside "$out"
fi
out=$2

"$build_dir/app/mahoujin" &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)

# The client area in pixels is the design in twips / 15.
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
shot=$(mktemp --suffix=.png)
until import -window "$window" "$shot" 2>/dev/null && [ "$(pixel "$shot" 900 650)" = "srgb(192,255,255)" ]; do
    sleep 0.1 # until it is mapped maximized and painted
done
xdotool mousemove --window "$window" 652 342 click 1   # the item "15", row 7 of the list
xdotool mousemove --window "$window" 672 68 click 1    # 作　成
xdotool mousemove --window "$window" 900 650           # pointer out of the picture
# Cell 225 (row 15, column 15) at 64 + 14·33, 56 + 14·33 shows once the square is drawn.
until import -window "$window" "$shot" 2>/dev/null && [ "$(pixel "$shot" 530 540)" = "srgb(192,192,255)" ]; do
    sleep 0.1
done
mkdir -p "$(dirname "$out")"
convert "$shot" -crop 780x580+0+0 +repage -strip "$out"
rm -f "$shot"
echo "wrote $out"
