# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
"""Shared by the Python checks, as checks.sh is by the shell ones: one PASS or
FAIL line a check, and the closing "N passed, N failed" line.

    from checks import check, finish
    check(condition, "what it shows")
    ...
    sys.exit(finish())
"""
import time

_passed = 0
_failed = 0


def check(condition, what):
    """Prints PASS or FAIL with what was checked; returns the condition."""
    global _passed, _failed
    print(("PASS: " if condition else "FAIL: ") + what, flush=True)
    if condition:
        _passed += 1
    else:
        _failed += 1
    return bool(condition)


def failed():
    """How many checks have failed so far."""
    return _failed


def finish():
    """Prints the closing line; the exit status: 0 if nothing failed."""
    print("%d passed, %d failed" % (_passed, _failed), flush=True)
    return 1 if _failed else 0


def wait_for(find, seconds=20):
    """Polls find() until it returns something true, for at most seconds;
    returns that, or None."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.05)
    return None
