#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Installs the Debian packages one role needs, on Debian 12 and 13 alike; the
# one place that lists them.
#   setup.sh run   building the program and running it (the default)
#   setup.sh test  that, and every tool the tests, benchmarks, icons and
#                  packaging use
#   setup.sh ci    that, and what .ci/run needs besides: mmdebstrap, for the
#                  Debian 13 root it runs the suite in
# Safe to re-run: only what is missing is installed.
set -eu

run_packages="
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev qt6-wayland
  fonts-ipafont-gothic fontconfig
"
test_packages="
  xvfb xauth x11-utils openbox xdotool wmctrl imagemagick
  weston
  python3 icoutils librsvg2-bin binutils-mingw-w64-x86-64
  desktop-file-utils appstream appstream-compose librsvg2-common dpkg-dev file lintian man-db reuse git
  libbenchmark-dev libx11-dev valgrind
  strace dbus at-spi2-core python3-pyatspi
  adwaita-qt6
"

case "${1:-run}" in
run) packages=$run_packages ;;
test) packages="$run_packages $test_packages" ;;
ci) packages="$run_packages $test_packages mmdebstrap" ;;
*)
    echo "usage: setup.sh [run|test|ci]" >&2
    exit 2
    ;;
esac

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -n "$missing" ] || exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "setup.sh: these packages are missing; as root, run: apt-get update && apt-get install$missing" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
# shellcheck disable=SC2086
$sudo apt-get install -y --no-install-recommends $missing
