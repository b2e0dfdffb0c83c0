#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Builds the Debian package and writes it into OUTDIR:
#   ./scripts/package.sh OUTDIR
# The program is built afresh in a private tree, as Debian builds it: the
# flags of dpkg-buildflags with every hardening feature on, no run path (as
# every install of it: CMakeLists.txt), no tests. Time stamps come from
# SOURCE_DATE_EPOCH, by default the date of the latest entry of
# dist/changelog (scripts/release.sh), with or without git, so two runs on
# the same commit, or one in its source tarball, give byte-identical
# packages.
# Installs what is missing first (scripts/setup.sh test).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd -P)
if [ $# -ne 1 ]; then
    echo "usage: package.sh OUTDIR" >&2
    exit 2
fi
mkdir -p "$1"
out=$(cd "$1" && pwd)

for tool in cmake ninja g++ cpack dpkg-buildflags dpkg-shlibdeps dpkg-parsechangelog file gzip strip appstreamcli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        "$root/scripts/setup.sh" test
        break
    fi
done

. "$root/scripts/release.sh"
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(release_date "$root")}
export SOURCE_DATE_EPOCH

# The build tree sits at a fixed depth inside the source tree, as Debian's
# obj-* trees do: the sources' paths relative to it (moc's #include lines)
# are then the same wherever the source tree is.
work=$(mktemp -d "$root/$release_scratch.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
log="$work/log"
fail() {
    cat "$log" >&2
    echo "package.sh: $1 failed (log above)" >&2
    exit 1
}

# dpkg-buildflags maps the current directory out of the file names the
# compiler records (-ffile-prefix-map), so it runs from the source tree; the
# private build tree is mapped too (the last map given wins), or its name
# would change the build id.
cd "$root"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -ffile-prefix-map=$work/build=build"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$root" -B "$work/build" -G Ninja \
    -DCMAKE_BUILD_TYPE=None \
    "-DCMAKE_CXX_FLAGS=$cxxflags" \
    "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
    -DBUILD_TESTING=OFF \
    -DMAHOUJIN_BUILD_BENCHMARKS=OFF \
    -DFETCHCONTENT_FULLY_DISCONNECTED=ON \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$log" 2>&1 || fail "configuring"
cmake --build "$work/build" >>"$log" 2>&1 || fail "building"
cpack -G DEB --config "$work/build/CPackConfig.cmake" -B "$work/package" >>"$log" 2>&1 || fail "cpack"
for deb in "$work/package"/*.deb; do
    cp "$deb" "$out/"
    echo "$out/$(basename "$deb")"
done
