#!/bin/sh
# Installs every Debian 12 package the build, the tests and the tools need.
# Safe to re-run: apt-get skips what is already there.
set -eu

packages="
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-ipafont-gothic fontconfig
  xvfb xauth x11-utils openbox xdotool wmctrl imagemagick
  python3 icoutils binutils-mingw-w64-x86-64
  desktop-file-utils appstream dpkg-dev file
  libbenchmark-dev libx11-dev
  strace dbus at-spi2-core python3-pyatspi
"

if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
else
    sudo=""
fi

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update
    # shellcheck disable=SC2086
    $sudo apt-get install -y --no-install-recommends $missing
fi
