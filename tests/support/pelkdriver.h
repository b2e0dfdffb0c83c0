// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// What the window's tests share: a fresh window with the controls a user
// touches, the clicks that choose an order and press Create, and the check
// that the window shows exactly the square of an order.
#pragma once

#include "pelk.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QTest>

class QListWidget;
class QPushButton;

namespace pelktest {

// Cell 1's designed geometry in logical pixels: (960, 840) and 495 twips square.
inline constexpr QRect kCell1(64, 56, 33, 33);

// Where the cell of a square at `row` and `column` (both from 1) stands.
constexpr QRect gridRect(int row, int column)
{
    return QRect(kCell1.x() + kCell1.width() * (column - 1), kCell1.y() + kCell1.height() * (row - 1), kCell1.width(),
        kCell1.height());
}

// A fresh window, shown maximized, and the controls a user touches.
struct Fixture
{
    Pelk window;
    QListWidget *list = nullptr;
    QPushButton *create = nullptr;

    Fixture();

    // The list and the button are there and the window is on screen.
    [[nodiscard]] bool ready();

    // Clicks the item that reads `text`; an empty text withdraws the choice
    // (a Ctrl+click on every selected item).
    void choose(const QString &text);

    // Clicks the item in row `row` (0 for " 3" ... 6 for "15").
    void chooseRow(int row);

    void pressCreate();

    // The numbers of the cells that show, in order.
    QList<int> visibleCells() const;
};

// How the window fails to show the square of order n after a Create, or an
// empty string: cells 1..n² show at their grid places and the rest are
// hidden, and every cell that shows reads, as plain digits, the number of the
// Siamese square at its row and column (siamese.h), so a transposed, mirrored
// or shifted square fails as surely as a wrong number. For n = 0 no cell
// shows.
QString squareFault(const Pelk &window, int n);

} // namespace pelktest

// Fails the calling test function, naming the fault, unless the window shows
// exactly the square of order n.
#define VERIFY_SQUARE_SHOWN(window, n)                                                                                 \
    do {                                                                                                               \
        const QString squareFault_ = pelktest::squareFault((window), (n));                                             \
        QVERIFY2(squareFault_.isEmpty(), qPrintable(squareFault_));                                                    \
    } while (false)
