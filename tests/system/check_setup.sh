#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# What scripts/setup.sh says, run among stand-ins for id, dpkg-query, sudo and
# apt-get (nothing is installed): with packages missing it says in one line
# what it installs and for what before apt speaks, as root and through sudo;
# without sudo, and when sudo refuses, the same one line says what to run as
# root, and apt is never run; with nothing missing it says nothing.
# usage: check_setup.sh SOURCE_DIR
set -u
src=$1
. "$(dirname "$0")/../../harness/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-ins; FAKE_UID, FAKE_SUDO (allow or refuse) and FAKE_INSTALLED
# (yes: every package is there) choose how they answer.
mkdir "$work/bin"
for tool in grep env cat; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
cat >"$work/bin/id" <<'EOF'
#!/bin/sh
echo "$FAKE_UID"
EOF
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
[ "$FAKE_INSTALLED" = yes ] && printf 'install ok installed'
exit 0
EOF
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get ran: $*"
EOF
cat >"$work/sudo" <<'EOF'
#!/bin/sh
if [ "$FAKE_SUDO" = refuse ]; then
    echo "Sorry, user $(id -un 2>/dev/null) may not run sudo on this host." >&2
    exit 1
fi
[ "$1" = -l ] && exit 0
exec "$@"
EOF
chmod 755 "$work/bin"/* "$work/sudo"

setup() { # NAME UID SUDO(none|allow|refuse) INSTALLED: OUT/NAME.out, .err, .status
    rm -f "$work/bin/sudo"
    [ "$3" = none ] || cp "$work/sudo" "$work/bin/sudo"
    status=0
    env PATH="$work/bin" FAKE_UID="$2" FAKE_SUDO="$3" FAKE_INSTALLED="$4" \
        "$(command -v sh)" "$src/scripts/setup.sh" run >"$work/$1.out" 2>"$work/$1.err" || status=$?
    echo "$status" >"$work/$1.status"
    for stream in out err; do
        sed "s/^/    $1 $stream: /" "$work/$1.$stream"
    done
}
setup root 0 none no
setup sudo 1000 allow no
setup nosudo 1000 none no
setup refused 1000 refuse no
setup complete 1000 allow yes

# Installing: the one line first, naming the purpose and every package.
for case in root sudo; do
    first=$(head -n 1 "$work/$case.out")
    check "$case: the first line, before apt's, says it installs Debian packages for building and running" \
        sh -c "echo \"\$1\" | grep -q '^setup.sh: installing, for building and running the program, the Debian packages .*qt6-base-dev'" \
        - "$first"
    check "$case: apt-get then runs, update and install" \
        sh -c "sed -n 2p '$work/$case.out' | grep -q '^apt-get ran: .* update\$' &&
               sed -n 3p '$work/$case.out' | grep -q '^apt-get ran: .* install .*qt6-base-dev'"
    check "$case: ends with status 0, nothing on standard error" \
        sh -c "test \"\$(cat '$work/$case.status')\" -eq 0 && test ! -s '$work/$case.err'"
done

# Not installing: one line, the same with sudo refusing as without sudo.
hint=$(cat "$work/nosudo.err")
check "without sudo: one line says what to run as root, and for what" \
    sh -c "test \"\$(wc -l <'$work/nosudo.err')\" -eq 1 &&
           grep -q '^setup.sh: building and running the program needs .*as root, run: .*apt-get.* install .*qt6-base-dev' '$work/nosudo.err'"
check "refused by sudo: standard error is that same line, sudo's refusal not shown" \
    test "$(cat "$work/refused.err")" = "$hint"
for case in nosudo refused; do
    check "$case: apt-get never runs, status 1" \
        sh -c "! grep -q 'apt-get ran' '$work/$case.out' && test \"\$(cat '$work/$case.status')\" -eq 1"
done

check "nothing missing: nothing said, status 0" \
    sh -c "test ! -s '$work/complete.out' && test ! -s '$work/complete.err' && test \"\$(cat '$work/complete.status')\" -eq 0"
finish
