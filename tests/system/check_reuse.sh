#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The source tree is REUSE-compliant: every file says who holds
# its copyright and under which licence, and every licence named is in
# LICENSES/. In a git checkout reuse skips what .gitignore ignores (the
# build trees).  usage: check_reuse.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../../harness/checks.sh"
report=$(reuse --root "$1" lint 2>&1)
status=$?
echo "$report"
check "reuse lint finds the tree compliant" test "$status" -eq 0
finish
