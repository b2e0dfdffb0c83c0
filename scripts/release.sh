# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# What a release is made of, in one place; sourced by dist.sh, package.sh
# and the licence check (tests/system/check_reuse.sh).
#
# release_files ROOT    the project's files in the source tree ROOT, one
#                       path a line, relative to ROOT, sorted bytewise: in a
#                       git checkout the files git tracks (git ls-files), in
#                       an unpacked source tarball the files its MANIFEST
#                       lists (MANIFEST included). Whatever else lies in the
#                       tree (build trees, packages) is not the project's.
#                       In a tree with neither (a forge's download, made by
#                       git archive: no .git, no MANIFEST) they are every
#                       file in it but those in build trees: a folder holding
#                       CMakeCache.txt (build/, build-sanitize/, Debian's
#                       obj-*/, one's own) and package.sh's private folders
#                       (release_scratch).
# release_version ROOT  the version of the latest entry of dist/changelog
# release_date ROOT     its time stamp, in seconds since the epoch: the one
#                       source of SOURCE_DATE_EPOCH, with or without git
# Each prints a one-line message on standard error and fails when it cannot.
# release_scratch       the name, before a random suffix, of package.sh's
#                       private folder in the source tree

release_scratch=build-package

release_files() {
    if [ -e "$1/.git" ]; then
        if ! command -v git >/dev/null 2>&1; then
            echo "$1 is a git checkout and git is not installed (Debian package git)" >&2
            return 1
        fi
        # Tracked files only: what is not committed is not released.
        release_listed=$(git -C "$1" -c core.quotePath=false ls-files) || return 1
        [ -n "$release_listed" ] || {
            echo "git ls-files lists nothing in $1" >&2
            return 1
        }
        printf '%s\n' "$release_listed" | LC_ALL=C sort
    elif [ -f "$1/MANIFEST" ]; then
        LC_ALL=C sort "$1/MANIFEST"
    else
        # package.sh's folder is skipped by its name: it holds no
        # CMakeCache.txt until its build tree is configured.
        release_listed=$(cd "$1" && find . -mindepth 1 \( -type d \( -path "./$release_scratch.*" \
            -o -exec test -e {}/CMakeCache.txt \; \) -prune \) -o \( -type f -o -type l \) -print) ||
            return 1
        [ -n "$release_listed" ] || {
            echo "$1 is neither a git checkout nor an unpacked source tarball, and holds no files" >&2
            return 1
        }
        printf '%s\n' "$release_listed" | sed 's|^\./||' | LC_ALL=C sort
    fi
}

release_version() {
    dpkg-parsechangelog -l "$1/dist/changelog" -SVersion
}

release_date() {
    dpkg-parsechangelog -l "$1/dist/changelog" -STimestamp
}
