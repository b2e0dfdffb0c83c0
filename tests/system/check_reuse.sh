#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The project's files are REUSE-compliant: every file says who holds its
# copyright and under which licence, and every licence named is in
# LICENSES/. What is linted is a copy of exactly the files the release holds
# (scripts/release.sh: git ls-files in a checkout, MANIFEST in an unpacked
# source tarball), so build trees, packages or anything else lying in the
# source tree are not.  usage: check_reuse.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../../harness/checks.sh"
src=$1
[ -f "$src/scripts/release.sh" ] || {
    fail "$src is the project's source tree"
    finish
    exit 1
}
. "$src/scripts/release.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

release_files "$src" >"$work/files" || {
    fail "the project's files can be told"
    finish
    exit 1
}
mkdir "$work/tree"
copied=0
while IFS= read -r file; do
    mkdir -p "$work/tree/$(dirname "$file")"
    cp -P "$src/$file" "$work/tree/$file" && copied=$((copied + 1))
done <"$work/files"
listed=$(wc -l <"$work/files")
check "every one of the $listed files listed is there (copied $copied)" test "$copied" -eq "$listed"

report=$(reuse --root "$work/tree" lint 2>&1)
status=$?
echo "$report"
check "reuse lint finds the project's files compliant" test "$status" -eq 0
finish
