#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
"""Turns the raw output of one benchmark run (measure.sh) into docs/performance.md.

usage: report.py WORK RUNS SAMPLES [SETUP]
WORK holds start.txt (first_frame), create.xml and fill.xml (Qt Test's XML
log of bench_create and bench_fill), if instructions were counted,
instructions.txt, and, if the Windows program was timed under Wine
(wine_create.sh), wine.txt; SETUP describes how the run was made. Every figure and
verdict printed comes from those files; nothing is carried over from an
earlier run.
"""
import os
import platform
import statistics
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

# The goals, against baselines measured in the same run; stated here alone,
# and printed with their reasons in every report. The floor of the start-up
# goals is floor_pool_window: the program's start-up texts, fonts and widgets
# and the 225-cell pool, made from Qt alone.
START_VS_FLOOR = 1.02    # time and instructions to the first frame, × the floor
CREATE_VS_REPAINT = 2.5  # Create 3 -> 15, × a repaint of the unchanged window
WINE_CREATE_VS_REPAINT = 1.2  # the same for the Windows program under Wine
EXTRA_MIB = 0.5          # peak resident memory over the floor

work, runs, samples = sys.argv[1], sys.argv[2], sys.argv[3]
setup = sys.argv[4] if len(sys.argv) > 4 else "Xvfb with openbox"
PROGRAMS = (("bare_window", "bare Qt window"), ("floor_window", "floor"),
            ("floor_pool_window", "floor and pool"), ("mahoujin", "mahoujin"))


def provenance():
    """The day of the run (UTC) and the tree measured: its commit, marked when it had changes."""
    day = time.strftime("%Y-%m-%d", time.gmtime())
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    tree = ""
    if os.path.exists(os.path.join(root, ".git")):  # not the checkout an unpacked tarball may sit in
        try:
            tree = subprocess.run(["git", "-C", root, "describe", "--always", "--dirty=+changes"],
                                  capture_output=True, text=True).stdout.strip()
        except OSError:
            pass
    return day, ("`%s`" % tree) if tree else "a tree outside git"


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
            start[os.path.basename(name)] = dict(ms=v[0], low=v[1], high=v[2], kib=v[3], cpu=v[4])
    return start


def qtest_results(name):
    """Per data row of a Qt Test XML log: its benchmark value and its qInfo lines."""
    rows = {}
    for function in ET.parse(os.path.join(work, name)).getroot().iter("TestFunction"):
        for result in function.iter("BenchmarkResult"):
            rows.setdefault(result.get("tag"), {})["value"] = float(result.get("value"))
            rows[result.get("tag")]["metric"] = result.get("metric")
        for message in function.iter("Message"):
            if message.get("type") == "qinfo":
                rows.setdefault(message.findtext("DataTag"), {}).setdefault("info", []).append(
                    message.findtext("Description"))
    return rows


def read_instructions():
    path = os.path.join(work, "instructions.txt")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return {name: float(count) for name, count in (line.split() for line in f)}


def read_wine():
    """The Wine figures: ("measured", version, {what: [ms...]}), ("missing", tools, None) when
    wine_create.sh lacked its tools, or ("absent", None, None) when it did not run."""
    path = os.path.join(work, "wine.txt")
    if not os.path.exists(path):
        return "absent", None, None
    with open(path) as f:
        lines = [line.split() for line in f if line.strip()]
    if lines and lines[0][0] == "missing":
        return "missing", " ".join(lines[0][1:]), None
    samples = {}
    for words in lines:
        if words[0] == "sample":
            samples.setdefault(words[1], []).append(float(words[2]))
    if not all(samples.get(k) for k in ("repaint", "3->15", "15->3")):
        raise SystemExit("report.py: wine.txt holds no samples of the repaint and both Creates")
    return "measured", " ".join(lines[0]), samples


start, instructions = read_start(), read_instructions()
wine_state, wine_about, wine = read_wine()
create, fill = qtest_results("create.xml"), qtest_results("fill.xml")
bare, floor = start["bare_window"], start["floor_pool_window"]
app = start["mahoujin"]
ticks_per_ms = create["clock, 5 ms"]["value"] / 5
repaint = create["repaint, nothing changed"]["value"]
create_ratio = create["3 -> 15"]["value"] / repaint
fill_rows = {k: v for k, v in fill.items() if k and "value" in v}
allocations = {k: max(float(i.split(":")[1]) for i in v["info"]) for k, v in fill_rows.items()}
fill_allocations = max(v for k, v in allocations.items() if k.startswith("FillSquare"))
extra_mib = (app["kib"] - floor["kib"]) / 1024


def verdict(ok):
    return "met" if ok else "**not met**"


