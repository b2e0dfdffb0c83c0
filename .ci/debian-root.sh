#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Runs the README's set-up and test command in a fresh minimal Debian root,
# as on a new machine of that release:
#   .ci/debian-root.sh SUITE [PRESET...]      (as root; e.g. trixie)
# The root is made with mmdebstrap --variant=minbase from the Debian mirror
# apt already uses here (MAHOUJIN_MIRROR overrides it) with Debian's main
# alone, as the installer leaves it, and sudo, with a user whom sudo lets run
# anything without a password. The tree goes in as its source tarball
# (scripts/dist.sh), unpacked in /src with no .git, as a user or a
# distribution starts from a release. There scripts/setup.sh runs first as
# that user (run: the first apt-get update, through sudo) and as root (test),
# and must pass and say that it leaves out the optional Japanese speech,
# whose voice is in contrib; then contrib is added, as the Orca test in
# Japanese needs, and ./scripts/test.sh [PRESET...] runs as root: it
# installs the rest with scripts/setup.sh, builds and runs the suite. The
# root lives in private mount and process namespaces, so its mounts and
# processes end with it, whatever the way out; the root is then removed
# (kept, and its place said, with MAHOUJIN_KEEP_ROOT=1). JOBS,
# MAHOUJIN_TEST_EXCLUDE and MAHOUJIN_TEST_LABELS are passed on.
set -eu
if [ $# -lt 1 ]; then
    echo "usage: debian-root.sh SUITE [PRESET...]" >&2
    exit 2
fi
suite=$1
shift
src=$(cd "$(dirname "$0")/.." && pwd)
fail() {
    echo "debian-root.sh: $*" >&2
    exit 1
}
started=$(date +%s)
stage() {
    echo "== [$(($(date +%s) - started)) s] $*"
}
[ "$(id -u)" -eq 0 ] || fail "must run as root (mmdebstrap, chroot and mounts)"
command -v mmdebstrap >/dev/null 2>&1 || "$src/scripts/setup.sh" ci

# The mirror of the host's own Debian release, as apt lists it (from the
# package lists it has fetched: fetched first if there are none).
mirror=${MAHOUJIN_MIRROR:-}
if [ -z "$mirror" ]; then
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    debian_mirror() {
        apt-get indextargets --format '$(ORIGIN)|$(LABEL)|$(CODENAME)|$(REPO_URI)' 'Created-By: Packages' |
            awk -F '|' -v c="$codename" '$1 == "Debian" && $2 == "Debian" && $3 == c { print $4; exit }'
    }
    mirror=$(debian_mirror)
    if [ -z "$mirror" ]; then
        apt-get update -qq || fail "apt-get update failed"
        mirror=$(debian_mirror)
    fi
    [ -n "$mirror" ] || fail "apt lists no Debian mirror for $codename; set MAHOUJIN_MIRROR"
fi

root=$(mktemp -d "${TMPDIR:-/var/tmp}/mahoujin-$suite.XXXXXX")
inside=""
waiter=""
# Nothing of the host may be mounted in the root when it is removed; the
# namespaces make sure of it, and this looks again before deleting.
cleanup() {
    status=$?
    trap - EXIT HUP INT TERM
    # Stopped early: unshare --fork holds back SIGTERM while it waits, so it
    # is killed, and with it (--kill-child) every process of its namespace.
    [ -z "$waiter" ] || kill "$waiter" 2>/dev/null || true
    if [ -n "$inside" ]; then
        kill -KILL "$inside" 2>/dev/null || true
        wait "$inside" 2>/dev/null || true
    fi
    mounted=$(awk -v r="$root/" 'index($5 "/", r) == 1 { print $5 }' /proc/self/mountinfo | sort -r)
    for m in $mounted; do
        umount -l "$m" || true
    done
    if awk -v r="$root/" 'index($5 "/", r) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
        echo "debian-root.sh: something is still mounted in $root; left in place" >&2
        exit 1
    elif [ "${MAHOUJIN_KEEP_ROOT:-}" = 1 ]; then
        echo "debian-root.sh: the root is kept in $root" >&2
    else
        # In parts, several at once: the removal of each of a root's many
        # files waits on the disk, and one rm waits for them in turn.
        find "$root" -mindepth 3 -maxdepth 3 -print0 | xargs -0 -r -P 8 -n 32 rm -rf --one-file-system
        rm -rf --one-file-system "$root"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'echo "debian-root.sh: stopped by a signal" >&2; exit 1' HUP INT TERM

stage "a fresh Debian $suite root from $mirror"
mmdebstrap --quiet --variant=minbase --components=main --include=sudo,ca-certificates "$suite" "$root" "$mirror" ||
    fail "mmdebstrap $suite failed"
# The certificate authorities this machine adds to Debian's (a proxy's, say)
# are the root's too, as on a machine of this site: npm reaches its registry
# over TLS. Node takes the system's list only when told (NODE_EXTRA_CA_CERTS).
if ls /usr/local/share/ca-certificates/*.crt >/dev/null 2>&1; then
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
    chroot "$root" update-ca-certificates >/dev/null || fail "update-ca-certificates failed in the root"
fi
chroot "$root" useradd --create-home --shell /bin/sh builder
echo 'builder ALL=(ALL:ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/builder"
chmod 440 "$root/etc/sudoers.d/builder"
# The machine's own name resolves, as the installer makes it (else sudo warns).
printf '127.0.1.1\t%s\n' "$(uname -n)" >>"$root/etc/hosts"
# No service of a package installed there starts (policy-rc.d, as in a
# container).
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

mkdir "$root/src" "$root/dist"
"$src/scripts/dist.sh" "$root/dist" >/dev/null || fail "dist.sh failed"
tar -xf "$root"/dist/mahoujin-*.tar.xz --strip-components=1 -C "$root/src"
rm -rf "$root/dist"

# What runs in the root, as root, from /src: the set-up as the sudo user and
# as root, each saying once that it leaves out the Japanese speech; then
# contrib, and the tests.
# shellcheck disable=SC2016 # expanded in the root
in_root='
    set -u
    say() { echo "== [in the root] $*"; }
    as_user() { setpriv --reuid=builder --regid=builder --init-groups env HOME=/home/builder USER=builder "$@"; }
    setup() { # LOG COMMAND...: runs it, its output in LOG and shown
        log=$1
        shift
        status=0
        "$@" >"$log" 2>&1 || status=$?
        cat "$log"
        [ "$status" -eq 0 ] || { echo "debian-root.sh: $* failed (status $status)" >&2; exit 1; }
    }
    left_out_once() { # LOG
        [ "$(grep -c "^setup.sh: leaving out" "$1")" -eq 1 ] ||
            { echo "debian-root.sh: setup.sh did not say once that it left out the Japanese speech" >&2; exit 1; }
    }
    say "scripts/setup.sh run, as a user with sudo, with main alone"
    setup /tmp/setup-run.log as_user ./scripts/setup.sh run
    say "scripts/setup.sh test, as root, with main alone"
    setup /tmp/setup-test.log ./scripts/setup.sh test
    left_out_once /tmp/setup-test.log
    say "scripts/setup.sh test again, as the user: nothing to install"
    setup /tmp/setup-again.log as_user ./scripts/setup.sh test
    left_out_once /tmp/setup-again.log
    ! grep -q "^setup.sh: installing" /tmp/setup-again.log ||
        { echo "debian-root.sh: setup.sh installed again what it had installed" >&2; exit 1; }
    rm -f /tmp/setup-*.log
    say "contrib added"
    echo "$CONTRIB" >/etc/apt/sources.list.d/contrib.list
    unset CONTRIB
    apt-get -qq update || { echo "debian-root.sh: apt-get update failed" >&2; exit 1; }
    say "scripts/setup.sh test, with contrib"
    setup /tmp/setup-contrib.log ./scripts/setup.sh test
    rm -f /tmp/setup-contrib.log
    say "./scripts/test.sh $*"
    MAHOUJIN_TESTS_AFTER=/.tests-may-start exec ./scripts/test.sh "$@"
'
# MAHOUJIN_TESTS_AFTER names a file: the root's tests wait until it exists,
# while its set-up and build go on at once (.ci/run runs the Debian 12 suite
# meanwhile, so that two suites never share the processors; test.sh waits).
if [ -n "${MAHOUJIN_TESTS_AFTER:-}" ]; then
    (
        while [ ! -e "$MAHOUJIN_TESTS_AFTER" ]; do sleep 1; done
        : >"$root/.tests-may-start"
    ) &
    waiter=$!
else
    : >"$root/.tests-may-start"
fi
stage "the set-up with main alone, then ./scripts/test.sh $* with contrib, in Debian $suite"
# In the background, so that a signal to this script ends it at once.
# shellcheck disable=SC2016 # expanded inside the namespaces
CONTRIB="deb $mirror $suite contrib" unshare --mount --propagation private --pid --fork --kill-child sh -eu -c '
    root=$1
    in_root=$2
    shift 2
    # The root a mount of its own, so that a test may make a mount namespace
    # of its own inside it (unshare --mount-proc) as on a machine.
    mount --bind "$root" "$root"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CONTRIB="$CONTRIB" \
        NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt \
        ${JOBS:+JOBS=$JOBS} ${CI:+CI=$CI} ${MAHOUJIN_TEST_EXCLUDE:+MAHOUJIN_TEST_EXCLUDE=$MAHOUJIN_TEST_EXCLUDE} ${MAHOUJIN_TEST_LABELS:+MAHOUJIN_TEST_LABELS=$MAHOUJIN_TEST_LABELS} \
        sh -c "cd /src && $in_root" in-root "$@"
' sh "$root" "$in_root" "$@" &
inside=$!
status=0
wait "$inside" || status=$?
inside=""
[ "$status" -eq 0 ] || fail "the set-up or ./scripts/test.sh $* failed in Debian $suite (status $status)"
stage "passed in Debian $suite"
