#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
"""A screen reader's view, out of process, over the AT-SPI bus: the program's
button, its order list and items, and after a Create driven through AT-SPI
actions alone (toggle the item of the order, press 作　成) the N × N cells
that show, with their numbers and their row and column. Hidden cells are not
showing. The same on X11 and on Wayland: it talks to the bus only.

Runs inside a session with an accessibility bus (check_atspi.sh and
check_wayland.sh set it up).
usage: check_atspi.py [--order N]   (N odd, 3 to 15; 5 unless told)
"""
import argparse
import os
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "harness"))
from checks import check, failed, finish, wait_for  # noqa: E402


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "mahoujin":
            return app
    return None


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def siamese(n):
    """The square by de la Loubère's rule: 1 in the middle of the top row,
    then up and to the right (wrapping), one down instead where taken."""
    square = [[0] * n for _ in range(n)]
    row, column = 0, n // 2
    for k in range(1, n * n + 1):
        square[row][column] = k
        up, right = (row - 1) % n, (column + 1) % n
        row, column = (up, right) if not square[up][right] else ((row + 1) % n, column)
    return square


def showing_cells(grid):
    cells = [grid.getChildAtIndex(i) for i in range(grid.childCount)]
    return [c for c in cells if "showing" in states(c)]


def main():
    parser = argparse.ArgumentParser(description="A Create of one order, checked over AT-SPI.")
    parser.add_argument("--order", type=int, default=5, choices=[3, 5, 7, 9, 11, 13, 15])
    n = parser.parse_args().order
    cells = n * n
    magic = n * (cells + 1) // 2

    app = wait_for(application)
    if not check(app is not None, "the program is on the accessibility bus"):
        return finish()
    window = app.getChildAtIndex(0)
    children = [window.getChildAtIndex(i) for i in range(window.childCount)]
    # Roles by their value: at-spi2-core 2.56 names ROLE_PUSH_BUTTON "button".
    buttons = [c for c in children if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    lists = [c for c in children if c.getRole() == pyatspi.ROLE_LIST]
    grids = [c for c in children if c.name == "魔方陣のマス"]
    check(len(buttons) == 1 and buttons[0].name == "作\u3000成", "a push button named 作　成")
    check(len(lists) == 1 and lists[0].name.startswith("魔方陣の次数"), "a list named 魔方陣の次数")
    check(len(grids) == 1, "the grid of cells, named 魔方陣のマス")
    if failed():
        return finish()
    button, order_list, grid = buttons[0], lists[0], grids[0]
    items = [order_list.getChildAtIndex(i).name for i in range(order_list.childCount)]
    check(items == [" 3", " 5", " 7", " 9", "11", "13", "15"], "the seven items: %s" % items)
    check(grid.childCount == 225, "225 cells in the grid")
    check(len(showing_cells(grid)) == 1, "before any Create only cell 1 shows")
    check("選んでいません" in order_list.name, "the list's name tells that no order is chosen: %r" % order_list.name)

    item = order_list.getChildAtIndex([3, 5, 7, 9, 11, 13, 15].index(n))
    toggle = item.queryAction()
    toggle.doAction([toggle.getName(i) for i in range(toggle.nActions)].index("Toggle"))
    check(wait_for(lambda: "selected" in states(item), 5) is not None,
          "the item %r is selected through AT-SPI" % item.name)
    check(wait_for(lambda: "%d を選んでいます" % n in order_list.name, 5) is not None,
          "the list's name tells the order chosen: %r" % order_list.name)
    press = button.queryAction()
    press.doAction([press.getName(i) for i in range(press.nActions)].index("Press"))

    shown = wait_for(lambda: (lambda s: s if len(s) == cells and all(c.name for c in s) else None)(showing_cells(grid)),
                     60)
    if not check(shown is not None, "after the Create %d cells show" % cells):
        return finish()
    names = [c.name for c in shown]
    rows = [[int(x) for x in names[r * n:(r + 1) * n]] for r in range(n)]
    if n == 5:
        check(rows[0] == [17, 24, 1, 8, 15], "the top row reads 17 24 1 8 15: %s" % rows[0])
    check(rows == siamese(n), "every cell holds the Siamese square's number (top row %s)" % rows[0])
    check(sorted(sum(rows, [])) == list(range(1, cells + 1)), "each of 1..%d once" % cells)
    check(all(sum(r) == magic for r in rows) and all(sum(r[c] for r in rows) == magic for c in range(n))
          and sum(rows[k][k] for k in range(n)) == magic and sum(rows[k][n - 1 - k] for k in range(n)) == magic,
          "every row, column and diagonal adds up to %d" % magic)
    descriptions = [c.description for c in shown]
    check(descriptions == ["%d 行 %d 列" % (k // n + 1, k % n + 1) for k in range(cells)],
          "each cell tells its row and column")
    if cells < 225:
        hidden = [grid.getChildAtIndex(i) for i in range(cells, 225)]
        check(all("showing" not in states(c) and "visible" not in states(c) for c in hidden),
              "cells %d to 225 are not reported as visible" % (cells + 1))
    return finish()


if __name__ == "__main__":
    sys.exit(main())
