#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
"""Waits, at most SECONDS, until a screen reader's view over the AT-SPI bus
has the push button NAME focused in a web document titled TITLE: the page's
script has taken its window over, which gives 作　成 the focus and starts
listening to the keys in one go (web/page.js). Until then the page is only
drawn, and a key would be the browser's. Says what it found otherwise.

Runs inside a session with an accessibility bus (check_orca_page.sh).
usage: focus.py TITLE NAME SECONDS
"""
import sys
import time

import pyatspi


def focused_button(title, name):
    """The focused push button NAME in a document TITLE, or what was found."""
    found = "no document titled %s" % title
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        document = pyatspi.findDescendant(
            app, lambda node: node is not None and node.getRole() == pyatspi.ROLE_DOCUMENT_WEB and node.name == title,
            breadth_first=True)
        if document is None:
            continue
        button = pyatspi.findDescendant(
            document, lambda node: node is not None and node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name)
        if button is None:
            found = "no push button %s in the document" % name
        elif not button.getState().contains(pyatspi.STATE_FOCUSED):
            found = "the push button %s, not focused" % name
        else:
            return True, ""
    return False, found


def main():
    title, name, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    deadline = time.monotonic() + seconds
    while True:
        try:
            ok, found = focused_button(title, name)
        except Exception as error:  # a node that goes away while it is read
            ok, found = False, "an error reading the tree: %s" % error
        if ok:
            return 0
        if time.monotonic() >= deadline:
            print("after %g s, AT-SPI shows %s" % (seconds, found))
            return 1
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main())
