// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "form.h"

#include "ordertext.h"

#include <stdexcept>

namespace form {

std::uint8_t Plan::changes(std::int16_t k) const
{
    return (k >= 1 && k <= kPoolSize) ? changes_[static_cast<std::size_t>(k)] : std::uint8_t { kUnchanged };
}

Form::Form()
{
    Label1[1].shown = true;
}

std::size_t Form::index(std::int16_t k)
{
    if (k < 1 || k > kPoolSize)
        throw std::out_of_range("cell number outside 1..225");
    return static_cast<std::size_t>(k);
}

Cell Form::copyOfFirst() const
{
    Cell copy = Label1[1];
    copy.shown = false;
    return copy;
}

const Cell &Form::cell(std::int16_t k) const
{
    if (k > created_)
        throw std::out_of_range("cell not created");
    return Label1[index(k)];
}

Plan Form::Create(std::u16string_view selectedText)
{
    const std::array<Cell, kPoolSize + 1> before = Label1;

    // 1. Hide the previous square: all 225 cells before the first Create,
    // none after a Create of nothing.
    for (std::int16_t k = 1; k <= Order * Order; ++k)
        Label1[index(k)].shown = false;

    // 2. Read the order; no selection gives 0.
    Order = design::orderFromText(selectedText);
    const std::int16_t n = Order;

    // 3. Lay out cells 2..n² in an n × n block anchored at cell 1, which never moves.
    for (std::int16_t j = 1; j <= n; ++j) {
        for (std::int16_t i = 1; i <= n; ++i) {
            const auto k = static_cast<std::int16_t>(i + (j - 1) * n);
            if (k > 1) {
                Cell &c = Label1[index(k)];
                c.shown = true;
                c.slot = { static_cast<std::int16_t>(Label1[1].slot.column + i - 1),
                    static_cast<std::int16_t>(Label1[1].slot.row + j - 1) };
            }
        }
    }

    // 4. Fill the table.
    square::FillSquare(SquareTable, n);

    // 5. Caption the cells row by row from the table.
    for (std::int16_t r = 1; r <= n; ++r)
        for (std::int16_t c = 1; c <= n; ++c)
            Label1[index(static_cast<std::int16_t>((r - 1) * n + c))].number = SquareTable.at(c, r);

    // 6. Show the block, cell 1 included.
    for (std::int16_t k = 1; k <= n * n; ++k)
        Label1[index(k)].shown = true;

    Plan plan;
    for (std::int16_t k = 1; k <= created_; ++k) {
        const Cell &was = before[static_cast<std::size_t>(k)];
        const Cell &now = Label1[static_cast<std::size_t>(k)];
        std::uint8_t changes = kUnchanged;
        if (was.shown != now.shown)
            changes |= now.shown ? kShown : kHidden;
        if (was.slot != now.slot)
            changes |= kMoved;
        if (was.number != now.number)
            changes |= kCaptioned;
        if (changes != kUnchanged) {
            plan.changes_[static_cast<std::size_t>(k)] = changes;
            plan.last_ = k;
        }
    }
    return plan;
}

std::int16_t Form::shownOrder() const
{
    // Cell 1 shows a number exactly when the last Create built a square.
    return (Label1[1].shown && Label1[1].number != 0) ? Order : std::int16_t { 0 };
}

std::u16string Form::copyText(LineEnd end) const
{
    const std::int16_t n = shownOrder();
    const std::u16string_view lineEnd = end == LineEnd::CrLf ? u"\r\n" : u"\n";
    std::u16string text;
    for (std::int16_t r = 1; r <= n; ++r) {
        for (std::int16_t c = 1; c <= n; ++c) {
            if (c > 1)
                text += u'\t';
            text += Caption(Label1[index(static_cast<std::int16_t>((r - 1) * n + c))].number).text();
        }
        text += lineEnd;
    }
    return text;
}

Caption::Caption(std::int32_t number)
{
    if (number == 0)
        return;
    // The magnitude as unsigned, so that the most negative number has one too.
    auto magnitude = number < 0 ? 0u - static_cast<std::uint32_t>(number) : static_cast<std::uint32_t>(number);
    while (magnitude != 0) {
        digits_[--start_] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    }
    if (number < 0)
        digits_[--start_] = u'-';
}

} // namespace form
