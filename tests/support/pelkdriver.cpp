// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "pelkdriver.h"

#include "siamese.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace pelktest {

// Both lookups go by object name and leave a null pointer when no such child exists, so a test
// must check ready() before it calls choose(), chooseRow() or pressCreate(), which use the
// pointers unchecked.
Fixture::Fixture()
{
    list = window.findChild<QListWidget *>(QStringLiteral("List1"));
    create = window.findChild<QPushButton *>(QStringLiteral("Command1"));
    window.showMaximized();
}

bool Fixture::ready()
{
    return list && create && QTest::qWaitForWindowExposed(&window);
}

void Fixture::choose(const QString &text)
{
    if (text.isEmpty()) {
        // selectedItems() returns a separate list, so the clicks can change the selection without
        // disturbing the loop.
        const auto selected = list->selectedItems();
        for (QListWidgetItem *item : selected)
            QTest::mouseClick(
                list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(item).center());
        return;
    }
    const auto items = list->findItems(text, Qt::MatchExactly);
    // The match is exact, blank included: " 3" finds its item, "3" does not. A failure is recorded
    // and leaves only this function; the calling test runs on.
    QVERIFY2(items.size() == 1, qPrintable(QStringLiteral("no single item reads \"%1\"").arg(text)));
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport, not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

void Fixture::chooseRow(int row)
{
    QVERIFY2(row >= 0 && row < list->count(), qPrintable(QStringLiteral("no row %1 in the list").arg(row)));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void Fixture::pressCreate()
{
    QTest::mouseClick(create, Qt::LeftButton);
}

QList<int> Fixture::visibleCells() const
{
    QList<int> shown;
    for (int k = 1; k <= form::kPoolSize; ++k)
        if (window.cell(k)->isVisible())
            shown.append(k);
    return shown;
}

namespace {

// The caption's value if it is plain decimal digits with no sign, blank or
// leading zero; otherwise -1.
int plainNumber(const QString &text)
{
    // Three digits are enough for the largest entry, 15 × 15 = 225, and keep the sum below from
    // overflowing.
    if (text.isEmpty() || text.size() > 3 || text.front() == u'0')
        return -1;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QString squareFault(const Pelk &window, int n)
{
    if (window.order() != n)
        return QStringLiteral("Order is %1, not %2").arg(window.order()).arg(n);
    // Checked even for n = 0, when the loop below compares no geometry.
    if (window.cell(1)->geometry() != kCell1)
        return QStringLiteral("cell 1 left its designed place");
    for (int k = 1; k <= form::kPoolSize; ++k) {
        const QLabel *cell = window.cell(k);
        // For n = 0 this is false for every k, so the divisions by n below are never reached.
        const bool inSquare = k <= n * n;
        if (cell->isVisible() != inSquare)
            return QStringLiteral("order %1: cell %2 is %3").arg(n).arg(k).arg(inSquare ? "hidden" : "showing");
        if (!inSquare)
            continue;
        // Cells run row by row: with n = 5, cell 8 gives 7 / 5 + 1 = row 2 and 7 % 5 + 1 = column
        // 3.
        const int row = (k - 1) / n + 1, column = (k - 1) % n + 1;
        if (cell->geometry() != gridRect(row, column))
            return QStringLiteral("order %1: cell %2 (row %3, column %4) stands at %5, %6, %7 × %8")
                .arg(n)
                .arg(k)
                .arg(row)
                .arg(column)
                .arg(cell->x())
                .arg(cell->y())
                .arg(cell->width())
                .arg(cell->height());
        // The column goes first here, unlike in gridRect(); swapped, the check would expect the
        // transposed square.
        const int expected = siamese::entry(n, column, row);
        if (plainNumber(cell->text()) != expected)
            return QStringLiteral("order %1: cell %2 (row %3, column %4) reads \"%5\", not %6")
                .arg(n)
                .arg(k)
                .arg(row)
                .arg(column)
                .arg(cell->text())
                .arg(expected);
    }
    return {};
}

} // namespace pelktest
