#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The web page agrees with the Qt window: pelklayout (the Qt window, at 96
# dpi) and layout.js (the page in Chromium, at 100 % zoom) each report every
# control's and cell's place after Creates of nothing, 3 and 15, made by
# clicks; tests/support/layout.py compares them.
# usage: check_agree.sh SOURCE_DIR PELKLAYOUT PAGE
set -eu
root=$1 pelklayout=$2 page=$3
. "$root/harness/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$pelklayout" >"$work/qt.txt" 2>"$work/qt.log" || true
check "the Qt window reports its layout" grep -q '^after 15' "$work/qt.txt"
node "$root/tests/web/layout.js" "$page" >"$work/web.txt" 2>"$work/web.log" || true
check "the web page reports its layout" grep -q '^after 15' "$work/web.txt"
sed 's/^/    /' "$work/qt.log" "$work/web.log"

# layout.py's lines count into this check's totals.
python3 "$root/tests/support/layout.py" "$work/qt.txt" "$work/web.txt" Chromium Chromium >"$work/compare.txt" 2>&1 || true
grep -v '^[0-9]* passed, [0-9]* failed$' "$work/compare.txt" || true
passed=$((passed + $(grep -c '^PASS' "$work/compare.txt" || true)))
failed=$((failed + $(grep -c '^FAIL' "$work/compare.txt" || true)))
grep -q '^PASS\|^FAIL' "$work/compare.txt" || fail "layout.py compares the two layouts"
finish
