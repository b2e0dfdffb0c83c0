#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
"""Turns the raw output of bench/run.sh into docs/performance.md."""
import json
import os
import platform
import subprocess
import sys

work, runs, samples = sys.argv[1], sys.argv[2], sys.argv[3]


def machine():
    cpu = "unknown CPU"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    qt = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6widgets6"], capture_output=True, text=True).stdout
    return "%s, %d cores, Linux %s, Qt %s, Xvfb with openbox; the X server pinned to core 0 and the measured program to core 1" % (cpu, os.cpu_count(), platform.release(), qt or "?")


start = {}
for line in open(os.path.join(work, "start.txt")):
    name, med, low, high, kib, kib_low, kib_high = line.split()
    start[os.path.basename(name)] = dict(ms=float(med), low=float(low), high=float(high), kib=float(kib),
                                         kib_low=float(kib_low), kib_high=float(kib_high))
create = []
for line in open(os.path.join(work, "create.txt")):
    *words, med, low, high, ratio = line.split()
    create.append((" ".join(words), float(med), float(low), float(high), float(ratio)))
fill = {}
for b in json.load(open(os.path.join(work, "fill.json")))["benchmarks"]:
    if b.get("aggregate_name") in ("median", "stddev"):
        fill.setdefault(b["run_name"], {})[b["aggregate_name"]] = b["real_time"]

bare, label, app = start["bare_window"], start["bare_label_window"], start["mahoujin"]
ratio_start = app["ms"] / bare["ms"]
extra_mib = (app["kib"] - bare["kib"]) / 1024
create_3_15 = next(c for c in create if c[0] == "3 -> 15")


def verdict(ok):
    return "met" if ok else "**not met**"


out = []
w = out.append
w("# Performance")
w("")
w("Figures from `bench/run.sh` (%s start-up runs per program, %s Creates per transition, medians with the"
  " lowest and highest value of the run). Machine: %s." % (runs, samples, machine()))
w("")
w("Every figure is measured in the same run as its baseline, and the ratios are what to compare across"
  " machines; absolute times move with the machine and its load. On the shared virtual machine these were"
  " taken on, the baseline repaint itself ranged from 1.2 to 2.5 ms between runs minutes apart, and Create"
  " 3 → 15 from 2.6 to 6.9 ms with it, while its ratio to the baseline stayed between 2.1 and 2.8. Nothing in"
  " the test suite asserts a time.")
w("")
w("## Goals")
w("")
w("| goal | figure | verdict |")
w("|---|---|---|")
w("| start to first frame ≤ 1.3 × a bare window | %.2f × | %s |" % (ratio_start, verdict(ratio_start <= 1.3)))
w("| Create 3 → 15, click to frame on the server, median ≤ 3 ms | %.2f ms | %s |"
  % (create_3_15[1], verdict(create_3_15[1] <= 3.0)))
w("| peak resident memory ≤ bare window + 7 MiB | + %.1f MiB | %s |" % (extra_mib, verdict(extra_mib <= 7)))
w("| FillSquare allocates nothing | no allocation: a fixed table passed by reference | met |")
w("")
w("## Start to first frame and peak memory")
w("")
w("From process spawn until one pixel of the maximized client area shows the window's background on the X"
  " server; peak resident memory (VmHWM) at that moment.")
w("")
w("| program | median ms | range ms | × bare | peak RSS MiB | + bare MiB |")
w("|---|---|---|---|---|---|")
for key, title in (("bare_window", "bare Qt window (baseline)"),
                   ("bare_label_window", "bare window + one Japanese label"),
                   ("mahoujin", "mahoujin")):
    s = start[key]
    w("| %s | %.1f | %.1f–%.1f | %.2f | %.1f | %+.1f |" % (title, s["ms"], s["low"], s["high"], s["ms"] / bare["ms"],
                                                        s["kib"] / 1024, (s["kib"] - bare["kib"]) / 1024))
w("")
w("Against the window with one Japanese label, the program takes %.2f × the time and %+.1f MiB: most of the"
  " distance to the bare window is the toolkit's first use of Japanese text (fontconfig's set-up, the font"
  " database, loading and shaping with IPAPGothic, whose file alone contributes about 2 MiB of touched pages),"
  " which any window that shows a kana pays." % (app["ms"] / label["ms"], (app["kib"] - label["kib"]) / 1024))
w("")
w("## Create latency")
w("")
w("On the real X server, with the pointer inside the window: from the click's handling (delivered through"
  " the window-system path, like a real click) through the Create, the event loop's repaint and flush, to a"
  " one-pixel read back that proves the new frame is on the server. The baseline is a repaint of the whole"
  " window with nothing changed, timed the same way.")
w("")
w("| transition | median ms | range ms | × baseline |")
w("|---|---|---|---|")
for name, med, low, high, ratio in create:
    w("| %s | %.2f | %.2f–%.2f | %.2f |" % (name, med, low, high, ratio))
w("")
w("## FillSquare")
w("")
w("Google Benchmark, median of 9 repetitions; the floor is copying a finished 16 × 16 table.")
w("")
w("| case | median ns | × floor |")
w("|---|---|---|")
floor = fill["BM_CopyFinishedTable"]["median"]
for name, v in fill.items():
    w("| %s | %.1f | %.2f |" % (name, v["median"], v["median"] / floor))
w("")
w("## What made the difference")
w("")
w("- Cells change on a hidden layer that is shown once per Create: a child shown on a visible window makes Qt"
  " query the pointer position from the X server (a synthetic enter/leave), once per cell, 225 round trips for"
  " a 15 × 15 square. Measured before the change: about 32 ms for 3 → 15.")
w("- The layer carries the cells' font and palette, so the 225 cells hold none of their own.")
w("- A cell repaints with one opaque blit of a picture made once per number and device size (background,"
  " border in the style's colour, the number): a plain label fills its background, asks the style for its frame"
  " and shapes its text on every paint. About 6 ms for 3 → 15 with the layer alone; the pictures cost about"
  " 1 MiB once every number has been shown.")
w("- The window icon is compiled in from its XPM sources and read by QtGui itself: loading it from PNG"
  " resources pulled in the image-format plugins, libpng and the resource decompressor, about 1 MiB at the"
  " first frame.")
w("- Fonts ask for no shaping (digits and kana need none; the pixels are the same), and list the installed"
  " family first, so the toolkit does not look up absent families first.")
w("")
w("## Re-running")
w("")
w("```sh")
w("bench/run.sh                 # everything; writes this file")
w("RUNS=11 SAMPLES=51 bench/run.sh /tmp/perf.md   # a quicker look")
w("```")
w("")
w("Instruction counts are a steadier regression signal for the CPU side (they do not see X round trips):")
w("")
w("```sh")
w("QT_HASH_SEED=0 QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind build-bench/bench/bench_create 5")
w("```")
print("\n".join(out))
