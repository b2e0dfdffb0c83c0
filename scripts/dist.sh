#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Writes the source release, OUTDIR/mahoujin-VERSION.tar.xz:
#   ./scripts/dist.sh OUTDIR
# It holds the project's files (scripts/release.sh: git ls-files in a
# checkout) in one folder mahoujin-VERSION/, and MANIFEST, the list of them,
# so that the unpacked tarball knows its own files without git: the licence
# check lints exactly those, and dist.sh run there writes the same tarball
# again. VERSION and the time stamps come from the latest entry of
# dist/changelog (SOURCE_DATE_EPOCH, unless set), so two runs on the same
# commit, or one in its unpacked tarball, give the same bytes: names sorted,
# owner and group 0, modes 644 and 755, one time stamp, GNU tar format, xz
# in one thread with fixed settings.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd -P)
if [ $# -ne 1 ]; then
    echo "usage: dist.sh OUTDIR" >&2
    exit 2
fi
for tool in tar xz dpkg-parsechangelog; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "dist.sh: $tool is not installed (./scripts/setup.sh test installs it)" >&2
        exit 1
    fi
done
. "$root/scripts/release.sh"
version=$(release_version "$root")
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(release_date "$root")}
mkdir -p "$1"
out=$(cd "$1" && pwd -P)
name=mahoujin-$version

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
release_files "$root" >"$work/listed" || {
    echo "dist.sh: cannot tell the project's files" >&2
    exit 1
}
grep -vx MANIFEST "$work/listed" >"$work/files" || true
{
    cat "$work/files"
    echo MANIFEST
} | LC_ALL=C sort >"$work/manifest"

stage="$work/$name"
mkdir "$stage"
while IFS= read -r file; do
    case $file in
    */*) mkdir -p "$stage/${file%/*}" ;;
    esac
    cp -P "$root/$file" "$stage/$file" || {
        echo "dist.sh: $file is listed but cannot be copied (deleted and not committed?)" >&2
        exit 1
    }
done <"$work/files"
cp "$work/manifest" "$stage/MANIFEST"

# Every folder before what it holds, every name once, bytewise order.
(cd "$work" && find "$name" | LC_ALL=C sort) >"$work/members"
tar --create --file=- --format=gnu --owner=0 --group=0 --numeric-owner --mode='u=rwX,go=rX' \
    --mtime="@$SOURCE_DATE_EPOCH" \
    --directory="$work" --no-recursion --verbatim-files-from --files-from="$work/members" |
    xz --format=xz --check=crc64 -6 --threads=1 >"$work/$name.tar.xz"
# tar's status is lost in the pipe: the archive must hold every member.
tar --list --file="$work/$name.tar.xz" | sed 's|/$||' | cmp -s - "$work/members" || {
    echo "dist.sh: the archive does not hold the files listed" >&2
    exit 1
}
mv "$work/$name.tar.xz" "$out/$name.tar.xz"
echo "$out/$name.tar.xz"
