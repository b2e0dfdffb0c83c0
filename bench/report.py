#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
"""Turns the raw output of one benchmark run into docs/performance.md.

usage: report.py WORK RUNS SAMPLES [SETUP]
WORK holds start.txt (first_frame), create.txt (bench_create), fill.json
(bench_fill) and, if instructions were counted, instructions.txt; SETUP describes how the run was made. Every figure and verdict
printed comes from those files; nothing is carried over from an earlier run.
"""
import json
import os
import platform
import subprocess
import sys

# The goals, as ratios to baselines measured in the same run.
START_VS_BARE = 1.3      # start to first frame, × the bare window
CREATE_VS_REPAINT = 2.5  # Create 3 -> 15, × a repaint of the unchanged window
EXTRA_MIB = 7.0          # peak resident memory over the bare window

work, runs, samples = sys.argv[1], sys.argv[2], sys.argv[3]
setup = sys.argv[4] if len(sys.argv) > 4 else "Xvfb with openbox"


def machine():
    cpu = "unknown CPU"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    try:
        qt = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6widgets6"], capture_output=True,
                            text=True).stdout
    except OSError:
        qt = ""
    return "%s, %d cores, Linux %s, Qt %s; %s" % (cpu, os.cpu_count(), platform.release(), qt or "?", setup)


def read_start():
    start = {}
    with open(os.path.join(work, "start.txt")) as f:
        for line in f:
            name, *v = line.split()
            v = [float(x) for x in v]
            start[os.path.basename(name)] = dict(ms=v[0], low=v[1], high=v[2], kib=v[3], kib_low=v[4],
                                                 kib_high=v[5], cpu=v[6], cpu_low=v[7], cpu_high=v[8])
    return start


def read_create():
    create = []
    with open(os.path.join(work, "create.txt")) as f:
        for line in f:
            *words, med, low, high, ratio = line.split()
            create.append((" ".join(words), float(med), float(low), float(high), float(ratio)))
    return create


def read_fill():
    """Median time and allocations per case: the median aggregate of repeated
    runs, or the single run's own figures when there are no repetitions."""
    fill = {}
    with open(os.path.join(work, "fill.json")) as f:
        benchmarks = json.load(f)["benchmarks"]
    for b in benchmarks:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        fill[b["run_name"]] = dict(ns=b["real_time"], allocations=b["allocations"])
    return fill


def read_instructions():
    """Instructions executed to the idle first frame, per program, if counted."""
    path = os.path.join(work, "instructions.txt")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return {name: float(count) for name, count in (line.split() for line in f)}


start, create, fill = read_start(), read_create(), read_fill()
instructions = read_instructions()
bare, floor, app = start["bare_window"], start["floor_window"], start["mahoujin"]
repaint = next(c for c in create if c[0].startswith("repaint"))
create_3_15 = next(c for c in create if c[0] == "3 -> 15")
fill_cases = {k: v for k, v in fill.items() if k.startswith("BM_FillSquare")}
most_allocations = max(v["allocations"] for v in fill_cases.values())

start_ratio = app["ms"] / bare["ms"]
extra_mib = (app["kib"] - bare["kib"]) / 1024


def verdict(ok):
    return "met" if ok else "**not met**"


out = []
w = out.append
w("# Performance")
w("")
w("Figures of one benchmark run (`bench/run.sh`): %s start-up runs per program, %s Creates per transition; medians, with"
  " the lowest and highest value of the run. Machine: %s." % (runs, samples, machine()))
w("")
w("Every figure is measured in the same run as its baseline, and the goals are ratios to those baselines:"
  " absolute times move with the machine and its load, the ratios much less. Why the figures are what they"
  " are is told in `docs/architecture.md`. Nothing in the test suite asserts a time.")
w("")
w("## Goals")
w("")
w("| goal | figure | verdict |")
w("|---|---|---|")
w("| start to first frame ≤ %.1f × the bare window | %.2f × | %s |"
  % (START_VS_BARE, start_ratio, verdict(start_ratio <= START_VS_BARE)))
