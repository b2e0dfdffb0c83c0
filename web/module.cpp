// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The web page's module: the design (design/) and what the window does
// (form/, over square/) behind a plain C ABI that the page's script calls.
// The page keeps no copy of a rectangle, colour, font, text or rule: it asks
// here. Texts come back as pointers to UTF-16, null-terminated, valid until
// the next call that returns a text.
#include "design.h"
#include "form.h"
#include "keys.h"
#include "layout.h"
#include "look.h"
#include "ordertext.h"
#include "texts.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The page's controls, as the script numbers them.
enum Control : int { kClientArea = 0, kCommand1, kList1, kCell1, kLabel3, kLabel2, kLabel14, kControlCount };

// What mj_text returns, as the script numbers it.
enum Text : int {
    kTitleText = 0,
    kCommand1Caption,
    kListItem, // arg: the item's index
    kLabelCaption, // arg: kLabel3, kLabel2 or kLabel14
    kCellCaption, // arg: the number
    kPlaceText, // arg: the cell
    kAnnouncement, // what the last Create made
    kListName, // arg: the chosen order, 0 for none
    kList1Description,
    kCommand1Description,
    kGridName,
    kCopyText,
    kFamilyName, // arg: the family's index in design::kFontFamilies
    kFamilyOtherName, // arg: the same; empty when it has one name
};

// CSS pixels: 96 to the inch, whatever the screen.
constexpr int kCssDpi = 96;

constexpr form::Pixels kRects[kControlCount] = {
    form::pixels(design::kClientArea, kCssDpi),
    form::pixels(design::kCommand1.rect, kCssDpi),
    form::pixels(design::kList1.rect, kCssDpi),
    form::pixels(design::kCell1.rect, kCssDpi),
    form::pixels(design::kLabel3.rect, kCssDpi),
    form::pixels(design::kLabel2.rect, kCssDpi),
    form::pixels(design::kLabel14.rect, kCssDpi),
};

constexpr bool isControl(int c)
{
    return c >= 0 && c < kControlCount;
}

constexpr const design::Label *label(int c)
{
    switch (c) {
    case kLabel3:
        return &design::kLabel3;
    case kLabel2:
        return &design::kLabel2;
    case kLabel14:
        return &design::kLabel14;
    default:
        return nullptr;
    }
}

constexpr std::int32_t rgb(design::Rgb c)
{
    return (std::int32_t { c.red } << 16) | (std::int32_t { c.green } << 8) | std::int32_t { c.blue };
}

constexpr const design::Font *font(int c)
{
    switch (c) {
    case kCommand1:
        return &design::kCommand1.font;
    case kList1:
        return &design::kList1.font;
    case kCell1:
        return &design::kCell1.font;
    default:
        return label(c) != nullptr ? &label(c)->font : nullptr;
    }
}

constexpr bool isItem(int i)
{
    return i >= 0 && i < static_cast<int>(design::kList1.items.size());
}

constexpr std::int16_t cellNumber(int k)
{
    return static_cast<std::int16_t>(k);
}

form::Form theForm;
form::Plan lastPlan;
std::u16string lastText;

const form::Cell *cellOf(int k)
{
    return (k >= 1 && k <= theForm.cellCount()) ? &theForm.cell(cellNumber(k)) : nullptr;
}

const char16_t *give(std::u16string text)
{
    lastText = std::move(text);
    return lastText.c_str();
}

} // namespace

