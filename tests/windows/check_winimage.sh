#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# What the Windows program's executable holds, read with mingw-w64's objdump
# and from its PE header: a GUI program, Terminal Server aware, with no time
# stamp, that needs no DLL beyond Windows' own, and carries its icon, version
# record and manifest. Run by the windows preset's tests and by check_wine.sh.
# usage: check_winimage.sh OBJDUMP EXE
set -eu
objdump=$1 exe=$2
. "$(dirname "$0")/../../harness/checks.sh"

headers=$(mktemp)
trap 'rm -f "$headers"' EXIT
if ! "$objdump" -p "$exe" >"$headers"; then
    fail "objdump reads $exe"
    finish
    exit 1
fi

imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' "$headers" | tr '[:lower:]' '[:upper:]' | sort | tr '\n' ' ')
echo "size $(wc -c <"$exe") bytes; imports: $imports"
check "it needs no DLL beyond Windows' own (KERNEL32, USER32, GDI32, msvcrt)" \
    test "$imports" = "GDI32.DLL KERNEL32.DLL MSVCRT.DLL USER32.DLL "

subsystem=$(sed -n 's/^Subsystem[[:space:]]*\([0-9a-fA-F]*\).*/\1/p' "$headers")
check "it is a Windows GUI program (subsystem $subsystem)" test "$((0x${subsystem:-0}))" -eq 2

# IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE
characteristics=$(sed -n 's/^DllCharacteristics[[:space:]]*\([0-9a-fA-F]*\).*/\1/p' "$headers")
check "it is Terminal Server aware (DllCharacteristics 0x$characteristics)" \
    test "$((0x${characteristics:-0} & 0x8000))" -ne 0

# The COFF header's TimeDateStamp, 8 bytes after the "PE\0\0" that the DOS
# header's e_lfanew (at 0x3c) points to.
word() { od -An -tu4 -j "$1" -N4 "$exe" | tr -d ' '; }
pe=$(word 60)
stamp=$(word $((pe + 8)))
check "it has no time stamp (TimeDateStamp $stamp)" test "$stamp" = 0

# The resource types at the top of the resource tree: RT_ICON 3,
# RT_GROUP_ICON 14, RT_VERSION 16, RT_MANIFEST 24.
types=$(sed -n '/^The .rsrc Resource Directory section/,/Resources start/p' "$headers" |
    sed -n 's/^[0-9a-f]*   Entry: ID: \(0x[0-9a-f]*\),.*/\1/p' | while read -r id; do echo $((id)); done | sort -n | tr '\n' ' ')
check "it carries its icon, version record and manifest (resource types $types)" test "$types" = "3 14 16 24 "
finish
