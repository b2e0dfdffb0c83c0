#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The Windows program as scripts/windows.sh builds it, afresh in DIR/build,
# with the cross build's own tests (windows_image, windows_resources) and
# its test programs; DIR/mahoujin.exe is what the checks under Wine run
# (the CTest fixture windows_program).
# usage: check_build.sh SOURCE_DIR DIR
set -u
root=$1 dir=$2
. "$root/harness/checks.sh"

# Afresh, so that every warning of the build is seen.
rm -rf "$dir"
mkdir -p "$dir"
log="$dir/build.log"
status=0
sh "$root/scripts/windows.sh" "$dir" "$dir/build" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -qi 'warning' "$log"; then
    cat "$log"
else
    grep -E '^ *[0-9]+/[0-9]+ Test|tests passed' "$log" || true
fi
check "scripts/windows.sh builds mahoujin.exe and passes the cross build's tests (status $status)" \
    sh -c "test $status -eq 0 && test -s '$dir/mahoujin.exe'"
check "with no warning from CMake or the compiler (-Wall -Wextra -Wpedantic)" sh -c "! grep -qi 'warning' '$log'"
for program in wine_driver mahoujin_failing_create; do
    check "the test program $program.exe is built" test -s "$dir/build/tests/windows/$program.exe"
done
finish
