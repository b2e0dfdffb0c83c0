#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# In a sanitizer build, the suppressions of the toolkit's exit-time leaks hide
# no leak of the program's own: a window closed normally ends with status 0,
# and the same window losing one block of its own (leak_fixture --leak) fails,
# with LeakSanitizer's report naming the function that lost it; a block lost
# inside fontconfig (leak_fixture --fontconfig-leak), as fontconfig's own kept
# allocations are, is found and suppressed by its module. Its status is
# whatever the sanitizers' options make it (the sanitize preset's 23,
# AddressSanitizer's own 1, an abort), so any failure is taken. Runs under
# with_x11.sh, where Qt's X11 platform runs as the program's.
# usage: check_sanitizer_leak.sh LEAK_FIXTURE
set -u
fixture=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../../harness/checks.sh"

status=0
"$fixture" >"$work/clean.log" 2>&1 || status=$?
sed 's/^/    /' "$work/clean.log"
check "closed normally with no leak of its own, it ends with status 0 (got $status)" test "$status" -eq 0

status=0
"$fixture" --leak >"$work/leak.log" 2>&1 || status=$?
sed 's/^/    /' "$work/leak.log"
check "losing a block of its own, it fails (status $status)" test "$status" -ne 0
check "LeakSanitizer's report names the function that lost it (loseOwnBlock)" \
    sh -c "grep -q 'LeakSanitizer: detected memory leaks' '$work/leak.log' && grep -q 'in loseOwnBlock' '$work/leak.log'"

status=0
# LeakSanitizer lists the suppressions it used (whatever the caller's options).
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=1" \
    "$fixture" --fontconfig-leak >"$work/fontconfig.log" 2>&1 || status=$?
sed 's/^/    /' "$work/fontconfig.log"
check "losing a block fontconfig allocated, it ends with status 0 (got $status)" test "$status" -eq 0
check "LeakSanitizer found that block and suppressed it by fontconfig's module" \
    sh -c "sed -n '/^Suppressions used:/,/^---/p' '$work/fontconfig.log' | grep -q ' libfontconfig\.so'"
finish
