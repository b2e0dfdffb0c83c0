#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# scripts/web.sh builds the web page, and builds it again in another build
# tree to the same bytes: no build path or time stamp goes into it. The first
# page is left in OUTDIR for the browser tests.
# usage: check_build.sh SOURCE_DIR OUTDIR BUILDDIR
set -eu
root=$1 out=$2 build=$3
. "$root/harness/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printed=$(sh "$root/scripts/web.sh" "$out" "$build" 2>"$work/build.log" | tail -n 1) || true
check "scripts/web.sh builds the page and prints its path" test "$printed" = "$(cd "$out" 2>/dev/null && pwd)/mahoujin.html" -a -s "$out/mahoujin.html"
sh "$root/scripts/web.sh" "$work/again" "$work/build" >/dev/null 2>>"$work/build.log" || true
check "a build in another tree gives the same bytes" cmp "$out/mahoujin.html" "$work/again/mahoujin.html"
check "the page is one file: no element loads another" sh -c "! grep -Eqi '<(link|img|iframe)[ >]|<script [^>]*src=' '$out/mahoujin.html'"
[ "$failed" -eq 0 ] || sed 's/^/    /' "$work/build.log"
finish
