#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# A release's files, as scripts/bundle.sh writes them: the source tarball,
# the Debian package, the Windows program and the web page, side by side
# with SHA256SUMS, which lists exactly those and holds their checksums. The
# .exe and the page are the very bytes the checks under Wine and in the
# browsers ran (the fixtures' builds, handed to bundle.sh); the tarball and
# the package carry the project's version.
# usage: check_bundle.sh SOURCE_DIR VERSION WINDOWS_DIR WEB_BUILDDIR WEB_PAGE
set -u
src=$1 version=$2 windows=$3 web_build=$4 web_page=$5
. "$src/harness/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$work/release"

status=0
sh "$src/scripts/bundle.sh" "$out" "$windows/build" "$web_build" >"$work/printed" 2>"$work/log" || status=$?
[ "$status" -eq 0 ] || cat "$work/log"
check "bundle.sh writes the release (status $status)" test "$status" -eq 0
expected="mahoujin-$version.tar.xz
mahoujin.exe
mahoujin.html
mahoujin_${version}_amd64.deb
SHA256SUMS"
listed=$(cd "$out" 2>/dev/null && LC_ALL=C ls)
echo "$listed" | sed 's/^/    /'
check "it holds the tarball, the package, the .exe, the page and SHA256SUMS, nothing else" \
    test "$listed" = "$(printf '%s\n' "$expected" | LC_ALL=C sort)"
check "it prints the path of each" test "$(cat "$work/printed")" = "$(printf '%s\n' "$listed" | sed "s|^|$out/|")"
check "SHA256SUMS lists the four others" \
    test "$(awk '{print $2}' "$out/SHA256SUMS" 2>/dev/null | LC_ALL=C sort)" = "$(printf '%s\n' "$expected" | grep -vx SHA256SUMS | LC_ALL=C sort)"
check "each file's checksum is the one SHA256SUMS holds" sh -c "cd '$out' && sha256sum --quiet -c SHA256SUMS"
check "the .exe is the one the checks under Wine ran" cmp "$out/mahoujin.exe" "$windows/mahoujin.exe"
check "the page is the one the browser checks ran" cmp "$out/mahoujin.html" "$web_page"
check "the package's version is $version" test "$(dpkg-deb -f "$out/mahoujin_${version}_amd64.deb" Version 2>/dev/null)" = "$version"
check "the tarball holds mahoujin-$version/ and its MANIFEST" \
    sh -c "tar --list --file='$out/mahoujin-$version.tar.xz' | grep -qx 'mahoujin-$version/MANIFEST'"
finish
