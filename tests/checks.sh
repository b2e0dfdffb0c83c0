# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT

# Shared by the shell checks: one PASS or FAIL line a check, and the closing
# "N passed, N failed" line. Source it, then call check WHAT COMMAND... and
# end with finish.
passed=0
failed=0

check() {
    what=$1
    shift
    if "$@" >/dev/null 2>&1; then
        echo "PASS: $what"
        passed=$((passed + 1))
    else
        echo "FAIL: $what"
        failed=$((failed + 1))
    fi
}

finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
