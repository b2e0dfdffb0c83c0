#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The launcher validates cleanly, and the AppStream metadata with nothing
# but the findings tests/system/appstream.sh allows (no home page, on AppStream 1.0).
# usage: check_desktop.sh DESKTOP_FILE METAINFO_FILE
set -u
. "$(dirname "$0")/../../harness/checks.sh"
# desktop-file-validate exits 0 even on errors: any output is a finding.
findings=$(desktop-file-validate "$1" 2>&1)
[ -z "$findings" ] || echo "$findings"
check "desktop-file-validate $(basename "$1") finds nothing" test -z "$findings"
. "$(dirname "$0")/appstream.sh"
findings=$(appstream_findings validate --pedantic "$2")
echo "appstreamcli validate --pedantic $(basename "$2"):"
printf '%s\n' "$findings" | sed 's/^/    /'
check "the validator read $(basename "$2")" sh -c "printf '%s\n' \"\$1\" | grep -q '^passed '" sh "$findings"
unexpected=$(printf '%s\n' "$findings" | appstream_unexpected || true)
check "it reports nothing but url-homepage-missing (or, on AppStream 0.16, the unknown <developer>)${unexpected:+; also: $unexpected}" test -z "$unexpected"
finish
