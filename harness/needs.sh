#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Runs a test's command if every tool it needs is there; otherwise says which
# ones are missing and exits with 77, which CTest reports as a skipped test.
# This is the one place where a test looks for its tools: the scripts it runs
# assume them. With MAHOUJIN_REQUIRE_ALL_TESTS=1 (scripts/test.sh sets it) a
# missing tool fails the test instead, so that a run meant to be complete
# skips nothing.
#   needs.sh [--missing WHAT] [--works WHAT SHELL_COMMAND] TOOL... -- COMMAND [ARG...]
# A TOOL is a command name, an absolute path, or INTERPRETER:MODULE for a
# Python module that INTERPRETER must be able to import. --works names what
# is missing when SHELL_COMMAND (run with sh -c, its output dropped) fails:
# a part of a tool, a plugin. --missing names something found missing when
# the project was configured.
set -u
missing=""
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
    case $1 in
    --missing)
        missing="$missing, $2"
        shift 2
        continue
        ;;
    --works)
        sh -c "$3" >/dev/null 2>&1 || missing="$missing, $2"
        shift 3
        continue
        ;;
    *:*)
        interpreter=${1%%:*}
        module=${1#*:}
        if ! command -v "$interpreter" >/dev/null 2>&1 \
            || ! "$interpreter" -c "import $module" >/dev/null 2>&1; then
            missing="$missing, the Python module $module (for $interpreter)"
        fi
        ;;
    *)
        command -v "$1" >/dev/null 2>&1 || missing="$missing, $1"
        ;;
    esac
    shift
done
if [ "$#" -eq 0 ]; then
    echo "usage: needs.sh [--missing WHAT] [--works WHAT SHELL_COMMAND] TOOL... -- COMMAND [ARG...]" >&2
    exit 2
fi
shift
if [ -n "$missing" ]; then
    missing=${missing#, }
    if [ "${MAHOUJIN_REQUIRE_ALL_TESTS:-}" = 1 ]; then
        echo "FAIL: this test needs $missing (scripts/setup.sh test installs every test tool)"
        exit 1
    fi
    echo "SKIPPED: this test needs $missing (scripts/setup.sh test installs every test tool)"
    exit 77
fi
exec "$@"
