#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The source tree is REUSE-compliant: every file says who holds
# its copyright and under which licence, and every licence named is in
# LICENSES/. In a git checkout reuse skips what .gitignore ignores (the
# build trees).  usage: check_reuse.sh SOURCE_DIR     (status 77: skipped)
set -u
if ! command -v reuse >/dev/null 2>&1; then
    echo "SKIP: reuse is not installed (Debian package reuse)"
    exit 77
fi
. "$(dirname "$0")/../../harness/checks.sh"
report=$(reuse --root "$1" lint 2>&1)
status=$?
echo "$report"
check "reuse lint finds the tree compliant" test "$status" -eq 0
finish