out = []
w = out.append
w("# Performance")
w("")
w("Figures of one benchmark run (`bench/run.sh`) on %s, of the tree at %s: %s start-up runs per program, the"
  " median of %s Creates per transition. Machine: %s. Every program ran inside a session bus of its own"
  " (`dbus-run-session`), as on a desktop, where the toolkit finds the accessibility bus through it; without"
  " one, libdbus forks and searches `PATH` for `dbus-launch` at every start, a cost of every Qt program alike"
  " that no desktop user pays."
  % (*provenance(), runs, samples, machine()))
w("")
w("## Goals")
w("")
w("Every figure is measured in the same run as its baseline, and the goals are ratios to those baselines:"
  " absolute times move with the machine and its load, the ratios much less. The goals and their limits are"
  " `bench/report.py`'s, which writes this file. The floor of the start-up goals is a window made from Qt"
  " alone that shows the program's start-up texts in the same fonts and sizes on the same kinds of widgets,"
  " asking for the same family with the same hints, and makes the 225-cell pool the design requires before"
  " the first show (`bench/floor_window.cpp`, built as `floor_pool_window`). Most of any such window's"
  " distance to a bare Qt window is the toolkit's first use of Japanese text (fontconfig's set-up, the font"
  " database, loading and shaping the face), so the distance to the floor is the program's own cost; the"
  " ratio to the bare window, and the floor without the pool, are given as information. Instructions are the"
  " same in every run and the steadiest signal of a regression; processor time leaves out waiting for the X"
  " server and other processes; the time to the first frame follows the load. Under Wine the time goes to"
  " painting the child windows, so a Create may cost little beyond painting what it shows. Why the figures"
  " are what they are is told in `docs/architecture.md`. Nothing in the test suite asserts a time.")
w("")
w("| goal | figure | verdict |")
w("|---|---|---|")
ratio = app["ms"] / floor["ms"]
w("| start to first frame ≤ %.2f × the floor | %.3f × (%.1f ms against %.1f ms) | %s |"
  % (START_VS_FLOOR, ratio, app["ms"], floor["ms"], verdict(ratio <= START_VS_FLOOR)))
if instructions:
    ratio = instructions["mahoujin"] / instructions["floor_pool_window"]
    w("| instructions to the first frame ≤ %.2f × the floor | %.3f × (%.1f M against %.1f M) | %s |"
      % (START_VS_FLOOR, ratio, instructions["mahoujin"] / 1e6, instructions["floor_pool_window"] / 1e6,
         verdict(ratio <= START_VS_FLOOR)))
else:
    w("| instructions to the first frame ≤ %.2f × the floor | — | not measured in this run |" % START_VS_FLOOR)
w("| Create 3 → 15, click to frame on the server, ≤ %.1f × a repaint of the unchanged window | %.2f ×"
  " (%.2f ms against %.2f ms) | %s |" % (CREATE_VS_REPAINT, create_ratio, create["3 -> 15"]["value"] / ticks_per_ms,
                                         repaint / ticks_per_ms, verdict(create_ratio <= CREATE_VS_REPAINT)))
wine_goal = ("Windows program under Wine: Create 3 → 15, click to painted, ≤ %.1f × a repaint of the unchanged"
             " window" % WINE_CREATE_VS_REPAINT)
if wine_state == "measured":
    wine_median = {k: statistics.median(v) for k, v in wine.items()}
    wine_ratio = wine_median["3->15"] / wine_median["repaint"]
    w("| %s | %.2f × (%.1f ms against %.1f ms) | %s |" % (wine_goal, wine_ratio, wine_median["3->15"],
                                                      wine_median["repaint"], verdict(wine_ratio <= WINE_CREATE_VS_REPAINT)))
elif wine_state == "missing":
    w("| %s | — (missing: %s) | not measured in this run |" % (wine_goal, wine_about))
else:
    w("| %s | — (bench/wine_create.sh did not run) | not measured in this run |" % wine_goal)
w("| peak resident memory ≤ the floor + %.1f MiB | %+.2f MiB | %s |"
  % (EXTRA_MIB, extra_mib, verdict(extra_mib <= EXTRA_MIB)))
w("| FillSquare allocates nothing | at most %g allocations per fill, over orders 1 to 15 | %s |"
  % (fill_allocations, verdict(fill_allocations == 0)))
w("")
w("## Start to first frame, processor time, instructions and peak memory")
w("")
w("From process spawn until one pixel of the maximized client area shows the window's background on the X"
  " server; the program is killed at that moment, and its user and system time (from `wait4`) and peak"
  " resident memory (VmHWM) are what it spent to get there. Instructions are those executed until the window"
  " sits idle after its first frame, one run under callgrind on the offscreen platform: the same every run, so"
  " the steadiest signal of a change in the processor's work. The bare window is a Qt window in the background"
  " colour and nothing else; the floor shows the start-up texts without the pool.")