extern "C" {

// --- The design ----------------------------------------------------------------

// Part 0..3 (left, top, width, height) of a control's designed rectangle in
// CSS pixels; 0 for an unknown control or part.
EMSCRIPTEN_KEEPALIVE int mj_rect(int control, int part)
{
    if (!isControl(control))
        return 0;
    const form::Pixels &r = kRects[control];
    switch (part) {
    case 0:
        return r.left;
    case 1:
        return r.top;
    case 2:
        return r.width;
    case 3:
        return r.height;
    default:
        return 0;
    }
}

// A control's text colour as 0xRRGGBB; -1 where the design gives none.
EMSCRIPTEN_KEEPALIVE std::int32_t mj_text_colour(int control)
{
    switch (control) {
    case kClientArea:
        return rgb(design::kWindowForeground);
    case kList1:
        return rgb(design::kList1.text);
    case kCell1:
        return rgb(design::kCell1.text);
    default:
        return label(control) != nullptr ? rgb(label(control)->text) : -1;
    }
}

// A control's background as 0xRRGGBB; -1 where the design gives none (the
// toolkit's own, or transparent).
EMSCRIPTEN_KEEPALIVE std::int32_t mj_background_colour(int control)
{
    switch (control) {
    case kClientArea:
        return rgb(design::kWindowBackground);
    case kCell1:
        return rgb(design::kCell1.background);
    default:
        return -1;
    }
}

// A control's font size in points, and its weight (400, 700); 0 for none.
EMSCRIPTEN_KEEPALIVE double mj_font_points(int control)
{
    return font(control) != nullptr ? font(control)->points : 0;
}

EMSCRIPTEN_KEEPALIVE int mj_font_weight(int control)
{
    return font(control) != nullptr ? form::weight(*font(control)) : 0;
}

// How a text sits in its box (form/look.h), for kCell1's number or
// kList1's items: bit 0 centred (else at the left), bit 1 centred
// vertically (else at the top), bit 2 clipped to the box.
EMSCRIPTEN_KEEPALIVE int mj_text_look(int control)
{
    const form::TextLook look = control == kCell1 ? form::kCellCaption : form::kListItem;
    return (look.align == design::Align::Centre ? 1 : 0) | (look.vertical == form::Vertical::Centre ? 2 : 0)
        | (look.clipped ? 4 : 0);
}

// The width of a cell's frame at each edge, in CSS pixels.
EMSCRIPTEN_KEEPALIVE int mj_cell_frame()
{
    return form::kCellFrame;
}

// How a list item is drawn (form::itemState): bit 0 highlighted, bit 1 framed.
EMSCRIPTEN_KEEPALIVE int mj_item_state(int item, int choice, int listFocused)
{
    const form::ItemState state = form::itemState(item, choice, listFocused != 0);
    return (state.highlighted ? 1 : 0) | (state.framed ? 2 : 0);
}

// 1 when a fixed label's text is centred, 0 when it is at the left.
EMSCRIPTEN_KEEPALIVE int mj_centred(int control)
{
    return label(control) != nullptr && label(control)->align == design::Align::Centre ? 1 : 0;
}

// The largest square's order: the rows and columns of the grid.
EMSCRIPTEN_KEEPALIVE int mj_max_order()
{
    return square::kMaxOrder;
}

EMSCRIPTEN_KEEPALIVE int mj_item_count()
{
    return static_cast<int>(design::kList1.items.size());
}

EMSCRIPTEN_KEEPALIVE int mj_family_count()
{
    return static_cast<int>(design::kFontFamilies.size());
}

// The order list item i stands for; 0 for no item (i = -1).
EMSCRIPTEN_KEEPALIVE int mj_item_order(int item)
{
    return isItem(item) ? design::orderFromText(design::kList1.items[static_cast<std::size_t>(item)]) : 0;
}

// --- What the window says ---------------------------------------------------------

EMSCRIPTEN_KEEPALIVE const char16_t *mj_text(int which, int arg)
{
    switch (which) {
    case kTitleText:
        return give(design::kTitle);
    case kCommand1Caption:
        return give(design::kCommand1.caption);
    case kListItem:
        return give(isItem(arg) ? design::kList1.items[static_cast<std::size_t>(arg)] : u"");
    case kLabelCaption:
        return give(label(arg) != nullptr ? label(arg)->caption : u"");
    case kCellCaption:
        return give(std::u16string(form::Caption(arg).text()));
    case kPlaceText:
        return give(cellOf(arg) != nullptr ? form::placeText(cellOf(arg)->slot) : u"");
    case kAnnouncement:
        return give(form::announcement(theForm.order()));
    case kListName:
        return give(form::listName(static_cast<std::int16_t>(arg)));
    case kList1Description:
        return give(form::kList1Description);
    case kCommand1Description:
        return give(form::kCommand1Description);
    case kGridName:
        return give(form::kGridName);
    case kCopyText:
        return give(theForm.copyText(form::LineEnd::Lf));
    case kFamilyName:
    case kFamilyOtherName:
        if (arg < 0 || arg >= mj_family_count())
            return give(u"");
        else {
            const design::FontFamily &f = design::kFontFamilies[static_cast<std::size_t>(arg)];
            const char16_t *name = which == kFamilyName ? f.name : f.otherName;
            return give(name != nullptr ? name : u"");
        }
    default:
        return give(u"");
    }
}

// --- The keys ----------------------------------------------------------------------

form::KeyTable keyTable;

// A key press through the key table (form/keys.h): `key` a form::Key,
// `modifiers` form::Modifier flags, `digit` its character for Key::Digit,
// `millis` when it was pressed; `focused` 0 for Command1, 1 for List1;
// `current` the list's choice (-1: none). Returns -1 when the key is not the
// table's (the browser's own), else what it does: 0 nothing, 1 focus
// Command1, 2 focus List1, 3 create, 4 copy, 16 + i choose item i, 15
// withdraw the choice. The digits typed in a row are kept here.
EMSCRIPTEN_KEEPALIVE int mj_key(int focused, int key, int modifiers, int digit, double millis, int current)
{
    const form::KeyPress press { static_cast<form::Key>(key), static_cast<std::uint8_t>(modifiers),
        static_cast<char16_t>(digit), static_cast<std::int64_t>(millis) };
    const form::Control control = focused == 1 ? form::Control::List1 : form::Control::Command1;
    int result = 0;
    const bool handled = keyTable.press(
        control, press, isItem(current) ? current : form::kNoItem,
        [&](form::Control c) { result = c == form::Control::List1 ? 2 : 1; },
        [&](int item) { result = item == form::kNoItem ? 15 : 16 + item; }, [&] { result = 3; }, [&] { result = 4; });
    return handled ? result : -1;
}

// --- The form -----------------------------------------------------------------------

// The load handler; the number of cells it leaves (1..225).
EMSCRIPTEN_KEEPALIVE int mj_load()
{
    if (theForm.cellCount() == 1)
        theForm.load([](std::int16_t) {});
    return theForm.cellCount();
}

// The Create command with list item `item` selected (-1: none); the last
// cell it changed, 0 when it changed none. mj_changes tells what.
EMSCRIPTEN_KEEPALIVE int mj_create(int item)
{
    lastPlan = theForm.Create(isItem(item) ? design::kList1.items[static_cast<std::size_t>(item)] : u"");
    return lastPlan.last();
}

// What the last Create changed in cell k: form::Change flags.
EMSCRIPTEN_KEEPALIVE int mj_changes(int k)
{
    return lastPlan.changes(cellNumber(k));
}

EMSCRIPTEN_KEEPALIVE int mj_shown(int k)
{
    return cellOf(k) != nullptr && cellOf(k)->shown ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int mj_column(int k)
{
    return cellOf(k) != nullptr ? cellOf(k)->slot.column : 0;
}

EMSCRIPTEN_KEEPALIVE int mj_row(int k)
{
    return cellOf(k) != nullptr ? cellOf(k)->slot.row : 0;
}

EMSCRIPTEN_KEEPALIVE std::int32_t mj_number(int k)
{
    return cellOf(k) != nullptr ? cellOf(k)->number : 0;
}

// Cell k's left and top in CSS pixels, from its slot (form::slotRect).
EMSCRIPTEN_KEEPALIVE int mj_cell_left(int k)
{
    return cellOf(k) != nullptr ? form::slotRect(kRects[kCell1], cellOf(k)->slot).left : 0;
}

EMSCRIPTEN_KEEPALIVE int mj_cell_top(int k)
{
    return cellOf(k) != nullptr ? form::slotRect(kRects[kCell1], cellOf(k)->slot).top : 0;
}

EMSCRIPTEN_KEEPALIVE int mj_order()
{
    return theForm.order();
}

EMSCRIPTEN_KEEPALIVE int mj_shown_order()
{
    return theForm.shownOrder();
}

// The window's extent in CSS pixels (part 0: width, 1: height): every
// designed control, and a square of the largest order from cell 1.
EMSCRIPTEN_KEEPALIVE int mj_extent(int part)
{
    const form::Pixels corner = form::slotRect(kRects[kCell1], { square::kMaxOrder, square::kMaxOrder });
    int right = corner.left + corner.width;
    int bottom = corner.top + corner.height;
    for (int c = kCommand1; c < kControlCount; ++c) {
        right = std::max(right, kRects[c].left + kRects[c].width);
        bottom = std::max(bottom, kRects[c].top + kRects[c].height);
    }
    return part == 0 ? right : bottom;
}

// --- The layout rules -----------------------------------------------------------------

// The credit line's width for a text `textWidth` pixels wide (form::creditRect).
EMSCRIPTEN_KEEPALIVE int mj_credit_width(int textWidth)
{
    return form::creditRect(kRects[kLabel14], textWidth).width;
}

// The height of each of the list's rows for a list `clientHeight` pixels high.
EMSCRIPTEN_KEEPALIVE int mj_list_row_height(int clientHeight)
{
    return form::listRowHeight(clientHeight);
}

} // extern "C"
