// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The main window, pelk: the order list, the Create button, the grid of
// numbered cells and the fixed labels around them.
//
// Architecture. pelk owns everything the program holds for its whole life:
// Order (the order last requested), the SquareTable, and every control. Its
// constructor builds the designed controls at fixed twips positions (no
// layouts: resizing moves nothing), then plays the load handler: Order = 15
// and cells 2..Order² made as hidden copies of cell 1 by makeCell(). The
// cells are Cell labels on one CellLayer at the window's origin, which owns
// their look (font, colours, frames) and caches what they draw (cell.h). The only
// reaction to input is Create(), on a click of Command1; it hides, places,
// captions and shows existing cells, with the layer hidden meanwhile, and
// asks the toolkit-free square::FillSquare for the numbers. One thread, no
// timers.
#pragma once

#include "square.h"
#include "toldcells.h"

#include <QWidget>

#include <array>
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
    // Cell numbers run 1..kPoolSize; there is no cell 0 and no cell 226.
    static constexpr std::int16_t kPoolSize = square::kMaxOrder * square::kMaxOrder;

    explicit Pelk(QWidget *parent = nullptr);

    // Cell k of the pool, 1 <= k <= kPoolSize; anything else is nullptr.
    QLabel *cell(int k) const;

    std::int16_t order() const { return Order; }
    const square::SquareTable &table() const { return SquareTable; }

    // The order a list item stands for: leading blanks, then decimal digits.
    // Empty text gives 0; so does anything that is not an order FillSquare builds.
    static std::int16_t orderFromText(const QString &text);

public slots:
    void Create();

private:
    void load();
    void changeCells(); // the six steps of Create
    QLabel *makeCell(std::int16_t k);

    QPushButton *Command1 = nullptr;
    OrderList *List1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label14 = nullptr;
    CellLayer *cellLayer = nullptr; // parent of every cell, at the window's origin
    Announcer *announcer = nullptr; // what a Create made, for screen readers
    screenreader::ToldCells toldCells; // what screen readers were last told of each cell
    std::array<QLabel *, kPoolSize + 1> Label1 {}; // index 0 unused

    std::int16_t Order = 0;
    square::SquareTable SquareTable;
};
