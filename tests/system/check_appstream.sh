#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# A software centre's view: a catalogue composed from the installed tree
# (appstreamcli compose) keeps the component with its licence, an icon, and
# the Japanese name, summary and every paragraph of the description.
# usage: check_appstream.sh BUILD_DIR APP_ID
set -eu
build_dir=$1
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../../harness/checks.sh"

cmake --install "$build_dir" --prefix "$work/root/usr" >/dev/null
appstreamcli compose --no-net --origin=mahoujin --result-root="$work/out" "$work/root" >"$work/compose.log" 2>&1 || {
    cat "$work/compose.log"
    fail "appstreamcli compose runs"
    finish
    exit 1
}
catalogue=$(find "$work/out" -name mahoujin.xml.gz | head -n 1)
check "compose wrote a catalogue" test -n "$catalogue"
[ -n "$catalogue" ] || {
    cat "$work/compose.log"
    finish
    exit 1
}
gzip -dc "$catalogue" >"$work/catalogue.xml"

# One line per field of a component (name, summary, each description
# paragraph) in one language, whitespace folded: LANG is "" for the
# untranslated text.
fields() { # FILE LANG
    python3 - "$1" "$2" "$id" <<'PY'
import sys
import xml.etree.ElementTree as ET

path, lang, cid = sys.argv[1:4]
LANG = "{http://www.w3.org/XML/1998/namespace}lang"
root = ET.parse(path).getroot()
comps = [root] if root.tag == "component" else root.findall("component")
for comp in comps:
    if comp.findtext("id") != cid:
        continue
    def ours(e):
        return e.get(LANG, "") == lang
    def text(e):
        return " ".join("".join(e.itertext()).split())
    for tag in ("name", "summary"):
        for e in comp.findall(tag):
            if ours(e):
                print(tag + ": " + text(e))
    # A metainfo file marks each paragraph; a catalogue has one
    # description element per language.
    for d in comp.findall("description"):
        for p in d.findall("p"):
            if ours(p) if p.get(LANG) else ours(d):
                print("p: " + text(p))
PY
}

metainfo="$work/root/usr/share/metainfo/$id.metainfo.xml"
fields "$metainfo" ja >"$work/ja.expected"
fields "$work/catalogue.xml" ja >"$work/ja.composed"
fields "$metainfo" "" >"$work/en.expected"
cat "$work/ja.composed"
check "the metainfo has a Japanese name, summary and description" \
    sh -c "grep -q '^name: ' '$work/ja.expected' && grep -q '^summary: ' '$work/ja.expected' && grep -q '^p: ' '$work/ja.expected'"
check "every English paragraph has a Japanese one" \
    test "$(grep -c '^p: ' "$work/ja.expected")" -eq "$(grep -c '^p: ' "$work/en.expected")"
check "the catalogue keeps the Japanese name, summary and every paragraph" \
    cmp -s "$work/ja.composed" "$work/ja.expected"
check "the catalogue names the licence MIT" grep -q '<project_license>MIT</project_license>' "$work/catalogue.xml"
check "the catalogue carries a cached icon of 64 px" grep -q '<icon type="cached" width="64" height="64">' "$work/catalogue.xml"
check "the catalogue carries a cached icon of 128 px" grep -q '<icon type="cached" width="128" height="128">' "$work/catalogue.xml"
finish
