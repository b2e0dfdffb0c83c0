#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# scripts/package.sh, run twice, gives the same package byte for byte, once in
# the source tree and once in its source tarball (scripts/dist.sh), unpacked:
# the same source gives the same package, with or without git; lintian
# --pedantic finds nothing in it; it holds the expected files, dependencies
# and version, and its program is hardened as Debian builds it.
# usage: check_package.sh SOURCE_DIR APP_ID VERSION
set -eu
src=$1
id=$2
version=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
. "$(dirname "$0")/../../harness/checks.sh"
. "$(dirname "$0")/appstream.sh"

"$src/scripts/dist.sh" "$out/dist" >"$out/dist.log" 2>&1 || {
    cat "$out/dist.log"
    fail "dist.sh"
    finish
    exit 1
}
tar --extract --file="$out/dist/mahoujin-$version.tar.xz" --directory="$out/dist"
for run in first second; do
    from=$src
    [ "$run" = first ] || from="$out/dist/mahoujin-$version"
    "$from/scripts/package.sh" "$out/$run" >"$out/$run.log" 2>&1 || {
        cat "$out/$run.log"
        fail "package.sh ($run run, in $from)"
        finish
        exit 1
    }
done
deb=$(ls "$out"/first/*.deb)
echo "built $(basename "$deb")"
check "two builds, in the tree and in its unpacked source tarball, give identical packages" \
    cmp "$deb" "$out/second/$(basename "$deb")"

# Any line lintian prints is a finding (its note about running as root goes
# to standard error).
# Status 1 is lintian's own failure, which would print no tag either.
lintian_status=0
lintian --pedantic -I -E "$deb" >"$out/lintian" 2>"$out/lintian.err" || lintian_status=$?
cat "$out/lintian"
check "lintian ran to its end (status $lintian_status)" test "$lintian_status" -ne 1
check "lintian --pedantic -I -E finds nothing" test ! -s "$out/lintian"
grep -v 'running with root privileges' "$out/lintian.err" >&2 || true

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$out/files"
for f in /usr/bin/mahoujin \
    "/usr/share/applications/$id.desktop" \
    "/usr/share/metainfo/$id.metainfo.xml" \
    "/usr/share/icons/hicolor/16x16/apps/$id.png" \
    "/usr/share/icons/hicolor/32x32/apps/$id.png" \
    "/usr/share/icons/hicolor/48x48/apps/$id.png" \
    "/usr/share/icons/hicolor/64x64/apps/$id.png" \
    "/usr/share/icons/hicolor/128x128/apps/$id.png" \
    "/usr/share/icons/hicolor/256x256/apps/$id.png" \
    "/usr/share/icons/hicolor/scalable/apps/$id.svg" \
    /usr/share/man/man1/mahoujin.1.gz \
    /usr/share/doc/mahoujin/copyright \
    /usr/share/doc/mahoujin/changelog.gz; do
    check "package holds $f" grep -qx "$f" "$out/files"
done
check "nothing outside /usr" sh -c "! grep -v '^/usr' '$out/files' | grep -v '^/\$' | grep -q ."
check "data compressed with xz" sh -c "ar t '$deb' | grep -qx data.tar.xz"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
check "depends on Qt 6 Widgets, computed from the binary" sh -c "echo '$depends' | grep -q 'libqt6widgets6'"
check "depends on a Japanese font" sh -c "echo '$depends' | grep -qF 'fonts-ipafont-gothic | fonts-vlgothic | fonts-noto-cjk'"
check "recommends qt6-wayland" test "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland
check "suggests Japanese speech" test "$(dpkg-deb -f "$deb" Suggests)" = speech-dispatcher-openjtalk
check "package version is the project's, $version" test "$(dpkg-deb -f "$deb" Version)" = "$version"

dpkg-deb -x "$deb" "$out/root"
changelog_version=$(gzip -dc "$out/root/usr/share/doc/mahoujin/changelog.gz" | dpkg-parsechangelog -l - -SVersion)
check "latest changelog entry is $version (got $changelog_version)" test "$changelog_version" = "$version"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$out/root/usr/share/metainfo/$id.metainfo.xml" | head -n 1)
check "latest AppStream release is $version (got $release)" test "$release" = "$version"
check "manual page names version $version" sh -c \
    "gzip -dc '$out/root/usr/share/man/man1/mahoujin.1.gz' | grep -q '^\.TH .*\"mahoujin $version\"'"
# The copyright file's MIT text (its stand-alone License paragraph) is
# LICENSE's, word for word.
awk 'BEGIN { RS = "" } /^License: MIT\n/ { print }' "$out/root/usr/share/doc/mahoujin/copyright" |
    tail -n +2 | sed 's/^ //; s/^\.$//' >"$out/mit"
tail -n +5 "$src/LICENSE" >"$out/license"
check "copyright file gives LICENSE's MIT text" cmp -s "$out/mit" "$out/license"
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$out/root/usr/share/man/man1/mahoujin.1.gz" >/dev/null 2>"$out/man.err" || true
cat "$out/man.err"
check "man --warnings finds nothing in mahoujin.1" test ! -s "$out/man.err"

# Lintian's one override, where the package carries it: for
# appstream-metadata-validation-failed alone, and only while the validator's
# sole complaint about the packaged tree is url-homepage-missing. (Where the
# validator passes, the override would be unused, which lintian reports.)
overrides="$out/root/usr/share/lintian/overrides/mahoujin"
if [ -e "$overrides" ]; then
    echo "lintian overrides:"
    grep -v '^#' "$overrides" | sed 's/^/    /'
    check "the lintian overrides name appstream-metadata-validation-failed alone" \
        test "$(grep -v -e '^#' -e '^$' "$overrides")" = "mahoujin: appstream-metadata-validation-failed"
    findings=$(appstream_findings validate-tree "$out/root")
    printf '%s\n' "$findings" | sed 's/^/    validate-tree: /'
    check "AppStream's sole complaint about the packaged tree is url-homepage-missing" \
        test "$(printf '%s\n' "$findings" | grep -v '^passed ')" = "warning url-homepage-missing"
fi

# What lintian does not look at: the run path and the stack protector.
program="$out/root/usr/bin/mahoujin"
readelf -d "$program" >"$out/dynamic"
check "program has no RUNPATH or RPATH" sh -c "! grep -E '\\((RUNPATH|RPATH)\\)' '$out/dynamic'"
check "program is linked -z now" grep -q 'BIND_NOW' "$out/dynamic"
check "program has a stack protector" sh -c "readelf --dyn-syms -W '$program' | grep -q '__stack_chk_fail'"
check "program uses fortified functions" sh -c "readelf --dyn-syms -W '$program' | grep -q '__[a-z]*_chk@'"
finish
