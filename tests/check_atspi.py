#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
"""A screen reader's view, out of process, over the AT-SPI bus: the program's
button, its order list and items, and after a Create driven through AT-SPI
actions alone (toggle the item " 5", press 作　成) the 25 cells that show,
with their numbers and their row and column. Hidden cells are not showing.

Runs inside a session with an accessibility bus (check_atspi.sh sets it up).
usage: check_atspi.py
"""
import sys
import time

import pyatspi

passes, failures = [], []


def check(condition, what):
    print(("PASS: " if condition else "FAIL: ") + what)
    (passes if condition else failures).append(what)
    return condition


def wait_for(find, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.05)
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "mahoujin":
            return app
    return None


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def showing_cells(grid):
    cells = [grid.getChildAtIndex(i) for i in range(grid.childCount)]
    return [c for c in cells if "showing" in states(c)]


def main():
    app = wait_for(application)
    if not check(app is not None, "the program is on the accessibility bus"):
        return finish()
    window = app.getChildAtIndex(0)
    children = [window.getChildAtIndex(i) for i in range(window.childCount)]
    buttons = [c for c in children if c.getRoleName() == "push button"]
    lists = [c for c in children if c.getRoleName() == "list"]
    grids = [c for c in children if c.name == "魔方陣のマス"]
    check(len(buttons) == 1 and buttons[0].name == "作\u3000成", "a push button named 作　成")
    check(len(lists) == 1 and lists[0].name == "魔方陣の次数", "a list named 魔方陣の次数")
    check(len(grids) == 1, "the grid of cells, named 魔方陣のマス")
    if failures:
        return finish()
    button, order_list, grid = buttons[0], lists[0], grids[0]
    items = [order_list.getChildAtIndex(i).name for i in range(order_list.childCount)]
    check(items == [" 3", " 5", " 7", " 9", "11", "13", "15"], "the seven items: %s" % items)
    check(grid.childCount == 225, "225 cells in the grid")
    check(len(showing_cells(grid)) == 1, "before any Create only cell 1 shows")

    five = order_list.getChildAtIndex(1)
    toggle = five.queryAction()
    toggle.doAction([toggle.getName(i) for i in range(toggle.nActions)].index("Toggle"))
    check(wait_for(lambda: "selected" in states(five), 5) is not None, "the item  5 is selected through AT-SPI")
    press = button.queryAction()
    press.doAction([press.getName(i) for i in range(press.nActions)].index("Press"))

    shown = wait_for(lambda: (lambda s: s if len(s) == 25 and all(c.name for c in s) else None)(showing_cells(grid)), 10)
    if not check(shown is not None, "after the Create 25 cells show"):
        return finish()
    names = [c.name for c in shown]
    rows = [[int(n) for n in names[r * 5:(r + 1) * 5]] for r in range(5)]
    check(rows[0] == [17, 24, 1, 8, 15], "the top row reads 17 24 1 8 15: %s" % rows[0])
    check(sorted(sum(rows, [])) == list(range(1, 26)), "each of 1..25 once")
    check(all(sum(r) == 65 for r in rows) and all(sum(r[c] for r in rows) == 65 for c in range(5)),
          "every row and column adds up to 65")
    descriptions = [c.description for c in shown]
    check(descriptions == ["%d 行 %d 列" % (k // 5 + 1, k % 5 + 1) for k in range(25)],
          "each cell tells its row and column")
    hidden = [grid.getChildAtIndex(i) for i in range(25, 225)]
    check(all("showing" not in states(c) and "visible" not in states(c) for c in hidden),
          "cells 26 to 225 are not reported as visible")
    return finish()


def finish():
    print("%d passed, %d failed" % (len(passes), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
