#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# A forge's source download: `git archive` of the checkout (its commit, with
# the uncommitted edits to tracked files, as scripts/dist.sh takes them),
# unpacked, with neither .git nor MANIFEST, where git fails if run. Its files
# are then the tree less its build trees (scripts/release.sh): it configures
# with the default preset (build/ inside it) and passes reuse_lint there, and
# scripts/dist.sh run in it, beside that build tree, writes the very tarball
# the checkout writes. The two trees then hold the same files, byte for
# byte, so what source_tarball and debian_package check of that tarball (it
# builds, as root and as nobody, passes its tests and packages to the same
# bytes) holds for the download too.
# usage: check_git_archive.sh SOURCE_DIR VERSION
set -u
src=$1 version=$2
. "$(dirname "$0")/../../harness/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=mahoujin-$version

commit=$(git -C "$src" stash create) && commit=${commit:-HEAD} &&
    mkdir "$work/tree" &&
    git -C "$src" archive --format=tar "$commit" | tar --extract --directory="$work/tree" || {
    fail "git archive of $src"
    finish
    exit 1
}
tree="$work/tree"
check "the archive holds neither .git nor MANIFEST" sh -c "test ! -e '$tree/.git' && test ! -e '$tree/MANIFEST'"
"$src/scripts/dist.sh" "$work/checkout" >"$work/checkout.log" 2>&1 || cat "$work/checkout.log"

mkdir "$work/nogit"
printf '#!/bin/sh\necho "git run in the unpacked archive: git $*" >&2\nexit 1\n' >"$work/nogit/git"
chmod 755 "$work/nogit/git"
status=0
(
    PATH="$work/nogit:$PATH" &&
        export PATH &&
        cd "$tree" &&
        cmake --preset default -DMAHOUJIN_BUILD_BENCHMARKS=OFF &&
        ctest --preset default -R '^reuse_lint$'
) >"$work/build.log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || ! grep -q '100% tests passed, 0 tests failed out of 1$' "$work/build.log"; then
    cat "$work/build.log"
else
    grep -E 'tests passed' "$work/build.log"
fi
check "configured with build/ inside it and passed reuse_lint (status $status)" \
    sh -c "test $status -eq 0 && grep -q '100% tests passed, 0 tests failed out of 1\$' '$work/build.log'"
PATH="$work/nogit:$PATH" "$tree/scripts/dist.sh" "$work/archive" >"$work/archive.log" 2>&1 || cat "$work/archive.log"
check "dist.sh there, beside build/, writes the checkout's own $name.tar.xz, byte for byte" \
    cmp "$work/checkout/$name.tar.xz" "$work/archive/$name.tar.xz"
finish
