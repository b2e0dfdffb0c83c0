// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// A long run of Creates in a seeded random order of the seven orders and the
// empty selection, driven through the list and the button. After every one
// the window shows exactly the square asked for, and the process does not
// grow. SOAK_CREATES and SOAK_SEED override the length and the sequence.
#include "pelk.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <unistd.h>

#ifndef MAHOUJIN_SOAK_CREATES
// This length applies unless the build defines the macro itself; SOAK_CREATES in the environment
// overrides both at run time.
#define MAHOUJIN_SOAK_CREATES 100000
#endif

namespace {

// The second field of statm is the resident set in pages. A file that can't be opened or parsed
// yields 0 instead of an error.
long residentKiB()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    // The page size is divided first, so the factor is whole KiB per page: with 4096-byte pages it
    // is 4, and 2500 pages give 10000.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The first broken invariant after a Create of order n, or an empty string.
QString brokenInvariant(const Pelk &window, int n)
{
    if (window.order() != n)
        return QStringLiteral("Order is %1").arg(window.order());
    const QLabel *first = window.cell(1);
    if (first->geometry() != QRect(64, 56, 33, 33))
        return QStringLiteral("cell 1 moved");
    if (window.cell(Pelk::kPoolSize) == nullptr || window.cell(Pelk::kPoolSize + 1) != nullptr)
        return QStringLiteral("the pool is not 225 cells");
    // For order 0 the grid is empty and the square has no cells, so the loop below then demands
    // that the whole pool is hidden.
    QList<int> grid(n * n);
    QList<bool> seen(n * n + 1, false);
    // The walk covers the pool rather than just n * n cells, so a cell left showing by a larger
    // square before this one is caught.
    for (int k = 1; k <= Pelk::kPoolSize; ++k) {
        const QLabel *cell = window.cell(k);
        const bool inSquare = k <= n * n;
        if (cell->isVisible() != inSquare)
            return QStringLiteral("cell %1 is %2").arg(k).arg(inSquare ? "hidden" : "showing");
        if (!inSquare)
            continue;
        // Cells are numbered from 1, row by row. For n = 5, cell 8 is in row 1, column 2 (both
        // from 0), so it must stand at 130, 89.
        const int row = (k - 1) / n, column = (k - 1) % n;
        if (cell->pos() != QPoint(64 + 33 * column, 56 + 33 * row))
            return QStringLiteral("cell %1 stands at %2, %3").arg(k).arg(cell->x()).arg(cell->y());
        const int value = cell->text().toInt();
        // The range test has to come before seen[value], which it keeps within bounds. Text that
        // is not a number converts to 0 and is rejected here too.
        if (value < 1 || value > n * n || seen[value])
            return QStringLiteral("cell %1 reads %2").arg(k).arg(cell->text());
        seen[value] = true;
        grid[k - 1] = value;
    }
    // This is the total 1..n² shared among n rows: for n = 5, 5 * 26 / 2 = 65.
    const int sum = n * (n * n + 1) / 2;
    int diagonal = 0, antiDiagonal = 0;
    for (int a = 0; a < n; ++a) {
        int row = 0, column = 0;
        for (int b = 0; b < n; ++b) {
            row += grid[a * n + b];
            column += grid[b * n + a];
        }
        if (row != sum || column != sum)
            return QStringLiteral("row or column %1 does not add up").arg(a + 1);
        diagonal += grid[a * n + a];
        antiDiagonal += grid[a * n + (n - 1 - a)];
    }
    if (n > 0 && (diagonal != sum || antiDiagonal != sum))
        return QStringLiteral("a diagonal does not add up");
    return {};
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void manyCreatesInRandomOrder();
};

void TestSoak::manyCreatesInRandomOrder()
{
    const int creates = qEnvironmentVariableIsSet("SOAK_CREATES") ? qEnvironmentVariableIntValue("SOAK_CREATES")
                                                                  : MAHOUJIN_SOAK_CREATES;
    // Without SOAK_SEED each run draws a new seed. It is logged and repeated in the failure
    // messages, so a failing sequence can be replayed.
    const quint32 seed = qEnvironmentVariableIsSet("SOAK_SEED") ? quint32(qEnvironmentVariable("SOAK_SEED").toUInt())
                                                                : QRandomGenerator::system()->generate();
    qInfo("soak: %d Creates, SOAK_SEED=%u", creates, seed);
    QRandomGenerator random(seed);

    Pelk window;
    auto *list = window.findChild<QListWidget *>(QStringLiteral("List1"));
    auto *create = window.findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(list && create);
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Indexed by the list row clicked, so it must keep the same sequence as the items of List1.
    const int orders[] = { 3, 5, 7, 9, 11, 13, 15 };
    long residentAfterWarmUp = 0;
    for (int i = 1; i <= creates; ++i) {
        const int choice = random.bounded(8); // 0..6: an item; 7: nothing selected
        if (choice == 7) {
            // A Ctrl-click toggles the item, so it is sent only while one is selected; otherwise
            // it would select instead of clear.
            if (QListWidgetItem *selected = list->currentItem(); selected && selected->isSelected())
                QTest::mouseClick(
                    list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(selected).center());
        } else {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(choice)).center());
        }
        QTest::mouseClick(create, Qt::LeftButton);
        QCoreApplication::processEvents(); // the repaint, as the event loop would
        const int n = choice == 7 ? 0 : orders[choice];
        const QString broken = brokenInvariant(window, n);
        if (!broken.isEmpty())
            QFAIL(qPrintable(
                QStringLiteral("Create %1 (order %2): %3; SOAK_SEED=%4").arg(i).arg(n).arg(broken).arg(seed)));
        // The baseline waits until early allocations have settled. A run shorter than 1000 takes
        // it after its last Create.
        if (i == qMin(1000, creates))
            residentAfterWarmUp = residentKiB();
    }
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed blocks back, which inflates resident memory, so its builds skip
    // this check. At the default length, 99000 Creates follow the baseline, and 11 bytes lost in
    // each would come to about 1063 KiB, over the limit of 1024.
    const long growth = residentKiB() - residentAfterWarmUp;
    qInfo("soak: resident memory grew by %ld KiB after the first 1000 Creates", growth);
    QVERIFY2(growth <= 1024, qPrintable(QStringLiteral("grew by %1 KiB; SOAK_SEED=%2").arg(growth).arg(seed)));
#endif
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
