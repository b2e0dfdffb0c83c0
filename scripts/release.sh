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
# release_version ROOT  the version of the latest entry of dist/changelog
# release_date ROOT     its time stamp, in seconds since the epoch: the one
#                       source of SOURCE_DATE_EPOCH, with or without git
# Each prints a one-line message on standard error and fails when it cannot.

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
        echo "$1 is neither a git checkout nor an unpacked source tarball (no MANIFEST)" >&2
        return 1
    fi
}

release_version() {
    dpkg-parsechangelog -l "$1/dist/changelog" -SVersion
}

release_date() {
    dpkg-parsechangelog -l "$1/dist/changelog" -STimestamp
}
