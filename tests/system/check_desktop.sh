#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The launcher and the AppStream metadata validate cleanly.
# usage: check_desktop.sh DESKTOP_FILE METAINFO_FILE
set -u
. "$(dirname "$0")/../../harness/checks.sh"
# desktop-file-validate exits 0 even on errors: any output is a finding.
findings=$(desktop-file-validate "$1" 2>&1)
[ -z "$findings" ] || echo "$findings"
check "desktop-file-validate $(basename "$1") finds nothing" test -z "$findings"
appstreamcli validate --pedantic --no-net "$2"
check "appstreamcli validate --pedantic $(basename "$2")" appstreamcli validate --pedantic --no-net "$2"
finish
