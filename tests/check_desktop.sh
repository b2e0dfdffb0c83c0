#!/bin/sh
# The launcher and the AppStream metadata validate cleanly.
# usage: check_desktop.sh DESKTOP_FILE METAINFO_FILE
set -u
passed=0
failed=0
# desktop-file-validate exits 0 even on errors: any output is a finding.
findings=$(desktop-file-validate "$1" 2>&1)
if [ -z "$findings" ]; then
    echo "PASS: desktop-file-validate $(basename "$1")"
    passed=$((passed + 1))
else
    echo "FAIL: desktop-file-validate $(basename "$1"):"
    echo "$findings"
    failed=$((failed + 1))
fi
if appstreamcli validate --no-net "$2"; then
    echo "PASS: appstreamcli validate $(basename "$2")"
    passed=$((passed + 1))
else
    echo "FAIL: appstreamcli validate $(basename "$2")"
    failed=$((failed + 1))
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
