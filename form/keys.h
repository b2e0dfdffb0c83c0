// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The window's keys, once, for every front end: a pure function from the
// focused control, the key pressed, its modifiers, the current choice and
// what digits were typed just before, to what happens. A front end turns its
// toolkit's key event into a KeyPress, calls respond() and applies the
// Response; it handles no key of the table by itself. Keys the table does
// not name (Key::Other, and any key with Alt) are the toolkit's and the
// window system's, untouched.
#pragma once

#include "design.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace form {

// The controls that take the focus, in their tab order.
enum class Control : std::uint8_t { Command1, List1 };
inline constexpr std::array<Control, 2> kTabOrder { Control::Command1, Control::List1 };
// The control that has the focus when the window opens or is activated anew
// with no control focused before.
inline constexpr Control kFirstFocus = kTabOrder[0];

enum class Key : std::uint8_t {
    Other, // any key the table does not name
    Tab,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Space,
    Enter, // Return and the keypad's Enter
    Digit, // '0'..'9', on the main keys or the keypad; KeyPress::digit says which
    C,
};

// Modifiers, combined.
enum Modifier : std::uint8_t {
    kNoModifier = 0,
    kShift = 1,
    kControl = 2,
    kAlt = 4,
    kCommand = 8, // ⌘, as a browser on macOS reports it (metaKey); no other front end sets it
};

struct KeyPress
{
    Key key = Key::Other;
    std::uint8_t modifiers = kNoModifier;
    char16_t digit = 0; // for Key::Digit: u'0'..u'9'
    std::int64_t millis = 0; // when it was pressed, on any clock of the front end's that counts milliseconds
};

// Digits typed in a row: "1" then "5" chooses 15 when the second comes within
// kTypingMillis of the first.
inline constexpr std::int64_t kTypingMillis = 1000;
struct Typing
{
    std::array<char16_t, 2> digits {};
    std::uint8_t count = 0;
    std::int64_t lastMillis = 0;

    friend constexpr bool operator==(const Typing &, const Typing &) = default;
};

// The list's items as 0-based rows; kNoItem: nothing chosen.
inline constexpr int kNoItem = -1;
inline constexpr int kItemCount = static_cast<int>(design::kList1.items.size());
// PgUp and PgDn move by the rows the list shows less one; it shows all seven.
inline constexpr int kPageRows = kItemCount - 1;

enum class Action : std::uint8_t {
    Pass, // not a key of the table: the toolkit's own
    Nothing, // a key of the table that does nothing here: dropped
    Focus, // move the focus to Response::focus
    Choose, // make Response::item the list's choice (kNoItem withdraws it)
    Create, // press Command1
    Copy, // the square on show to the clipboard
};

struct Response
{
    Action action = Action::Pass;
    Control focus = kFirstFocus;
    int item = kNoItem;
    Typing typing; // the front end keeps it for the next key

    friend constexpr bool operator==(const Response &, const Response &) = default;
};

// The order an item's text stands for, less its leading blanks: " 3" gives "3".
constexpr std::u16string_view itemDigits(int item)
{
    std::u16string_view text = design::kList1.items[static_cast<std::size_t>(item)];
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    return text;
}

// The first item whose digits begin with the given ones, or kNoItem.
constexpr int itemStartingWith(const Typing &t)
{
    const std::u16string_view typed(t.digits.data(), t.count);
    for (int i = 0; i < kItemCount; ++i)
        if (itemDigits(i).starts_with(typed))
            return i;
    return kNoItem;
}

constexpr int clampItem(int item)
{
    return item < 0 ? 0 : (item >= kItemCount ? kItemCount - 1 : item);
}

