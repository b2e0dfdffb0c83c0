#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# cpack -G DEB builds a package with the expected files and dependencies.
# usage: check_package.sh BUILD_DIR APP_ID
set -eu
build_dir=$1
id=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
. "$(dirname "$0")/checks.sh"

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    exit 1
}
deb=$(ls "$out"/*.deb)
echo "built $(basename "$deb")"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$out/files"
for f in /usr/bin/mahoujin \
    "/usr/share/applications/$id.desktop" \
    "/usr/share/metainfo/$id.metainfo.xml" \
    "/usr/share/icons/hicolor/16x16/apps/$id.png" \
    "/usr/share/icons/hicolor/32x32/apps/$id.png" \
    "/usr/share/icons/hicolor/48x48/apps/$id.png" \
    "/usr/share/icons/hicolor/64x64/apps/$id.png" \
    "/usr/share/icons/hicolor/128x128/apps/$id.png" \
    "/usr/share/icons/hicolor/256x256/apps/$id.png"; do
    check "package holds $f" grep -qx "$f" "$out/files"
done
check "nothing outside /usr" sh -c "! grep -v '^/usr' '$out/files' | grep -v '^/\$' | grep -q ."
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
check "depends on Qt 6 Widgets, computed from the binary" sh -c "echo '$depends' | grep -q 'libqt6widgets6'"
check "depends on a Japanese font" sh -c "echo '$depends' | grep -qF 'fonts-ipafont-gothic | fonts-vlgothic | fonts-noto-cjk'"
check "version 1.0.0.0" sh -c "[ \"\$(dpkg-deb -f '$deb' Version)\" = 1.0.0.0 ]"
finish
