#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The Windows program is reproducible: scripts/windows.sh, run once more in
# a build tree of another path, gives the same bytes as the build in DIR
# (the fixture windows_program, check_build.sh).
# usage: check_reproducible.sh SOURCE_DIR DIR
set -u
root=$1 dir=$2
. "$root/harness/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
sh "$root/scripts/windows.sh" "$work/out" "$work/elsewhere" >"$work/build.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || cat "$work/build.log"
check "scripts/windows.sh builds mahoujin.exe in $work/elsewhere (status $status)" test -s "$work/out/mahoujin.exe"
check "the same bytes as the build in $dir/build" cmp "$dir/mahoujin.exe" "$work/out/mahoujin.exe"
finish
