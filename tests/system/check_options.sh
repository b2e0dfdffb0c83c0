#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# --help and --version answer on standard output with status 0, with no
# display at all, and the manual page lists both. An answer that cannot be
# written (standard output closed, full, a pipe nobody reads) is one line on
# standard error and status 1; what neither the program nor Qt takes is one
# line naming it and status 2; Qt's options and their values pass through.
# usage: check_options.sh PROGRAM VERSION MANPAGE
set -u
program=$1
version=$2
manpage=$3
. "$(dirname "$0")/../../harness/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

no_display="env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR"

# run ARGUMENT...: the program's answer without any display, in $work/out and $work/err.
run() {
    status=0
    $no_display "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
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

# said LABEL STATUS PATTERN: the last run ended with STATUS and standard
# error holds one line, the program's, matching PATTERN (grep -E).
said() {
    check "$1: status $2 (got $status), one line: $(cat "$work/err")" \
        test "$status" -eq "$2" -a "$(grep -c . "$work/err")" -eq 1 -a "$(grep -cE "^mahoujin: $3" "$work/err")" -eq 1
}

# shellcheck disable=SC2086
for option in --help --version; do
    status=0
    $no_display "$program" "$option" >&- 2>"$work/err" || status=$?
    said "$option with standard output closed" 1 "cannot write to standard output"
    status=0
    $no_display "$program" "$option" >/dev/full 2>"$work/err" || status=$?
    said "$option into a full disk (/dev/full)" 1 "cannot write to standard output: "
    status=$($no_display python3 -c '
import os, subprocess, sys
read, write = os.pipe()
os.close(read)
print(subprocess.call(sys.argv[2:], stdout=write, stderr=open(sys.argv[1] + ".err", "w")))' "$work/unread" "$program" "$option" 2>/dev/null \
        | tail -n 1)
    mv "$work/unread.err" "$work/err" 2>/dev/null || : >"$work/err"
    said "$option into a pipe nobody reads" 1 "cannot write to standard output: "
done

run --bogus
said "--bogus" 2 "unrecognized option '--bogus'.*--help"
run -x
said "-x" 2 "unrecognized option '-x'"
run word
said "a stray word" 2 "unexpected argument 'word'.*--help"
run -style fusion word
said "a stray word after Qt's options" 2 "unexpected argument 'word'"
check "nothing on standard output for a fault" test ! -s "$work/out"

# Qt's options, with their values, are Qt's: with no display the program
# goes on to say it cannot open its window (status 1), as without them.
x=97 # an X display number with no server behind it
while [ -e "/tmp/.X11-unix/X$x" ]; do
    x=$((x + 1))
done
for options in "-style fusion" "-style=fusion" "--style fusion" "-platform xcb" "-display :$x" "-stylesheet x" \
    "-reverse" "-qwindowtitle t" "-qwindowgeometry 100x100" "-platformtheme x" "-session s" "-geometry 10x10" \
    "-style --help" "-style -v"; do
    # shellcheck disable=SC2086
    run $options
    said "$options passes to Qt" 1 "cannot open its window: "
done

# The manual page's OPTIONS section names both, in roff's spelling of "-".
options=$(sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' "$manpage")
check "the manual page lists --help" sh -c "printf '%s' \"\$1\" | grep -qF -- '\\-\\-help'" sh "$options"
check "the manual page lists --version" sh -c "printf '%s' \"\$1\" | grep -qF -- '\\-\\-version'" sh "$options"
finish
