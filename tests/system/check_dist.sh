#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The source release, as a distribution takes it: scripts/dist.sh, run
# twice, writes the same mahoujin-VERSION.tar.xz, holding exactly the
# project's files and their MANIFEST, owned by 0/0 and stamped with the date
# of the latest changelog entry, or with SOURCE_DATE_EPOCH when that is set
# (as a Debian package build sets it, from the packager's changelog). Unpacked where git cannot be run, the tarball
# writes itself again byte for byte, and it configures, builds and passes the
# quick tests with its build tree inside it (obj-<host type>/, where Debian's
# builds put it): as the caller or, when that is root, as nobody, whose
# rights are a user's (what builds as nobody builds as root).
# usage: check_dist.sh SOURCE_DIR VERSION
set -u
# The quick tests, the licence check among them with a build tree inside
# the tree (a release check, so the configure asks for those). A test skipped for want of a tool fails here as it does in the
# caller's run (MAHOUJIN_REQUIRE_ALL_TESTS is passed on).
build="obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE 2>/dev/null)"
quick='^(tst_square|tst_pelk|reuse_lint)$'
build_and_test() { # TREE LOG
    (
        cd "$1" &&
            cmake -S . -B "$build" -G Ninja -DBUILD_TESTING=ON -DMAHOUJIN_RELEASE_TESTS=ON -DMAHOUJIN_BUILD_BENCHMARKS=OFF &&
            cmake --build "$build" --target mahoujin tst_square tst_pelk &&
            ctest --test-dir "$build" -R "$quick" --output-on-failure
    ) >"$2" 2>&1
}
# check_dist.sh --build TREE LOG: that alone, as the user it is run as.
if [ "${1:-}" = --build ]; then
    build_and_test "$2" "$3"
    exit
fi
src=$1
version=$2
. "$(dirname "$0")/../../harness/checks.sh"
. "$src/scripts/release.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work" # another user builds in here too
name=mahoujin-$version
tarball="$work/first/$name.tar.xz"

# Whether the caller has set SOURCE_DATE_EPOCH or not, each run below says
# which it is: the first two and the unpacked tarball's without it, the
# third with a date an hour after the changelog's, as a packager's entry
# gives it.
unset SOURCE_DATE_EPOCH
changelog_epoch=$(release_date "$src")
for run in first second later; do
    epoch=""
    [ "$run" = later ] && epoch=$((changelog_epoch + 3600))
    ${epoch:+env SOURCE_DATE_EPOCH=$epoch} "$src/scripts/dist.sh" "$work/$run" >"$work/$run.log" 2>&1 || {
        cat "$work/$run.log"
        fail "dist.sh ($run run)"
        finish
        exit 1
    }
done
check "dist.sh writes $name.tar.xz" test -f "$tarball"
[ -f "$tarball" ] || {
    finish
    exit 1
}
check "two runs give identical tarballs" cmp "$tarball" "$work/second/$name.tar.xz"

# What it holds: one folder, the project's files and MANIFEST, no more.
release_files "$src" >"$work/files" || {
    fail "the project's files can be told"
    finish
    exit 1
}
{
    grep -vx MANIFEST "$work/files"
    echo MANIFEST
} | sed "s|^|$name/|" | LC_ALL=C sort >"$work/expected"
tar --list --file="$tarball" >"$work/members"
grep -v '/$' "$work/members" >"$work/member-files"
check "it holds the project's $(wc -l <"$work/files") files and MANIFEST, nothing else" \
    cmp -s "$work/member-files" "$work/expected"
check "every member is inside $name/" sh -c "! grep -v '^$name/' '$work/members'"
check "members are in bytewise order" sh -c "LC_ALL=C sort -c '$work/members'"
stamped() { # TARBALL EPOCH: every member's time stamp is EPOCH
    tar --list --verbose --numeric-owner --full-time --utc --file="$1" |
        awk -v d="$(date -u -d "@$2" '+%Y-%m-%d %H:%M:%S')" '$4 " " $5 != d { bad = 1 } END { exit bad }'
}
tar --list --verbose --numeric-owner --full-time --utc --file="$tarball" >"$work/listing"
check "every member is owned by 0/0" sh -c "awk '\$2 != \"0/0\" { bad = 1 } END { exit bad }' '$work/listing'"
check "every member is stamped $(date -u -d "@$changelog_epoch" '+%F %T') UTC, the changelog's date" \
    stamped "$tarball" "$changelog_epoch"
check "with SOURCE_DATE_EPOCH set, every member is stamped $(date -u -d "@$epoch" '+%F %T') UTC, its date" \
    stamped "$work/later/$name.tar.xz" "$epoch"
check "modes are 644, 755 and folders 755" \
    sh -c "awk '\$1 !~ /^(-rw-r--r--|-rwxr-xr-x|drwxr-xr-x)\$/ { bad = 1 } END { exit bad }' '$work/listing'"

# Where it is unpacked there is no repository, and git, if run, fails.
mkdir "$work/nogit"
printf '#!/bin/sh\necho "git run in the unpacked tarball: git $*" >&2\nexit 1\n' >"$work/nogit/git"
chmod 755 "$work/nogit/git"
PATH="$work/nogit:$PATH"
export PATH
mkdir "$work/unpacked"
tar --extract --file="$tarball" --directory="$work/unpacked"
tree="$work/unpacked/$name"
"$tree/scripts/dist.sh" "$work/again" >"$work/again.log" 2>&1 || cat "$work/again.log"
check "the unpacked tarball writes the same tarball again" cmp "$tarball" "$work/again/$name.tar.xz"

report() { # WHO LOG STATUS
    if [ "$3" -ne 0 ] || ! grep -q '100% tests passed, 0 tests failed out of 3$' "$2"; then
        cat "$2"
    else
        grep 'tests passed' "$2"
    fi
    check "as $1: configured, built and passed tst_square, tst_pelk and reuse_lint in $build/ (status $3)" \
        sh -c "test $3 -eq 0 && grep -q '100% tests passed, 0 tests failed out of 3\$' '$2'"
}
if [ "$(id -u)" -ne 0 ]; then
    status=0
    build_and_test "$tree" "$work/build.log" || status=$?
    report "$(id -un)" "$work/build.log" "$status"
else
    if command -v setpriv >/dev/null 2>&1 && id nobody >/dev/null 2>&1; then
        mkdir "$work/nobody" "$work/home"
        tar --extract --file="$tarball" --directory="$work/nobody"
        chown -R nobody "$work/nobody" "$work/home"
        status=0
        setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups env HOME="$work/home" \
            sh "$work/nobody/$name/tests/system/check_dist.sh" --build "$work/nobody/$name" "$work/home/build.log" ||
            status=$?
        report nobody "$work/home/build.log" "$status"
    else
        check "as root, setpriv and the user nobody are there to build as another user" false
    fi
fi
finish