w("")
w("| program | median ms | range ms | × bare | × floor and pool | CPU ms | CPU × floor and pool"
  " | instructions (M) | × bare | × floor and pool | peak RSS MiB | + floor and pool MiB |")
w("|---|---|---|---|---|---|---|---|---|---|---|---|")
for key, title in PROGRAMS:
    s = start[key]
    n = instructions.get(key)
    counted = ("%.1f | %.2f | %.3f" % (n / 1e6, n / instructions["bare_window"], n / instructions["floor_pool_window"])
               if n else "— | — | —")
    w("| %s | %.1f | %.1f–%.1f | %.2f | %.3f | %.1f | %.3f | %s | %.1f | %+.2f |"
      % (title, s["ms"], s["low"], s["high"], s["ms"] / bare["ms"], s["ms"] / floor["ms"], s["cpu"],
         s["cpu"] / floor["cpu"], counted, s["kib"] / 1024, (s["kib"] - floor["kib"]) / 1024))
w("")
w("## Create latency")
w("")
w("On the real X server, with the pointer inside the window: from the click's handling (delivered through"
  " the window-system path, like a real click) through the Create, the event loop's repaint and flush, to a"
  " one-pixel read back that proves the new frame is on the server. The baseline is a repaint of the whole"
  " window with nothing changed, timed the same way. Qt Test's tick counter (`-tickcounter`), turned into"
  " milliseconds by a row that spins for 5 ms of the wall clock.")
w("")
w("| transition | median ms | × repaint |")
w("|---|---|---|")
for name, v in create.items():
    if name and name != "clock, 5 ms" and "value" in v:
        w("| %s | %.2f | %.2f |" % (name, v["value"] / ticks_per_ms, v["value"] / repaint))
w("")
w("## Create latency of the Windows program under Wine")
w("")
if wine_state == "measured":
    w("The Windows program (`scripts/windows.sh`) under %s on the same kind of X server, at 96 dpi, timed by"
      " `bench/wine_create.cpp` in a Windows process of the same Wine session with `QueryPerformanceCounter`: a"
      " Create is the button's BN_CLICKED sent to the window (`SendMessage` of WM_COMMAND) and `UpdateWindow`,"
      " which returns once the window and its children have painted what the Create invalidated; the baseline"
      " is a repaint of the whole unchanged window with the square of 15 on show (`RedrawWindow` with"
      " RDW_ERASE, RDW_INVALIDATE, RDW_ALLCHILDREN and RDW_UPDATENOW). The order to create is chosen before"
      " the clock starts. The median of %d rounds, each a repaint, a Create of 3 and a Create of 15; the"
      " times include Wine's messages between the two processes and stop once the paint is sent to the X"
      " server, not once it is drawn there." % (wine_about, len(wine["repaint"])))
    w("")
    w("| transition | median ms | range ms | × repaint |")
    w("|---|---|---|---|")
    for name, title in (("repaint", "repaint, nothing changed"), ("15->3", "15 -> 3"), ("3->15", "3 -> 15")):
        v = wine[name]
        w("| %s | %.1f | %.1f–%.1f | %.2f |" % (title, wine_median[name], min(v), max(v),
                                               wine_median[name] / wine_median["repaint"]))
elif wine_state == "missing":
    w("Not measured in this run: `bench/wine_create.sh` lacks %s." % wine_about)
else:
    w("Not measured in this run: `bench/wine_create.sh` did not run.")
w("")
w("## FillSquare")
w("")
w("Qt Test's `QBENCHMARK` (the median of its runs); the floor is copying a finished 16 × 16 table. Allocations"
  " are the global `operator new` calls per fill, counted by `bench_fill` itself over a thousand fills.")
w("")
w("| case | ns | × copy | allocations per fill |")
w("|---|---|---|---|")
copy = fill_rows["copy of a finished table"]["value"]
for name, v in fill_rows.items():
    w("| %s | %.1f | %.2f | %g |" % (name, v["value"] * 1e6, v["value"] / copy, allocations[name]))
w("")
w("## Re-running")
w("")
w("```sh")
w("bench/run.sh                                                # everything; writes this file")
w("RUNS=11 SAMPLES=51 WINE_ROUNDS=11 bench/run.sh /tmp/perf.md  # a quicker look")
w("```")
w("")
w("Instructions of the Creates and of the fill, from the same Qt Test benchmarks:")
w("")
w("```sh")
w("QT_HASH_SEED=0 harness/with_x11.sh build-bench/bench/bench_create -callgrind")
w("build-bench/bench/bench_fill -callgrind")
w("```")
print("\n".join(out))
