#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# What scripts/setup.sh says, run among stand-ins for id, dpkg-query,
# apt-cache, sudo and apt-get (nothing is installed): with packages missing it
# says in one line what it installs and for what before apt speaks, as root
# and through sudo; without sudo, and when sudo refuses, the same one line
# says what to run as root, and apt is never run; with nothing missing it says
# nothing. The optional Japanese speech is installed only where the package
# lists, fetched afresh on a new machine, have an install candidate for each
# of its packages; else one line says which were left out and why.
# usage: check_setup.sh SOURCE_DIR
set -u
src=$1
. "$(dirname "$0")/../../harness/checks.sh"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# The stand-ins. FAKE_UID and FAKE_SUDO (allow or refuse) choose how id and
# sudo answer; FAKE_ABSENT lists the packages not installed (all: none is).
# apt-cache answers from the package lists in $work/NAME.lists, a line
# "PACKAGE CANDIDATE" each ((none) for a package others merely name; no line
# for one apt does not know); apt-get update writes FAKE_FETCHED there.
mkdir "$work/bin"
for tool in grep env cat sed; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
cat >"$work/bin/id" <<'EOF'
#!/bin/sh
echo "$FAKE_UID"
EOF
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
for package; do :; done
case " $FAKE_ABSENT " in
*" all "* | *" $package "*) ;;
*) printf 'install ok installed' ;;
esac
exit 0
EOF
cat >"$work/bin/apt-cache" <<'EOF'
#!/bin/sh
# show succeeds for any package the lists name, as apt's does.
while read -r package candidate; do
    [ "$package" = "$2" ] || continue
    case $1 in
    policy) printf '%s:\n  Installed: (none)\n  Candidate: %s\n' "$package" "$candidate" ;;
    show) exit 0 ;;
    esac
done <"$FAKE_LISTS"
[ "$1" = policy ] || exit 100
EOF
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get ran: $*"
case " $* " in *" update "*) printf '%b' "$FAKE_FETCHED" >"$FAKE_LISTS" ;; esac
exit 0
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

# setup NAME ROLE UID SUDO(none|allow|refuse) ABSENT [LISTS [FETCHED]]: runs
# setup.sh ROLE with the package lists LISTS before apt-get update and
# FETCHED after it (printf %b strings); $work/NAME.out, .err, .status.
setup() {
    rm -f "$work/bin/sudo"
    [ "$4" = none ] || cp "$work/sudo" "$work/bin/sudo"
    printf '%b' "${6:-}" >"$work/$1.lists"
    status=0
    env PATH="$work/bin" FAKE_UID="$3" FAKE_SUDO="$4" FAKE_ABSENT="$5" FAKE_LISTS="$work/$1.lists" \
        FAKE_FETCHED="${7:-}" "$(command -v sh)" "$src/scripts/setup.sh" "$2" \
        >"$work/$1.out" 2>"$work/$1.err" || status=$?
    echo "$status" >"$work/$1.status"
    for stream in out err; do
        sed "s/^/    $1 $stream: /" "$work/$1.$stream"
    done
}
setup root run 0 none all
setup sudo run 1000 allow all
setup nosudo run 1000 none all
setup refused run 1000 refuse all
setup complete run 1000 allow ""
setup complete_test test 1000 allow ""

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

for case in complete complete_test; do
    check "$case: nothing missing, the Japanese speech included: nothing said, status 0" \
        sh -c "test ! -s '$work/$case.out' && test ! -s '$work/$case.err' && test \"\$(cat '$work/$case.status')\" -eq 0"
done

# The Japanese speech (setup.sh test): a new machine has no package lists
# before apt-get update, so the fetched ones decide. Debian 13 with main
# alone names the voice without having it; Debian 12 has no module at all.
module=speech-dispatcher-openjtalk dictionary=open-jtalk-mecab-naist-jdic voice=hts-voice-nitech-jp-atr503-m001
all="$module 0.0.3-1\n$dictionary 1.11-1\n$voice 1.05-1\n"
setup fresh_all test 0 none all "" "$all"
setup fresh_named test 0 none all "" "$module 0.0.3-1\n$dictionary 1.11-1\n$voice (none)\n"
setup fresh_unknown test 1000 allow all "" "$dictionary 1.11-1\n"
setup speech_only test 1000 allow "$module $dictionary $voice" "$all" "$all"
setup speech_none test 1000 allow "$module $dictionary $voice" "$dictionary 1.11-1\n" "$dictionary 1.11-1\n"

# install_line NAME: the packages apt-get was asked to install, one a line.
install_line() {
    sed -n 's/^apt-get ran: .* install -y --no-install-recommends //p' "$work/$1.out" | tr ' ' '\n' | grep -v '^$'
}
installs() { # NAME PACKAGE...: whether apt-get was asked to install every PACKAGE
    case=$1
    shift
    for p; do
        install_line "$case" | grep -qx "$p" || return 1
    done
}
speech_left_out_once() { # NAME: one line says so, naming the voice as lacking a candidate
    test "$(grep -c 'leaving out' "$work/$1.out")" -eq 1 &&
        grep 'leaving out' "$work/$1.out" | grep -q "$module.*$voice.*no install candidate for.* $voice"
}
ended_well() { # NAME: status 0, nothing on standard error
    test "$(cat "$work/$1.status")" -eq 0 && test ! -s "$work/$1.err"
}
for case in fresh_all speech_only; do
    check "$case: every candidate there, the three Japanese speech packages are installed, none said to be left out" \
        sh -c "! grep -q 'leaving out' '$work/$case.out'"
    check "$case: apt-get installs the three" installs "$case" $module $dictionary $voice
    check "$case: status 0, nothing on standard error" ended_well "$case"
done
check "fresh_all: the test tools are installed with the speech" installs fresh_all xvfb
check "speech_only: only the three missing packages are asked for" \
    test "$(install_line speech_only | sort | tr '\n' ' ')" = "$(printf '%s\n' $dictionary $voice $module | sort | tr '\n' ' ')"
for case in fresh_named fresh_unknown speech_none; do
    check "$case: one line, once, says the Japanese speech is left out and that apt has no candidate for the voice" \
        speech_left_out_once "$case"
    check "$case: none of the three is asked for" \
        sh -c "! grep '^apt-get ran: .* install ' '$work/$case.out' | grep -q 'openjtalk\\|naist\\|hts-voice'"
    check "$case: status 0, nothing on standard error" ended_well "$case"
done
check "fresh_named: the packages that have candidates are not said to lack one" \
    sh -c "! grep 'leaving out' '$work/fresh_named.out' | grep -q 'candidate for.*$dictionary'"
check "fresh_named: the test tools are still installed" installs fresh_named xvfb
check "speech_none: with the rest installed, apt-get never runs" \
    sh -c "! grep -q 'apt-get ran' '$work/speech_none.out'"
finish
