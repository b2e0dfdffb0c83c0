#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Runs a command while a process named orca of this user runs, as the
# caller's own screen reader would: Orca refuses to start beside any process
# of that name and user (it looks with pgrep -u UID -x orca), so that is all
# of the caller's Orca a test that starts Orca of its own can meet.
# usage: beside_orca.sh COMMAND [ARG...]
set -eu
work=$(mktemp -d)
cp "$(command -v sleep)" "$work/orca"
"$work/orca" 600 &
other=$!
trap 'kill "$other" 2>/dev/null || true; rm -rf "$work"' EXIT
if ! pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "beside_orca.sh: the process named orca cannot be seen" >&2
    exit 1
fi
status=0
"$@" || status=$?
exit "$status"
