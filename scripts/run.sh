#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Installs what building and running need, builds the program, and opens it.
# A tree built before (by this script or by test.sh) is only brought up to
# date, quietly; the tests are neither configured nor built here. Its
# arguments go to the program: ./scripts/run.sh -style fusion
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$root/build"}
"$root/scripts/setup.sh" run
if [ -f "$build_dir/CMakeCache.txt" ]; then
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    cmake --build "$build_dir" --target mahoujin >"$log" 2>&1 || {
        cat "$log" >&2
        exit 1
    }
    rm -f "$log"
    trap - EXIT
else
    BUILD_DIR="$build_dir" "$root/scripts/build.sh" -DBUILD_TESTING=OFF
fi
exec "$build_dir/app/mahoujin" "$@"
