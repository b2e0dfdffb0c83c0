// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The main window, pelk: the order list, the Create button, the grid of
// numbered cells and the fixed labels around them.
//
// pelk owns everything the program holds for its whole life: the form
// (form.h: Order, the SquareTable and what each cell shows) and every
// control. Its constructor builds the designed controls at fixed twips
// positions (no layouts: resizing moves nothing), then plays the form's load
// handler, making cells 2..225 as hidden copies of cell 1 (makeCell). The
// cells are Cell labels on one CellLayer at the window's origin, which owns
// their look (font, colours, frames) and caches what they draw (cell.h). A
// click of Command1 runs Create(): the form plays the command and this
// window applies what changed, tells screen readers of it and repaints
// once. The keys on the button and the list are the form's (keys.h): this
// window only applies what they do. One thread, no timers.
#pragma once

#include "form.h"
#include "keys.h"

#include <QWidget>

#include <array>
#include <bitset>
#include <cstdint>

class Announcer;
class QLabel;
class CellLayer;
class OrderList;
class QPushButton;

class Pelk : public QWidget
{
    Q_OBJECT

public:
    explicit Pelk(QWidget *parent = nullptr);

    // Cell k of the pool, 1 <= k <= form::kPoolSize; anything else is nullptr.
    QLabel *cell(int k) const;

    std::int16_t order() const { return form_.order(); }
    const square::SquareTable &table() const { return form_.table(); }

public slots:
    void Create();
    // The square on show to the clipboard, a row a line, tab-separated; with
    // no number on show the clipboard is left as it is.
    void copySquare();

protected:
    // Key presses on Command1 and List1, through form::respond.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *control(form::Control c) const;
    QLabel *makeCell(std::int16_t k);
    void apply(const form::Plan &plan);
    void tell(const form::Plan &plan);

    QPushButton *Command1 = nullptr;
    OrderList *List1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label14 = nullptr;
    std::array<QLabel *, form::kPoolSize + 1> Label1 {}; // element 0 unused
    CellLayer *cellLayer_ = nullptr; // parent of every cell, at the window's origin
    Announcer *announcer_ = nullptr; // what a Create made, for screen readers

    form::Form form_;
    form::KeyTable keys_;
    // Cells a screen reader may have met: those that have shown since the
    // window was built. Cell 1 shows from the start.
    std::bitset<form::kPoolSize + 1> met_ { 0b10 };
};