w("| Create 3 → 15, click to frame on the server, median ≤ %.1f × a repaint of the unchanged window | %.2f ×"
  " (%.2f ms against %.2f ms) | %s |" % (CREATE_VS_REPAINT, create_3_15[4], create_3_15[1], repaint[1],
                                         verdict(create_3_15[4] <= CREATE_VS_REPAINT)))
w("| peak resident memory ≤ the bare window + %.0f MiB | %+.1f MiB | %s |"
  % (EXTRA_MIB, extra_mib, verdict(extra_mib <= EXTRA_MIB)))
w("| FillSquare allocates nothing | at most %g allocations per fill, over orders %s | %s |"
  % (most_allocations, ", ".join(k.split("/")[1] for k in fill_cases), verdict(most_allocations == 0)))
w("")
w("## Start to first frame, processor time and peak memory")
w("")
w("From process spawn until one pixel of the maximized client area shows the window's background on the X"
  " server; the program is killed at that moment, and its user and system time (from `wait4`) and peak"
  " resident memory (VmHWM) are what it spent to get there. The bare window is a Qt window in the background"
  " colour and nothing else; the floor is a window made from Qt alone that shows the program's start-up texts"
  " in the same fonts and sizes on the same kinds of widgets.")
w("")
w("| program | median ms | range ms | × bare | × floor | CPU ms | CPU range ms | CPU × floor | peak RSS MiB"
  " | + bare MiB | + floor MiB |")
w("|---|---|---|---|---|---|---|---|---|---|---|")
for key, title in (("bare_window", "bare Qt window"), ("floor_window", "floor: the same texts, Qt alone"),
                   ("mahoujin", "mahoujin")):
    s = start[key]
    w("| %s | %.1f | %.1f–%.1f | %.2f | %.2f | %.1f | %.1f–%.1f | %.2f | %.1f | %+.1f | %+.1f |"
      % (title, s["ms"], s["low"], s["high"], s["ms"] / bare["ms"], s["ms"] / floor["ms"], s["cpu"], s["cpu_low"],
         s["cpu_high"], s["cpu"] / floor["cpu"], s["kib"] / 1024, (s["kib"] - bare["kib"]) / 1024,
         (s["kib"] - floor["kib"]) / 1024))
w("")
w("Against the floor the program takes %.2f × the time to its first frame, %.2f × the processor time and %+.1f"
  " MiB; the floor itself takes %.2f × the bare window's time and %+.1f MiB over it."
  % (app["ms"] / floor["ms"], app["cpu"] / floor["cpu"], (app["kib"] - floor["kib"]) / 1024,
     floor["ms"] / bare["ms"], (floor["kib"] - bare["kib"]) / 1024))
w("")
if instructions:
    w("Instructions executed from start until the window sits idle after its first frame, one run each under"
      " callgrind on the offscreen platform (the same every run, so the steadiest signal of a change in the"
      " processor's work; X round trips are not in them):")
    w("")
    w("| program | instructions (millions) | × bare | × floor |")
    w("|---|---|---|---|")
    for key, title in (("bare_window", "bare Qt window"), ("floor_window", "floor"), ("mahoujin", "mahoujin")):
        n = instructions[key]
        w("| %s | %.1f | %.2f | %.3f |" % (title, n / 1e6, n / instructions["bare_window"],
                                          n / instructions["floor_window"]))
else:
    w("Instructions were not counted in this run.")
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
w("Google Benchmark (the median of its repetitions); the floor is copying a finished 16 × 16 table. Allocations"
  " are the global `operator new` calls made per iteration, counted by `bench_fill` itself.")
w("")
w("| case | median ns | × floor | allocations per iteration |")
w("|---|---|---|---|")
copy = fill["BM_CopyFinishedTable"]["ns"]
for name, v in fill.items():
    w("| %s | %.1f | %.2f | %g |" % (name, v["ns"], v["ns"] / copy, v["allocations"]))
w("")
w("## Re-running")
w("")
w("```sh")
w("bench/run.sh                                    # everything; writes this file")
w("RUNS=11 SAMPLES=51 bench/run.sh /tmp/perf.md    # a quicker look")
w("```")
w("")
w("The Creates' own instructions, counted the same way as the start's:")
w("")
w("```sh")
w("QT_HASH_SEED=0 QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind build-bench/bench/bench_create 5")
w("```")
print("\n".join(out))
