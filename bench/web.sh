#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# The web page's figures in headless Chromium and Firefox ESR (web.js), each
# against its baseline of the same run, and the verdicts against the goals:
# first contentful paint of mahoujin.html from disk <= 1.2 x a static page
# with the same elements and no module; Create 3 -> 15 <= 1.1 x the same DOM
# changes made by plain JavaScript; the page <= 100 KB, <= 40 KB gzipped.
# Builds the page first (scripts/web.sh). Prints a Markdown table.
#   web.sh [ROUNDS [LOOPS [PAINTS]]]   rounds of Creates (default 15),
#       Creates per round (default 40), loads of each page for the first
#       paint (default 45)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-15}
loops=${2:-40}
paints=${3:-45}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! node "$root/tests/web/browser.js" 2>/dev/null; then
    echo "web.sh: the browsers' client puppeteer-core is missing (scripts/setup.sh test installs it)" >&2
    exit 1
fi
if ! sh "$root/scripts/web.sh" "$work/page" "$work/build" >"$work/build.log" 2>&1; then
    cat "$work/build.log" >&2
    echo "web.sh: the web page did not build" >&2
    exit 1
fi
page=$work/page/mahoujin.html
echo "| figure | browser | page | baseline | ratio | goal | verdict |"
echo "|---|---|---|---|---|---|---|"
for browser in chromium firefox; do
    node "$root/bench/web.js" "$browser" "$page" "$rounds" "$loops" "$paints" >"$work/$browser.txt"
    awk -v browser="$browser" '
        function verdict(ok) { return ok ? "met" : "NOT met" }
        $1 == "first_contentful_paint_ms" {
            printf "| first contentful paint, ms | %s | %s | %s | %s | <= 1.2 | %s |\n", browser, $2, $3, $4, verdict($4 <= 1.2)
        }
        $1 == "create_3_to_15_ms" {
            printf "| Create 3 -> 15, ms | %s | %s | %s | %s | <= 1.1 | %s |\n", browser, $2, $3, $4, verdict($4 <= 1.1)
        }
        $1 == "size_bytes" && browser == "chromium" {
            printf "| size, KB | | %.1f | | | <= 100 | %s |\n", $2 / 1000, verdict($2 <= 100000)
            printf "| size gzipped, KB | | %.1f | | | <= 40 | %s |\n", $3 / 1000, verdict($3 <= 40000)
        }' "$work/$browser.txt"
done
echo
echo "Medians, each page interleaved with its baseline. First paint: $paints loads of each, taking turns first. Create: $rounds rounds of $loops transitions 3 -> 15, each after an untimed 15 -> 3, with the layout each causes."
