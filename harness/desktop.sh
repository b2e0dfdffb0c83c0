# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT

# Helpers for scripts that run the real program in a desktop-like session
# (under with_x11.sh) and use it as a person would. Source it; it needs
# xdotool, ImageMagick and, for the accessibility bus, dbus and at-spi2-core.
# Positions are the design's twips / 15, in the window's client area.

# Re-runs the calling script inside a session bus of its own, never the
# caller's, and starts the accessibility bus on it; $bus is the launcher's pid.
# usage: with_accessibility_bus "$0" "$@"
with_accessibility_bus() {
    if [ "${MAHOUJIN_PRIVATE_BUS:-}" != "$$" ]; then
        unset AT_SPI_BUS_ADDRESS
        # dbus-run-session's shell keeps the pid that is checked here.
        exec dbus-run-session -- sh -c 'MAHOUJIN_PRIVATE_BUS=$$ exec sh "$@"' sh "$@"
    fi
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    bus=$!
}

# Prints the id of the first visible window whose title matches the pattern,
# waiting at most 30 seconds; after that says so and fails. xdotool's search
# ends at once when a window it looks at goes away meanwhile (a browser
# makes and drops windows as it starts): it is asked again.
wait_for_window() { # TITLE_PATTERN
    deadline=$(($(date +%s) + 30))
    found=""
    while [ -z "$found" ] && [ "$(date +%s)" -lt "$deadline" ]; do
        found=$(timeout $((deadline - $(date +%s))) xdotool search --sync --onlyvisible --name "$1" 2>/dev/null |
            head -n 1) || true
        [ -n "$found" ] || sleep 0.1
    done
    if [ -z "$found" ]; then
        echo "no visible window titled like '$1' within 30 s" >&2
        return 1
    fi
    echo "$found"
}

# The colour of one pixel of an image file, as srgb(r,g,b).
pixel() { # FILE X Y
    convert "$1" -format "%[pixel:p{$2,$3}]" info:
}

# Waits until pixel X, Y of the window shows the colour, at most 30 seconds;
# SHOT is left holding the window's picture. After that it says what the pixel
# showed and fails.
wait_for_pixel() { # WINDOW SHOT X Y COLOUR
    deadline=$(($(date +%s) + 30))
    until import -window "$1" "$2" 2>/dev/null && [ "$(pixel "$2" "$3" "$4")" = "$5" ]; do
        if [ "$(date +%s)" -ge "$deadline" ]; then
            seen=$(pixel "$2" "$3" "$4" 2>/dev/null || echo "nothing")
            echo "pixel $3, $4 of window $1 is not $5 within 30 s (it shows $seen)" >&2
            return 1
        fi
        sleep 0.1
    done
}

# Chooses "15", presses 作　成, takes the pointer off the controls and waits
# until the square is on screen (at most 30 seconds; then it fails).
create_fifteen() { # WINDOW SHOT
    xdotool mousemove --window "$1" 652 342 click 1 # the item "15", row 7 of the list
    xdotool mousemove --window "$1" 672 68 click 1  # 作　成
    xdotool mousemove --window "$1" 900 650
    # Cell 225 (row 15, column 15) at 64 + 14·33, 56 + 14·33 shows once the square is drawn.
    wait_for_pixel "$1" "$2" 530 540 "srgb(192,192,255)"
}
