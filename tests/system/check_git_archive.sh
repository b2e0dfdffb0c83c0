#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# A forge's source download: `git archive` of the checkout (its commit, with
# the uncommitted edits to tracked files, as scripts/dist.sh takes them),
# unpacked, with neither .git nor MANIFEST, where git fails if run. Its files
# are then the tree less its build trees (scripts/release.sh): it configures
# and builds with the default preset (build/ inside it) and passes the tests
# that tell the project's files apart from the rest, reuse_lint,
# source_tarball and debian_package, besides tst_square. A test skipped for
# want of a tool fails here as it does in the caller's run
# (MAHOUJIN_REQUIRE_ALL_TESTS is passed on).
# usage: check_git_archive.sh SOURCE_DIR
set -u
src=$1
. "$(dirname "$0")/../../harness/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

commit=$(git -C "$src" stash create) && commit=${commit:-HEAD} &&
    mkdir "$work/tree" &&
    git -C "$src" archive --format=tar "$commit" | tar --extract --directory="$work/tree" || {
    fail "git archive of $src"
    finish
    exit 1
}
tree="$work/tree"
check "the archive holds neither .git nor MANIFEST" sh -c "test ! -e '$tree/.git' && test ! -e '$tree/MANIFEST'"

mkdir "$work/nogit"
printf '#!/bin/sh\necho "git run in the unpacked archive: git $*" >&2\nexit 1\n' >"$work/nogit/git"
chmod 755 "$work/nogit/git"
tests='^(tst_square|reuse_lint|source_tarball|debian_package)$'
status=0
(
    PATH="$work/nogit:$PATH" &&
        export PATH &&
        cd "$tree" &&
        cmake --preset default -DMAHOUJIN_BUILD_BENCHMARKS=OFF &&
        cmake --build --preset default --target mahoujin tst_square &&
        ctest --preset default --parallel 2 -R "$tests"
) >"$work/build.log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || ! grep -q '100% tests passed, 0 tests failed out of 4$' "$work/build.log"; then
    cat "$work/build.log"
else
    grep -E '^ *[0-9]+/4 Test|tests passed' "$work/build.log"
fi
check "configured, built with build/ inside it and passed tst_square, reuse_lint, source_tarball and debian_package (status $status)" \
    sh -c "test $status -eq 0 && grep -q '100% tests passed, 0 tests failed out of 4\$' '$work/build.log'"
finish
