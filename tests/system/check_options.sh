#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# --help and --version answer on standard output with status 0, with no
# display at all, and the manual page lists both.
# usage: check_options.sh PROGRAM VERSION MANPAGE
set -u
program=$1
version=$2
manpage=$3
. "$(dirname "$0")/../../harness/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run OPTION: the program's answer without any display, in $work/out and $work/err.
run() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR \
        "$program" "$1" >"$work/out" 2>"$work/err" || status=$?
}

for option in --version -v; do
    run "$option"
    check "$option: status 0 (got $status), nothing on standard error" test "$status" -eq 0 -a ! -s "$work/err"
    check "$option prints \"mahoujin $version\" (got \"$(cat "$work/out")\")" test "$(cat "$work/out")" = "mahoujin $version"
done

for option in --help -h; do
    run "$option"
    check "$option: status 0 (got $status), nothing on standard error" test "$status" -eq 0 -a ! -s "$work/err"
    check "$option gives the usage line" grep -q '^Usage: mahoujin \[Qt option\.\.\.\]$' "$work/out"
    check "$option says what the program does" grep -qi 'magic squares' "$work/out"
    check "$option says it takes only Qt's standard options" grep -q "no arguments of its own.*Qt's standard options" "$work/out"
    check "$option lists both options" sh -c "grep -q -- '--help' '$work/out' && grep -q -- '--version' '$work/out'"
    check "$option gives exit statuses 0 and 1" grep -qE 'Exit status: 0 .*; 1 ' "$work/out"
    check "$option is short (at most 24 lines)" test "$(wc -l <"$work/out")" -le 24
done

# The manual page's OPTIONS section names both, in roff's spelling of "-".
options=$(sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' "$manpage")
check "the manual page lists --help" sh -c "printf '%s' \"\$1\" | grep -qF -- '\\-\\-help'" sh "$options"
check "the manual page lists --version" sh -c "printf '%s' \"\$1\" | grep -qF -- '\\-\\-version'" sh "$options"
finish
