# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT

# Shared by the shell checks: one PASS or FAIL line a check, and the closing
# "N passed, N failed" line. Source it, then call check WHAT COMMAND... (or
# pass WHAT / fail WHAT for a verdict reached otherwise) and end with finish.
# The Python checks have the same in checks.py.
passed=0
failed=0

pass() {
    echo "PASS: $1"
    passed=$((passed + 1))
}

fail() {
    echo "FAIL: $1"
    failed=$((failed + 1))
}

check() {
    what=$1
    shift
    if "$@" >/dev/null 2>&1; then
        pass "$what"
    else
        fail "$what"
    fi
}

finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

# wait_until SECONDS WHAT COMMAND...: polls until COMMAND succeeds, for at most
# SECONDS; otherwise says what did not happen and fails.
wait_until() {
    seconds=$1 what=$2
    shift 2
    tries=$((seconds * 10))
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        if [ "$tries" -le 0 ]; then
            echo "FAIL: $what did not happen within $seconds s"
            return 1
        fi
        sleep 0.1
    done
}

# ended PID: the process is no longer running (gone, or a zombie waiting
# for its status to be collected).
ended() {
    [ ! -e "/proc/$1" ] || [ "$(cut -d ' ' -f 3 "/proc/$1/stat" 2>/dev/null)" = Z ]
}
