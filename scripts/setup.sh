#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Installs the Debian packages one role needs, on Debian 12 and 13 alike; the
# one place that lists them.
#   setup.sh run   building the program and running it (the default)
#   setup.sh windows  the cross compiler for the Windows program
#                  (scripts/windows.sh)
#   setup.sh web   Emscripten and the font tools for the web page
#                  (scripts/web.sh)
#   setup.sh test  all of these, and every tool the tests, benchmarks, icons,
#                  packaging and the Windows program's test under Wine use;
#                  and the Japanese synthesizer for speech-dispatcher where
#                  apt can install all of it (below)
#   setup.sh ci    that, and what .ci/run needs besides: mmdebstrap, for the
#                  Debian 13 root it runs the suite in
# Safe to re-run: only what is missing is installed.
set -eu

# libxkbcommon-dev: Qt's CMake files look for it, and warn when it is missing.
run_packages="
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libxkbcommon-dev qt6-wayland
  fonts-ipafont-gothic fontconfig
"
windows_packages="
  cmake ninja-build g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
"
web_packages="
  cmake ninja-build emscripten nodejs fonttools python3-brotli fonts-ipafont-gothic
"
# The browsers the web page's tests drive; npm installs their client
# (tests/web/package.json), unless some npm other than Debian's is there.
web_test_packages="chromium firefox-esr"
command -v npm >/dev/null 2>&1 || web_test_packages="$web_test_packages npm"
test_packages="
  wine wine64 locales
  xvfb xauth x11-utils openbox xdotool wmctrl imagemagick
  weston
  python3 icoutils librsvg2-bin
  desktop-file-utils appstream appstream-compose librsvg2-common dpkg-dev debhelper file lintian man-db reuse git xz-utils
  libx11-dev valgrind
  strace dbus at-spi2-core python3-pyatspi
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng procps
  adwaita-qt6
"
# Open JTalk's speech-dispatcher module, its dictionary and its voice, for the
# Orca test's run in Japanese (check_orca.sh --japanese). Debian 13 has them
# all once contrib (where the voice is) is enabled, Debian 12 not the module:
# all three are installed where apt has an install candidate for each, and
# none elsewhere, said in one line.
japanese_speech_packages="speech-dispatcher-openjtalk open-jtalk-mecab-naist-jdic hts-voice-nitech-jp-atr503-m001"
japanese_speech_purpose="the Orca test in Japanese"

case "${1:-run}" in
run)
    packages=$run_packages
    purpose="building and running the program"
    ;;
windows)
    packages=$windows_packages
    purpose="cross-compiling the Windows program"
    ;;
web)
    packages=$web_packages
    purpose="building the web page"
    ;;
test)
    packages="$run_packages $windows_packages $test_packages"
    packages="$packages $web_packages $web_test_packages"
    purpose="building, running and testing the program and the Windows program"
    ;;
ci)
    packages="$run_packages $windows_packages $test_packages mmdebstrap"
    packages="$packages $web_packages $web_test_packages"
    purpose="the tests and CI's Debian 13 root"
    ;;
*)
    echo "usage: setup.sh [run|windows|web|test|ci]" >&2
    exit 2
    ;;
esac

optional=""
case "${1:-run}" in
test | ci) optional=$japanese_speech_packages ;;
esac
installed() { # PACKAGE
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}
# Whether apt's package lists hold a version of PACKAGE to install (a package
# other packages merely name has none).
has_candidate() { # PACKAGE
    candidate=$(LC_ALL=C apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: *//p')
    [ -n "$candidate" ] && [ "$candidate" != "(none)" ]
}
role=${1:-run}
# The test role's client for the browsers (tests/web/package.json), from npm
# as its lock file says, into one place on the machine that every tree's
# tests look in (an unpacked tarball's too); again when the lock file
# changes. Without npm nothing is done: the browser tests skip and say why.
web_client_dir=/usr/local/lib/mahoujin-web-client
web_client() {
    case "$role" in test | ci) ;; *) return 0 ;; esac
    lock="${0%/*}/../tests/web/package-lock.json"
    { [ -f "$lock" ] && command -v npm >/dev/null 2>&1; } || return 0
    if [ -d "$web_client_dir/node_modules/puppeteer-core" ] && cmp -s "$lock" "$web_client_dir/package-lock.json"; then
        return 0
    fi
    echo "setup.sh: installing the web page's browser client in $web_client_dir (npm ci)"
    as=""
    [ "$(id -u)" -eq 0 ] || as=sudo
    if ! $as mkdir -p "$web_client_dir" ||
        ! $as cp "$lock" "${lock%-lock.json}.json" "$web_client_dir/" ||
        ! (cd "$web_client_dir" && $as npm ci --no-audit --no-fund --loglevel=error); then
        echo "setup.sh: npm ci failed in $web_client_dir, so the web page's browser tests will be skipped" >&2
    fi
}
missing=""
for p in $packages; do
    installed "$p" || missing="$missing $p"
done
wanted=""
for p in $optional; do
    installed "$p" || wanted="$wanted $p"
done
[ -n "$missing$wanted" ] || { web_client; exit 0; }

# Sets extra to the optional packages that are missing when apt's package
# lists have an install candidate for every one; else to none, said in one line.
choose_optional() {
    none=""
    for p in $wanted; do
        has_candidate "$p" || none="$none $p"
    done
    extra=$wanted
    if [ -n "$none" ]; then
        echo "setup.sh: leaving out, for $japanese_speech_purpose, the Debian packages$wanted: apt has no install candidate for$none"
        extra=""
    fi
    wanted=""
}
# With the rest installed, the lists apt has decide; else the fresh ones,
# once apt-get update has fetched them (a new machine has none before).
if [ -z "$missing" ]; then
    choose_optional
    missing=$extra
    [ -n "$missing" ] || { web_client; exit 0; }
fi

# Waits up to 10 minutes for another apt or dpkg to finish, rather than fail.
apt="apt-get -o DPkg::Lock::Timeout=600"
update="$apt update"
install="env DEBIAN_FRONTEND=noninteractive $apt install -y --no-install-recommends"
# One line, before sudo asks for a password or apt speaks, and one for whoever
# cannot install: without sudo, or refused by it (asked whether apt-get is
# allowed, sudo may prompt once; its own refusal is not shown).
as_root() {
    echo "setup.sh: $purpose needs Debian packages that are missing; as root, run: $update && $install$missing" >&2
    exit 1
}
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    as_root
fi
echo "setup.sh: installing, for $purpose, the Debian packages$missing${sudo:+ (through sudo)}"
if [ -n "$sudo" ] && ! sudo -l apt-get >/dev/null 2>&1; then
    as_root
fi
# shellcheck disable=SC2086
$sudo $update
if [ -n "$wanted" ]; then
    choose_optional
    if [ -n "$extra" ]; then
        echo "setup.sh: and, for $japanese_speech_purpose, the Debian packages$extra"
        missing="$missing$extra"
    fi
fi
# shellcheck disable=SC2086
$sudo $install $missing
web_client
