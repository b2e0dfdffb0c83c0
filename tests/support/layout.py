#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
"""Compares the layouts of the two front ends (front_ends_agree): what the Qt
window's pelklayout and the Windows program's test driver (wine_driver
layout N) print, each in the window's client coordinates, in pixels.

usage: layout.py QT_FILE WINDOWS_FILE [NAME MEASURER]

NAME and MEASURER name the other front end and what measures its texts
(Windows and GDI unless given: the web page's tests give Chromium twice).

Every control's rectangle and, after each Create, every cell's place,
visibility and caption must be identical. The one allowance is the credit
line, Label14, whose width is widened to its text as each toolkit measures
it: its left, top and height must be identical, and on each side its width
must be the same designed width, or be widened to exactly that side's own
measure of its caption, never narrower than the caption.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "harness"))
from checks import check, finish  # noqa: E402


def read(path):
    """{state: {"control": {name: rect}, "text": {name: width}, "cell": {k: (rect, shown, caption)}}}"""
    states, state, problems = {}, None, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "after":
                state = states.setdefault(words[1], {"control": {}, "text": {}, "cell": {}})
            elif state is None:
                continue
            elif words[0] == "control":
                state["control"][words[1]] = tuple(int(x) for x in words[2:6])
            elif words[0] == "text":
                state["text"][words[1]] = int(words[2])
                state.setdefault("face", {})[words[1]] = " ".join(words[4:])
            elif words[0] == "cell":
                caption = line.split('"')[1] if '"' in line else ""
                state["cell"][int(words[1])] = (tuple(int(x) for x in words[2:6]), words[6], caption)
            elif words[0] == "missing":
                problems.append(line.strip())
    return states, problems


def show(rect):
    return "(%d, %d) %d x %d" % rect


def credit_agrees(qt, qt_text, win, win_text):
    """Label14: the same left, top and height; each width the designed one or
    its own toolkit's measure of the caption, and one designed width for both."""
    if qt[0] != win[0] or qt[1] != win[1] or qt[3] != win[3]:
        return False
    if qt_text is None or win_text is None:
        return qt == win
    if qt[2] < qt_text or win[2] < win_text:
        return False  # a caption cut
    designed = [w for w, t in ((qt[2], qt_text), (win[2], win_text)) if w > t]
    if len(designed) == 2:
        return designed[0] == designed[1]  # neither widened: the designed width on both
    if len(designed) == 1:
        # One side keeps the designed width: the other was widened past it.
        widened = qt_text if qt[2] == qt_text else win_text
        return widened >= designed[0]
    return True  # both widened to their own measure


def main():
    other, measurer = (sys.argv[3], sys.argv[4]) if len(sys.argv) > 4 else ("Windows", "GDI")
    qt, qt_problems = read(sys.argv[1])
    win, win_problems = read(sys.argv[2])
    check(not qt_problems and not win_problems,
          "both front ends have every control and cell%s" % (": " + "; ".join(qt_problems + win_problems)
                                                             if qt_problems or win_problems else ""))
    for state in ("0", "3", "15"):
        title = "after a Create with nothing chosen" if state == "0" else "after a Create of %s" % state
        q, w = qt.get(state), win.get(state)
        if not check(q is not None and w is not None, "both front ends report the window %s" % title):
            continue
        names = sorted(set(q["control"]) | set(w["control"]))
        differ = []
        for name in names:
            a, b = q["control"].get(name), w["control"].get(name)
            if a is None or b is None:
                differ.append("%s: Qt %s, %s %s" % (name, show(a) if a else "missing", other, show(b) if b else "missing"))
            elif name == "Label14":
                if not credit_agrees(a, q["text"].get(name), b, w["text"].get(name)):
                    differ.append("%s: Qt %s for a caption %s px wide, %s %s for one %s px wide"
                                  % (name, show(a), q["text"].get(name), other, show(b), w["text"].get(name)))
            elif a != b:
                differ.append("%s: Qt %s, %s %s" % (name, show(a), other, show(b)))
        check(not differ and len(names) == 5, "%s, the five controls stand at the same places%s"
              % (title, (": " + "; ".join(differ)) if differ else ""))
        if state == "0":
            a, b = q["control"].get("Label14"), w["control"].get("Label14")
            if a and b:
                for name in ("Label14",):
                    print("    %s's caption measures %s px in Qt (%s), %s px in %s (%s)"
                          % (name, q["text"].get(name), q.get("face", {}).get(name), w["text"].get(name), measurer,
                             w.get("face", {}).get(name)))
        differ = []
        for k in range(1, 226):
            a, b = q["cell"].get(k), w["cell"].get(k)
            if a != b:
                describe = lambda c: "%s %s \"%s\"" % (show(c[0]), c[1], c[2]) if c else "missing"  # noqa: E731
                differ.append("cell %d: Qt %s, %s %s" % (k, describe(a), other, describe(b)))
        check(not differ, "%s, all 225 cells have the same place, visibility and caption%s"
              % (title, (": " + "; ".join(differ[:5]) + ("; and %d more" % (len(differ) - 5) if len(differ) > 5 else ""))
                 if differ else ""))
    return finish()


if __name__ == "__main__":
    sys.exit(main())
