#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Writes everything a release carries into OUTDIR, each made by its own
# script, and SHA256SUMS, their checksums (sha256sum -c SHA256SUMS):
#   mahoujin-VERSION.tar.xz     the source (scripts/dist.sh)
#   mahoujin_VERSION_amd64.deb  the Debian package (scripts/package.sh)
#   mahoujin.exe                the Windows program (scripts/windows.sh)
#   mahoujin.html               the web page (scripts/web.sh)
#   ./scripts/bundle.sh OUTDIR [WINDOWS_BUILDDIR WEB_BUILDDIR]
# The build trees are the presets' build-windows/ and build-web/ unless
# given. Each piece is reproducible, so two runs on the same commit give the
# same bytes. Installs what is missing through setup.sh, as each script does.
set -eu
if [ "$#" -ne 1 ] && [ "$#" -ne 3 ]; then
    echo "usage: bundle.sh OUTDIR [WINDOWS_BUILDDIR WEB_BUILDDIR]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd -P)
windows_build=${2:-$root/build-windows}
web_build=${3:-$root/build-web}
if ! command -v sha256sum >/dev/null 2>&1; then
    echo "bundle.sh: sha256sum is not installed (Debian package coreutils)" >&2
    exit 1
fi
mkdir -p "$1"
out=$(cd "$1" && pwd -P)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
# piece NAME COMMAND...: one piece, its log shown only when it fails.
piece() {
    name=$1
    shift
    "$@" >"$work/$name.log" 2>&1 || {
        cat "$work/$name.log" >&2
        echo "bundle.sh: $name failed (its log above)" >&2
        exit 1
    }
}
piece dist.sh "$root/scripts/dist.sh" "$work/out"
piece package.sh "$root/scripts/package.sh" "$work/out"
piece windows.sh "$root/scripts/windows.sh" "$work/out" "$windows_build"
piece web.sh "$root/scripts/web.sh" "$work/out" "$web_build"

# Only what this run made, with its checksums, in one step.
(cd "$work/out" && export LC_ALL=C && sha256sum -- * >"$work/SHA256SUMS")
mv "$work/SHA256SUMS" "$work/out/"
for file in "$work/out"/*; do
    cp "$file" "$out/"
done
(cd "$work/out" && export LC_ALL=C && ls) | sed "s|^|$out/|"
