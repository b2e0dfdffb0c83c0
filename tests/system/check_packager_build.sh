#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The release tarball built as a Debian packager builds it: unpacked beside
# itself as the .orig.tar.xz, with a debian/ directory as a strict packager
# writes one (tests/fixtures/debian/: debhelper's cmake build system with
# Ninja, every hardening flag; with the project's own copyright file),
# `dpkg-buildpackage -us -uc` makes the source and binary packages. Its
# dh_auto_test runs every test the build tree registers with the packager's
# SOURCE_DATE_EPOCH, build flags and environment (HOME in the tree,
# debian/.debhelper/generated/_source/home): every test passes, or is
# skipped and says why. MAHOUJIN_REQUIRE_ALL_TESTS is not set
# in a packager's build; when the caller sets it, no test may be skipped
# there but packager_build itself, which does not build its tree again.
# usage: check_packager_build.sh SOURCE_DIR VERSION DEBIAN_DIR
set -u
src=$1
version=$2
debian=$3
. "$(dirname "$0")/../../harness/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$src/scripts/dist.sh" "$work" >"$work/dist.log" 2>&1 || {
    cat "$work/dist.log"
    fail "dist.sh"
    finish
    exit 1
}
tar --extract --file="$work/mahoujin-$version.tar.xz" --directory="$work"
mv "$work/mahoujin-$version.tar.xz" "$work/mahoujin_$version.orig.tar.xz"
tree="$work/mahoujin-$version"
cp -R "$debian" "$tree/debian"
cp "$tree/dist/copyright" "$tree/debian/copyright"
package_version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -SVersion)

# DEB_BUILD_OPTIONS is the packager's own: the caller's (nocheck, say) is
# replaced, so that the tests run, in as many jobs as CTest gives this test.
# debhelper hands its parallel level to CTest only under make; under Ninja
# CTest takes it from CTEST_PARALLEL_LEVEL, as on a packager's machine that
# sets it: two tests a job, as scripts/test.sh runs them.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-2}
status=0
(cd "$tree" && env -u MAHOUJIN_REQUIRE_ALL_TESTS DEB_BUILD_OPTIONS="parallel=$jobs" CTEST_PARALLEL_LEVEL="$((2 * jobs))" \
    dpkg-buildpackage -us -uc) \
    >"$work/build.log" 2>&1 ||
    status=$?
[ "$status" -eq 0 ] || cat "$work/build.log"
check "dpkg-buildpackage -us -uc builds the packages (status $status)" test "$status" -eq 0

# What dh_auto_test ran: every test the build tree holds, none failed.
# CTest's log of that run is kept before CTest is asked anything else.
build=$(find "$tree" -mindepth 1 -maxdepth 1 -type d -name 'obj-*' | head -n 1)
cp "$build/Testing/Temporary/LastTest.log" "$work/ctest.log" 2>/dev/null || : >"$work/ctest.log"
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+$' "$work/build.log" | tail -n 1)
echo "dh_auto_test: ${summary:-no summary of CTest's}"
registered=$(ctest --test-dir "${build:-$tree/none}" -N 2>/dev/null | sed -n 's/^Total Tests: //p')
check "dh_auto_test ran all the build tree's ${registered:-?} tests, and none failed" \
    test "$summary" = "100% tests passed, 0 tests failed out of ${registered:-none}"

# A test it skipped says why (harness/needs.sh), in CTest's log of the run.
sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$work/build.log" >"$work/skipped"
while IFS= read -r test; do
    reason=$(awk -v t="\"$test\" start time:" '$0 ~ "Testing: " { inside = 0 } index($0, t) == 1 { inside = 1 }
        inside && /^SKIPPED: / { print; exit }' "$work/ctest.log")
    echo "skipped $test: ${reason:-no reason given}"
    check "skipped $test says why" test -n "$reason"
    if [ "${MAHOUJIN_REQUIRE_ALL_TESTS:-}" = 1 ] && [ "$test" != packager_build ]; then
        fail "$test is skipped, and every test is required (MAHOUJIN_REQUIRE_ALL_TESTS=1)"
    fi
done <"$work/skipped"

for file in "mahoujin_$package_version.dsc" "mahoujin_${package_version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"; do
    check "dpkg-buildpackage wrote $file" test -s "$work/$file"
done
check "the binary package holds /usr/bin/mahoujin" sh -c \
    "dpkg-deb -c '$work/mahoujin_${package_version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb' | grep -q ' \\./usr/bin/mahoujin\$'"
finish
