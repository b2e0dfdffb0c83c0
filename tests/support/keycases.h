// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The window's keys as cases, one table for every front end: tst_form runs
// it through form::respond, tst_pelk types it into the Qt window and
// wine_driver into the Windows program. Each case starts from a fresh window
// with the focus on a control and an item chosen (or none), presses its
// keys at the given times (milliseconds from the first) and names what
// follows: the focus, the choice, the square made, and whether the square
// on show was copied. Plain data: the expectations are written out here,
// not computed by the rule they check.
#pragma once

#include "keys.h"

#include <array>
#include <cstdint>

namespace keycases {

using form::Control;
using form::Key;

inline constexpr int kNone = form::kNoItem; // no item chosen
inline constexpr int kNoSquare = -1; // `made`: no Create happened

struct Press
{
    Key key;
    std::uint8_t modifiers = form::kNoModifier;
    char16_t digit = 0;
    int millis = 0;
};

struct Case
{
    const char *name;
    Control focused; // at the start
    int chosen; // at the start: a row of the list (0 for " 3" ... 6 for "15"), or kNone
    std::array<Press, 3> presses;
    int count; // of presses
    Control focus; // afterwards
    int choice; // afterwards
    int made; // the order of the square on show, 0 for a cleared grid, kNoSquare when no Create ran
    bool copies; // the last press put the square on the clipboard
};

// A press of a digit key at a time.
constexpr Press digit(char16_t d, int millis = 0)
{
    return { Key::Digit, form::kNoModifier, d, millis };
}

constexpr Press press(Key key, std::uint8_t modifiers = form::kNoModifier)
{
    return { key, modifiers, 0, 0 };
}

// The ⌘ modifier, which only a browser on macOS reports: the desktop
// front ends cannot type these cases and leave them out.
constexpr bool needsCommandKey(const Case &c)
{
    for (int i = 0; i < c.count; ++i)
        if (c.presses[static_cast<std::size_t>(i)].modifiers & form::kCommand)
            return true;
    return false;
}

using C = Control;
using K = Key;
inline constexpr std::array kCases {
    // The focus.
    Case { "Tab from the button reaches the list", C::Command1, kNone, { press(K::Tab) }, 1, C::List1, kNone, kNoSquare,
        false },
    Case { "Shift+Tab from the button reaches the list", C::Command1, 2, { press(K::Tab, form::kShift) }, 1, C::List1,
        2, kNoSquare, false },
    Case { "Tab from the list returns to the button", C::List1, 2, { press(K::Tab) }, 1, C::Command1, 2, kNoSquare,
        false },
    Case { "Shift+Tab from the list returns to the button", C::List1, kNone, { press(K::Tab, form::kShift) }, 1,
        C::Command1, kNone, kNoSquare, false },

    // Moving the choice in the list.
    Case {
        "Down with nothing chosen chooses 3", C::List1, kNone, { press(K::Down) }, 1, C::List1, 0, kNoSquare, false },
    Case { "Up with nothing chosen chooses 3", C::List1, kNone, { press(K::Up) }, 1, C::List1, 0, kNoSquare, false },
    Case { "Down chooses the next order", C::List1, 2, { press(K::Down) }, 1, C::List1, 3, kNoSquare, false },
    Case { "Down on 15 stays on 15", C::List1, 6, { press(K::Down) }, 1, C::List1, 6, kNoSquare, false },
    Case { "Up chooses the previous order", C::List1, 3, { press(K::Up) }, 1, C::List1, 2, kNoSquare, false },
    Case { "Up on 3 stays on 3", C::List1, 0, { press(K::Up) }, 1, C::List1, 0, kNoSquare, false },
    Case { "Home chooses 3", C::List1, 4, { press(K::Home) }, 1, C::List1, 0, kNoSquare, false },
    Case { "End chooses 15", C::List1, 1, { press(K::End) }, 1, C::List1, 6, kNoSquare, false },
    Case { "PgDn chooses 15", C::List1, 0, { press(K::PageDown) }, 1, C::List1, 6, kNoSquare, false },
    Case { "PgUp chooses 3", C::List1, 5, { press(K::PageUp) }, 1, C::List1, 0, kNoSquare, false },
    Case {
        "Down on the button chooses nothing", C::Command1, 2, { press(K::Down) }, 1, C::Command1, 2, kNoSquare, false },
    Case { "Space in the list chooses the framed order", C::List1, kNone, { press(K::Space) }, 1, C::List1, 0,
        kNoSquare, false },
    Case { "Ctrl+Space in the list withdraws the choice", C::List1, 3, { press(K::Space, form::kControl) }, 1, C::List1,
        kNone, kNoSquare, false },

    // Typing an order's digits.
    Case { "typing 3 chooses 3", C::List1, kNone, { digit(u'3') }, 1, C::List1, 0, kNoSquare, false },
    Case { "typing 5 chooses 5", C::List1, 6, { digit(u'5') }, 1, C::List1, 1, kNoSquare, false },
    Case { "typing 7 chooses 7", C::List1, kNone, { digit(u'7') }, 1, C::List1, 2, kNoSquare, false },
    Case { "typing 9 chooses 9", C::List1, 0, { digit(u'9') }, 1, C::List1, 3, kNoSquare, false },
    Case { "typing 1 chooses 11", C::List1, kNone, { digit(u'1') }, 1, C::List1, 4, kNoSquare, false },
    Case { "typing 1 then 3 chooses 13", C::List1, kNone, { digit(u'1'), digit(u'3', 200) }, 2, C::List1, 5, kNoSquare,
        false },
    Case { "typing 1 then 5 chooses 15", C::List1, kNone, { digit(u'1'), digit(u'5', 900) }, 2, C::List1, 6, kNoSquare,
        false },
    Case { "typing 1, a pause, then 5 chooses 5", C::List1, kNone, { digit(u'1'), digit(u'5', 1500) }, 2, C::List1, 1,
        kNoSquare, false },
    Case { "typing 1 then 7 chooses 7", C::List1, kNone, { digit(u'1'), digit(u'7', 100) }, 2, C::List1, 2, kNoSquare,
        false },
    Case { "typing 4 chooses nothing", C::List1, 2, { digit(u'4') }, 1, C::List1, 2, kNoSquare, false },
    Case { "typing 7 on the button chooses nothing", C::Command1, kNone, { digit(u'7') }, 1, C::Command1, kNone,
        kNoSquare, false },

    // Making the square.
    Case { "Space on the button makes the square", C::Command1, 2, { press(K::Space) }, 1, C::Command1, 2, 7, false },
    Case { "Enter on the button makes the square", C::Command1, 2, { press(K::Enter) }, 1, C::Command1, 2, 7, false },
    Case { "Enter in the list makes the square", C::List1, 3, { press(K::Enter) }, 1, C::List1, 3, 9, false },
    Case { "Enter with nothing chosen clears the grid", C::Command1, kNone, { press(K::Enter) }, 1, C::Command1, kNone,
        0, false },
    Case { "typing 1, 5 and Enter makes 15", C::List1, kNone, { digit(u'1'), digit(u'5', 300), press(K::Enter) }, 3,
        C::List1, 6, 15, false },

    // Copying.
    Case { "Ctrl+C in the list copies the square", C::List1, 0, { press(K::Enter), press(K::C, form::kControl) }, 2,
        C::List1, 0, 3, true },
    Case { "Ctrl+C on the button copies the square", C::Command1, 1, { press(K::Space), press(K::C, form::kControl) },
        2, C::Command1, 1, 5, true },
    Case { "C alone copies nothing", C::List1, 0, { press(K::Enter), press(K::C) }, 2, C::List1, 0, 3, false },
    Case { "Command+C copies the square in a browser on macOS", C::Command1, 1,
        { press(K::Space), press(K::C, form::kCommand) }, 2, C::Command1, 1, 5, true },
};

} // namespace keycases