// What a key does. `current` is the list's current item, which is its
// choice, kNoItem when there is none; `typing` is the previous
// Response's. Keys with Alt are never the table's.
constexpr Response respond(Control focused, KeyPress press, int current, Typing typing)
{
    Response r;
    r.focus = focused;
    r.item = current;
    // Any key but a digit ends typing in a row.
    r.typing = press.key == Key::Digit ? typing : Typing {};
    if (press.modifiers & kAlt)
        return r;
    const std::uint8_t m = press.modifiers;
    const bool plain = m == kNoModifier;
    const bool inList = focused == Control::List1;

    switch (press.key) {
    case Key::Other:
        return r;
    case Key::Tab:
        // Ctrl+Tab moves nothing (the dialog manager would move the focus,
        // Qt would not): dropped, so that every front end does the same.
        if (m != kNoModifier && m != kShift) {
            r.action = Action::Nothing;
            return r;
        }
        // Two controls: forward and back both reach the other one.
        r.action = Action::Focus;
        r.focus = inList ? Control::Command1 : Control::List1;
        return r;
    case Key::C:
        r.action = (m == kControl || m == kCommand) ? Action::Copy : Action::Nothing;
        return r;
    case Key::Enter:
        r.action = plain ? Action::Create : Action::Nothing;
        return r;
    case Key::Space:
        if (!inList)
            r.action = plain ? Action::Create : Action::Nothing;
        else if (plain)
            r = { Action::Choose, focused, current == kNoItem ? 0 : current, {} };
        else if (m == kControl)
            r = { Action::Choose, focused, kNoItem, {} }; // withdraws the choice
        else
            r.action = Action::Nothing;
        return r;
    case Key::Up:
    case Key::Down:
    case Key::Home:
    case Key::End:
    case Key::PageUp:
    case Key::PageDown: {
        r.action = Action::Nothing;
        if (!inList || !plain)
            return r;
        int to = current;
        switch (press.key) {
        case Key::Up:
            to = current == kNoItem ? 0 : current - 1;
            break;
        case Key::Down:
            to = current == kNoItem ? 0 : current + 1;
            break;
        case Key::Home:
            to = 0;
            break;
        case Key::End:
            to = kItemCount - 1;
            break;
        case Key::PageUp:
            to = current == kNoItem ? 0 : current - kPageRows;
            break;
        default:
            to = current == kNoItem ? kItemCount - 1 : current + kPageRows;
            break;
        }
        r.action = Action::Choose;
        r.item = clampItem(to);
        return r;
    }
    case Key::Digit: {
        r.action = Action::Nothing;
        r.typing = {};
        if (!inList || (m != kNoModifier && m != kShift) || press.digit < u'0' || press.digit > u'9')
            return r;
        Typing next;
        next.lastMillis = press.millis;
        // After the previous digit in time, the two together first.
        const std::int64_t since = press.millis - typing.lastMillis;
        if (typing.count == 1 && since >= 0 && since <= kTypingMillis) {
            next.digits = { typing.digits[0], press.digit };
            next.count = 2;
            if (const int item = itemStartingWith(next); item != kNoItem)
                return { Action::Choose, focused, item, next };
        }
        next.digits = { press.digit, 0 };
        next.count = 1;
        if (const int item = itemStartingWith(next); item != kNoItem)
            return { Action::Choose, focused, item, next };
        return r;
    }
    }
    return r;
}

// The key table with what it keeps from one key to the next (digits typed
// in a row), for a front end to own one and play each key press through.
class KeyTable
{
public:
    // Plays a press on `focused` with `current` the list's choice (kNoItem
    // for none): calls focus(Control), choose(int item), create() or copy()
    // for what it does. False when the key is not the table's (Pass): the
    // front end then leaves it to its toolkit; true when it is, done or not.
    template<typename Focus, typename Choose, typename Create, typename Copy>
    bool press(Control focused, KeyPress p, int current, Focus &&focus, Choose &&choose, Create &&create, Copy &&copy)
    {
        const Response r = respond(focused, p, current, typing_);
        typing_ = r.typing;
        switch (r.action) {
        case Action::Pass:
            return false;
        case Action::Nothing:
            break;
        case Action::Focus:
            focus(r.focus);
            break;
        case Action::Choose:
            choose(r.item);
            break;
        case Action::Create:
            create();
            break;
        case Action::Copy:
            copy();
            break;
        }
        return true;
    }

private:
    Typing typing_;
};

} // namespace form
