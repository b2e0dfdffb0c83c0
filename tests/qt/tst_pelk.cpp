// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The main window driven as a user would: the list, the Create button and
// the cells it shows, where they stand and what they say.
#include "keycases.h"
#include "ordertext.h"
#include "pelkdriver.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

using pelktest::Fixture;
using pelktest::gridRect;
using pelktest::kCell1;

// Drives the window through pelktest::Fixture as a user would: pick an order by its list text,
// press Create, then compare what the cells show. Each test builds a Fixture of its own, so no
// choice or square carries over from one test or data row to the next. A slot ending in _data
// fills the table for the slot named without it, which then runs once per row and reads the
// columns with QFETCH. The last two tests swap in an accessibility update handler through
// EventCounter or KeptCells and skip where the platform has no bridge.
class TestPelk : public QObject
{
    Q_OBJECT

private slots:
    void startsWithOneEmptyCell();
    void poolHoldsExactly225HiddenCopies();
    void firstCreate_data();
    void firstCreate();
    void largerThenSmallerLeavesTheRestHidden();
    void smallerThenLargerPlacesEveryCellAnew();
    void noSelectionClearsTheGrid();
    void sameOrderTwiceGivesTheSameSquare();
    void keyTable_data();
    void keyTable();
    void listShowsEveryItemWhole();
    void cellsShowThreeDigitsWhole();
    void controlsUseTheDesignedFonts_data();
    void controlsUseTheDesignedFonts();
    void fixedLabels_data();
    void fixedLabels();
    void creditLineWidensOnlyToTheRight();
    void copyPutsTheSquareOnTheClipboard_data();
    void copyPutsTheSquareOnTheClipboard();
    void screenReaderSeesControlsAndVisibleCells();
    void listNameTellsWhetherAnOrderIsChosen_data();
    void listNameTellsWhetherAnOrderIsChosen();
    void createTellsScreenReadersOnlyWhatChanged_data();
    void createTellsScreenReadersOnlyWhatChanged();
    void screenReaderKeepsEveryCellRight_data();
    void screenReaderKeepsEveryCellRight();
};

// Pins the state before any Create. Other tests lean on it: keyTable() takes order 15 with cell 1
// alone on show and empty as proof that no square was made.
void TestPelk::startsWithOneEmptyCell()
{
    Fixture f;
    QVERIFY(f.ready());
    QCOMPARE(f.window.windowTitle(), QStringLiteral("Form1"));
    // The state is a set of flags, so the maximized bit is tested by itself and other bits may be
    // set beside it.
    QVERIFY(f.window.windowState() & Qt::WindowMaximized);
    QCOMPARE(f.window.palette().color(QPalette::Window), QColor(192, 255, 255));
    // The two characters of the caption are parted by an ideographic space (U+3000); an ordinary
    // space would fail the comparison.
    QCOMPARE(f.create->text(), QStringLiteral(u"作\u3000成"));
    QCOMPARE(f.create->geometry(), QRect(624, 48, 97, 41));
    QCOMPARE(f.list->geometry(), QRect(632, 128, 41, 235));
    QVERIFY(f.list->selectedItems().isEmpty());
    QCOMPARE(f.visibleCells(), QList<int> { 1 });
    QCOMPARE(f.window.cell(1)->geometry(), kCell1);
    QVERIFY(f.window.cell(1)->text().isEmpty());
    // The order reads 15 although no square exists yet. A Create with nothing chosen sets it to 0,
    // so the two states can be told apart.
    QCOMPARE(f.window.order(), std::int16_t { 15 });
    // Asks the window for its focus widget and not the application, which reports one only while a
    // window is active; this test does not wait for that.
    QCOMPARE(f.window.focusWidget(), f.create);
    QVERIFY(!f.create->isDefault() && !f.create->autoDefault());
}

// The pool has 225 cells because the largest order, 15, needs 15 * 15. The test counts the label
// objects in the window itself, so a label too many is caught even if cell() never returns it.
void TestPelk::poolHoldsExactly225HiddenCopies()
{
    Fixture f;
    QVERIFY(f.ready());
    // Cells are numbered from 1 to form::kPoolSize; the numbers just outside that range give a
    // null pointer.
    QCOMPARE(f.window.cell(0), nullptr);
    QCOMPARE(f.window.cell(form::kPoolSize + 1), nullptr);
    QList<QLabel *> cells;
    for (QLabel *label : f.window.findChildren<QLabel *>())
        if (label->objectName().startsWith(QLatin1String("Label1_")))
            cells.append(label);
    QCOMPARE(cells.size(), 225);

    // Copies in what a cell carries; the look itself is the layer's (tst_cellstyle).
    const QLabel *first = f.window.cell(1);
    // Cell 1 is the visible model the others are held against, so the loop starts at 2.
    for (int k = 2; k <= form::kPoolSize; ++k) {
        const QLabel *cell = f.window.cell(k);
        QVERIFY(!cell->isVisible());
        // Until a Create lays them out, the hidden cells are all stacked at the place of cell 1.
        QCOMPARE(cell->geometry(), first->geometry());
        QCOMPARE(cell->frameStyle(), first->frameStyle());
        QCOMPARE(cell->alignment(), first->alignment());
        QCOMPARE(cell->indent(), first->indent());
        QVERIFY(cell->text().isEmpty());
    }
    QCOMPARE(first->focusPolicy(), Qt::NoFocus);
}

void TestPelk::firstCreate_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("order");
    // The first row as it must read from left to right. An empty list means the row gets no
    // spelled-out check and rests on VERIFY_SQUARE_SHOWN alone.
    QTest::addColumn<QList<int>>("topRow");

    // One-digit orders are padded with a leading space in the list, so the item is " 3" and not
    // "3"; choose() is given the text as listed.
    QTest::newRow("order 3") << QStringLiteral(" 3") << 3 << QList<int> { 8, 1, 6 };
    QTest::newRow("order 5") << QStringLiteral(" 5") << 5 << QList<int> { 17, 24, 1, 8, 15 };
    QTest::newRow("order 7") << QStringLiteral(" 7") << 7 << QList<int> { 30, 39, 48, 1, 10, 19, 28 };
    QTest::newRow("order 9") << QStringLiteral(" 9") << 9 << QList<int> {};
    QTest::newRow("order 11") << QStringLiteral("11") << 11 << QList<int> {};
    QTest::newRow("order 13") << QStringLiteral("13") << 13 << QList<int> {};
    QTest::newRow("order 15") << QStringLiteral("15") << 15
                              << QList<int> { 122, 139, 156, 173, 190, 207, 224, 1, 18, 35, 52, 69, 86, 103, 120 };
}

// The first Create in a new window, once for each order in the list.
void TestPelk::firstCreate()
{
    QFETCH(QString, item);
    QFETCH(int, order);
    QFETCH(QList<int>, topRow);

    Fixture f;
    QVERIFY(f.ready());
    f.choose(item);
    f.pressCreate();

    QCOMPARE(f.window.order(), order);
    VERIFY_SQUARE_SHOWN(f.window, order);
    // Cells run row by row from 1, so column c of the first row, counted from 0, is cell c + 1:
    // for order 3, cells 1, 2 and 3 must read 8, 1 and 6. With an empty topRow the loop does not
    // run.
    for (int c = 0; c < topRow.size(); ++c)
        QCOMPARE(f.window.cell(c + 1)->text(), QString::number(topRow[c]));
    // Cell 1 is the top left corner in every order, so a Create leaves it where it was designed to
    // stand.
    QCOMPARE(f.window.cell(1)->geometry(), kCell1);
}

// A smaller square hides the cells it does not need and leaves them otherwise untouched. The
// captions and places of order 15 are recorded first, then compared after order 5.
void TestPelk::largerThenSmallerLeavesTheRestHidden()
{
    Fixture f;
    QVERIFY(f.ready());
    f.choose(QStringLiteral("15"));
    f.pressCreate();
    // Both lists count from 0 and the cells from 1, so the entry for cell k is at k - 1.
    QList<QString> captions;
    QList<QRect> places;
    for (int k = 1; k <= form::kPoolSize; ++k) {
        captions.append(f.window.cell(k)->text());
        places.append(f.window.cell(k)->geometry());
    }

    f.choose(QStringLiteral(" 5"));
    f.pressCreate();
    VERIFY_SQUARE_SHOWN(f.window, 5);
    QCOMPARE(f.window.cell(1)->text(), QStringLiteral("17"));
    // Order 5 uses cells 1 to 25. Cell 26, for example, must be hidden yet still hold the caption
    // it had in order 15 and its place there, row 2 and column 11.
    for (int k = 26; k <= form::kPoolSize; ++k) {
        QVERIFY(!f.window.cell(k)->isVisible());
        QCOMPARE(f.window.cell(k)->text(), captions[k - 1]);
        QCOMPARE(f.window.cell(k)->geometry(), places[k - 1]);
    }
}

// The same cell number falls on another row and column when the order changes, so a place kept
// from the earlier square would be wrong. This test watches cells that do move.
void TestPelk::smallerThenLargerPlacesEveryCellAnew()
{
    Fixture f;
    QVERIFY(f.ready());
    f.choose(QStringLiteral(" 5"));
    f.pressCreate();
    // In order 5 a row ends at cell 5, so cell 6 starts row 2 and cell 11 starts row 3. gridRect()
    // takes the row first, then the column.
    QCOMPARE(f.window.cell(6)->geometry(), gridRect(2, 1));
    QCOMPARE(f.window.cell(11)->geometry(), gridRect(3, 1));

    f.choose(QStringLiteral("15"));
    f.pressCreate();
    VERIFY_SQUARE_SHOWN(f.window, 15);
    // In order 15 cells 6 and 11 are both still in the first row, at columns 6 and 11.
    QCOMPARE(f.window.cell(6)->geometry(), gridRect(1, 6));
    QCOMPARE(f.window.cell(11)->geometry(), gridRect(1, 11));
    QCOMPARE(f.window.cell(1)->text(), QStringLiteral("122"));
    QCOMPARE(f.window.cell(225)->geometry(), gridRect(15, 15));
}

// A Create without a selection gives order 0 and an empty grid. It is tried on a new window and
// again over a square, and then a normal Create must work from the empty grid.
void TestPelk::noSelectionClearsTheGrid()
{
    Fixture f;
    QVERIFY(f.ready());

    // Nothing chosen at all: even cell 1 goes.
    f.pressCreate();
    QCOMPARE(f.window.order(), std::int16_t { 0 });
    // The cell visible from the start is hidden too, so the list of visible cells is empty and not
    // { 1 }.
    QCOMPARE(f.visibleCells(), QList<int> {});

    f.choose(QStringLiteral(" 7"));
    f.pressCreate();
    VERIFY_SQUARE_SHOWN(f.window, 7);

    // The choice withdrawn after a square: the square goes, Order is 0.
    f.choose(QString());
    // Makes sure that choosing a null text really withdrew the selection; otherwise the next
    // Create would make order 7 again and the test would prove nothing.
    QVERIFY(f.list->selectedItems().isEmpty());
    f.pressCreate();
    QCOMPARE(f.window.order(), std::int16_t { 0 });
    QCOMPARE(f.visibleCells(), QList<int> {});

    // After that, a Create hides nothing before it lays out its square.
    f.choose(QStringLiteral(" 3"));
    f.pressCreate();
    VERIFY_SQUARE_SHOWN(f.window, 3);
    QCOMPARE(f.window.cell(1)->text(), QStringLiteral("8"));
}

// Pressing Create twice must not depend on anything left over from the first press.
void TestPelk::sameOrderTwiceGivesTheSameSquare()
{
    Fixture f;
    QVERIFY(f.ready());
    f.choose(QStringLiteral("11"));
    f.pressCreate();
    QList<QString> first;
    // Order 11 fills cells 1 to 121, which is 11 * 11.
    for (int k = 1; k <= 121; ++k)
        first.append(f.window.cell(k)->text());

    // The list is not touched between the presses, so this also needs the selection to outlive a
    // Create.
    f.pressCreate();
    VERIFY_SQUARE_SHOWN(f.window, 11);
    for (int k = 1; k <= 121; ++k)
        QCOMPARE(f.window.cell(k)->text(), first[k - 1]);
}

// A row carries just the index of its case, and keyTable() looks the case up in keycases::kCases
// again. The name of the case becomes the row's tag in the test output.
void TestPelk::keyTable_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < keycases::kCases.size(); ++i)
        QTest::newRow(keycases::kCases[i].name) << int(i);
}

namespace {

// A press of the key table as the toolkit delivers it from the keyboard,
// stamped with its time.
void type(QWidget *target, const keycases::Press &p, quint64 millis)
{
    // The table's own modifier bits are turned into Qt's flags one by one, so Shift and Control
    // may come together.
    Qt::KeyboardModifiers modifiers;
    if (p.modifiers & form::kShift)
        modifiers |= Qt::ShiftModifier;
    if (p.modifiers & form::kControl)
        modifiers |= Qt::ControlModifier;
    // The key and the text the keyboard gives with it.
    static const std::map<form::Key, std::pair<int, QString>> keys {
        { form::Key::Tab, { Qt::Key_Tab, QStringLiteral("\t") } },
        { form::Key::Up, { Qt::Key_Up, {} } },
        { form::Key::Down, { Qt::Key_Down, {} } },
        { form::Key::Home, { Qt::Key_Home, {} } },
        { form::Key::End, { Qt::Key_End, {} } },
        { form::Key::PageUp, { Qt::Key_PageUp, {} } },
        { form::Key::PageDown, { Qt::Key_PageDown, {} } },
        { form::Key::Space, { Qt::Key_Space, QStringLiteral(" ") } },
        { form::Key::Enter, { Qt::Key_Return, QStringLiteral("\r") } },
        { form::Key::C, { Qt::Key_C, QStringLiteral("c") } },
    };
    // A key that is neither a digit nor in the map keeps the code 0 and an empty text, and is
    // still sent. A new form::Key therefore needs an entry above before a case can use it.
    int key = 0;
    QString text;
    if (p.key == form::Key::Digit) {
        // The digit is stored as a character, so its distance from u'0' gives the key: u'5'
        // becomes Qt::Key_0 + 5, which is Qt::Key_5.
        key = Qt::Key_0 + (p.digit - u'0');
        text = QString(QChar(p.digit));
    } else if (const auto it = keys.find(p.key); it != keys.end()) {
        std::tie(key, text) = it->second;
    }
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
    if (key == Qt::Key_Tab && (p.modifiers & form::kShift))
        key = Qt::Key_Backtab;
    // With Control held the text is the control character U+0003 and not the letter "c", which a
    // list could take for typed text.
    if (key == Qt::Key_C && (p.modifiers & form::kControl))
        text = QString(QChar(3));
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    // The time comes from the table and not from a clock, so a case can hold a long pause between
    // two presses without the test waiting for it.
    down.setTimestamp(millis);
    // sendEvent() returns after the press has been handled, so its effects are in place before the
    // release. The release goes to the same target, even if the press moved the focus.
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    up.setTimestamp(millis);
    QApplication::sendEvent(target, &up);
}

} // namespace

// The key table's cases typed into a fresh window each, to whichever control
// has the focus, as the keyboard does.
void TestPelk::keyTable()
{
    QFETCH(int, index);
    const keycases::Case &c = keycases::kCases[static_cast<std::size_t>(index)];
    // Decided before a window is built, since such a case cannot be typed here at all.
    if (keycases::needsCommandKey(c))
        QSKIP("the Command key is a browser's on macOS");
    Fixture f;
    QVERIFY(f.ready());
    // QApplication::focusWidget() is null while no window is active, so the focus checks below
    // need this wait.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QCOMPARE(QApplication::focusWidget(), f.create); // the first focus
    // kNone stands for a case that begins with nothing chosen; it is not a row and must not reach
    // chooseRow().
    if (c.chosen != keycases::kNone)
        f.chooseRow(c.chosen);
    // The list and the button have different pointer types, so one branch is cast to QWidget * to
    // give the conditional a common type.
    QWidget *const start = c.focused == form::Control::List1 ? static_cast<QWidget *>(f.list) : f.create;
    start->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), start);

    const QString marker = QStringLiteral("kept");
    const quint64 from = 5'000'000; // any clock of the window system's
    for (int i = 0; i < c.count; ++i) {
        // The marker goes onto the clipboard just before the last press. A copy made by an earlier
        // press is overwritten, so the check at the end tells what the last press alone did.
        if (i == c.count - 1)
            QGuiApplication::clipboard()->setText(marker);
        // The focus is looked up anew for each press, because an earlier one such as Tab may have
        // moved it. The press's own milliseconds are added to the common start time.
        type(QApplication::focusWidget(), c.presses[static_cast<std::size_t>(i)],
            from + static_cast<quint64>(c.presses[static_cast<std::size_t>(i)].millis));
    }

    QWidget *const focus = c.focus == form::Control::List1 ? static_cast<QWidget *>(f.list) : f.create;
    QCOMPARE(QApplication::focusWidget(), focus);
    const QList<QListWidgetItem *> selected = f.list->selectedItems();
    // An empty selection is mapped to kNone, the value the table uses for no choice, so both
    // situations go through one comparison.
    QCOMPARE(selected.isEmpty() ? keycases::kNone : f.list->row(selected.first()), c.choice);
    // The current item, which a screen reader hears, is the choice: none
    // when nothing is chosen.
    QCOMPARE(f.list->currentRow(), c.choice);
    // With no square made, the window must still be in its starting state: order 15 and cell 1
    // alone, without text.
    if (c.made == keycases::kNoSquare) {
        QCOMPARE(f.window.order(), std::int16_t { 15 });
        QCOMPARE(f.visibleCells(), QList<int> { 1 });
        QCOMPARE(f.window.cell(1)->text(), QString());
    } else {
        VERIFY_SQUARE_SHOWN(f.window, c.made);
    }
    const QString clipboard = QGuiApplication::clipboard()->text();
    // The clipboard counts as copied to when it no longer holds the marker, and that must agree
    // with the table in both directions.
    QCOMPARE(clipboard != marker, c.copies);
    // The copied text ends each row with a line break, the last one included, so the number of
    // breaks equals the order: 3 for a square of order 3.
    if (c.copies)
        QCOMPARE(clipboard.count(u'\n'), c.made);
}

// The items must fit without scrolling or clipping. Their rectangles and font metrics are checked
// first, then the pixels actually drawn.
void TestPelk::listShowsEveryItemWhole()
{
    Fixture f;
    QVERIFY(f.ready());
    QCOMPARE(f.list->count(), 7);
    QVERIFY(!f.list->verticalScrollBar()->isVisible());
    QVERIFY(!f.list->horizontalScrollBar()->isVisible());
    // visualItemRect() answers in viewport coordinates, so the items are held against the
    // viewport's rectangle and not the list's own.
    const QRect viewport = f.list->viewport()->rect();
    const QFontMetrics metrics(f.list->font());
    const QStringList expected = { QStringLiteral(" 3"), QStringLiteral(" 5"), QStringLiteral(" 7"),
        QStringLiteral(" 9"), QStringLiteral("11"), QStringLiteral("13"), QStringLiteral("15") };
    for (int i = 0; i < f.list->count(); ++i) {
        const QListWidgetItem *item = f.list->item(i);
        QCOMPARE(item->text(), expected[i]);
        const QRect rect = f.list->visualItemRect(item);
        QVERIFY2(viewport.contains(rect), qPrintable(item->text()));
        QVERIFY2(metrics.horizontalAdvance(item->text()) <= rect.width(), qPrintable(item->text()));
        // Measures the ink of the text and not the line height of the font, which includes room
        // above and below that digits leave empty.
        QVERIFY2(metrics.tightBoundingRect(item->text()).height() <= rect.height(), qPrintable(item->text()));
    }

    // A clipped digit would touch the viewport's right edge.
    const QImage image = f.list->viewport()->grab().toImage();
    // Scans the last pixel column from top to bottom, between the items as well as beside them. A
    // green of 200 or less at any row is taken for text that has reached the edge.
    for (int y = 0; y < image.height(); ++y) {
        const QColor edge = image.pixelColor(image.width() - 1, y);
        QVERIFY2(edge.green() > 200, qPrintable(QStringLiteral("text at the right edge, row %1").arg(y)));
    }
}

// Measures with 225, the largest number a cell has to show, though cell 1 itself reads 122 in this
// square.
void TestPelk::cellsShowThreeDigitsWhole()
{
    Fixture f;
    QVERIFY(f.ready());
    f.choose(QStringLiteral("15"));
    f.pressCreate();
    const QLabel *cell = f.window.cell(1);
    const QFontMetrics metrics(cell->font());
    // contentsRect() leaves out the frame, so a number that fits here does not run into the cell's
    // border.
    QVERIFY(metrics.horizontalAdvance(QStringLiteral("225")) <= cell->contentsRect().width());
    QVERIFY(metrics.height() <= cell->contentsRect().height());
}

void TestPelk::controlsUseTheDesignedFonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");

    QTest::newRow("Create button, 18 pt bold") << QStringLiteral("Command1") << 18.0 << true;
    QTest::newRow("order list, 24 pt bold") << QStringLiteral("List1") << 24.0 << true;
    QTest::newRow("cell, 12 pt bold") << QStringLiteral("Label1_1") << 12.0 << true;
}

// Checks the font a control asks for by size and weight, then the face the system really supplies
// for it.
void TestPelk::controlsUseTheDesignedFonts()
{
    QFETCH(QString, name);
    QFETCH(qreal, points);
    QFETCH(bool, bold);

    Fixture f;
    QVERIFY(f.ready());
    const auto *widget = f.window.findChild<QWidget *>(name);
    // findChild() gives null for an unknown name. QVERIFY leaves the test at once, before the
    // pointer is used.
    QVERIFY(widget);
    QCOMPARE(widget->font().pointSizeF(), points);
    QCOMPARE(widget->font().weight(), bold ? QFont::Bold : QFont::Normal);
    QVERIFY(!widget->font().italic() && !widget->font().underline() && !widget->font().strikeOut());
    // Digits and kana come from one Japanese face, never from a Latin default.
    const QString family = QFontInfo(widget->font()).family();
    QVERIFY2(family == QLatin1String("IPAPGothic") || family.contains(QLatin1String("Gothic"))
            || family.contains(QLatin1String("CJK JP")) || family.contains(u"ゴシック"),
        qPrintable(family));
}

void TestPelk::fixedLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Twips are twentieths of a point, 1440 to the inch, so at 96 pixels to the inch a pixel is 15
    // of them: the title's x of 112 stands for 1680 twips.
    QTest::addColumn<QPoint>("topLeft"); // designed twips / 15
    QTest::addColumn<int>("height");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<Qt::Alignment>("alignment");

    QTest::newRow("title") << QStringLiteral("Label3") << QStringLiteral(u"魔\u3000方\u3000陣") << QPoint(112, 0) << 41
                           << 27.75 << true << QColor(192, 0, 192) << Qt::Alignment(Qt::AlignHCenter);
    QTest::newRow("unit beside the list") << QStringLiteral("Label2") << QStringLiteral(u"マス") << QPoint(672, 128)
                                          << 33 << 21.75 << true << QColor(0, 0, 255) << Qt::Alignment(Qt::AlignLeft);
    QTest::newRow("credit line") << QStringLiteral("Label14") << QStringLiteral("by Quenlar") << QPoint(632, 480) << 33
                                 << 18.0 << false << QColor(0, 128, 128) << Qt::Alignment(Qt::AlignHCenter);
}

// Compares a label that never changes with its designed caption, place, font and colour. The table
// has no width; the width is checked by whether the caption fits.
void TestPelk::fixedLabels()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QPoint, topLeft);
    QFETCH(int, height);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(QColor, color);
    QFETCH(Qt::Alignment, alignment);

    Fixture f;
    QVERIFY(f.ready());
    const auto *label = f.window.findChild<QLabel *>(name);
    QVERIFY(label);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->pos(), topLeft);
    QCOMPARE(label->height(), height);
    QCOMPARE(label->font().pointSizeF(), points); // 27.75 and 21.75 stay fractional
    QCOMPARE(label->font().weight(), bold ? QFont::Bold : QFont::Normal);
    QVERIFY(!label->font().italic() && !label->font().underline() && !label->font().strikeOut());
    QCOMPARE(label->palette().color(QPalette::WindowText), color);
    // A label's alignment also carries vertical flags. The mask drops them, so the table needs to
    // name the horizontal part alone.
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, alignment);
    // The label paints no background, so the window's own colour shows behind the text.
    QVERIFY(!label->autoFillBackground());
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    const QFontMetrics metrics(label->font());
    // The caption is measured in the font in use on this system, so a wider substitute face fails
    // here instead of being cut off unnoticed.
    QVERIFY2(metrics.horizontalAdvance(caption) <= label->width(), qPrintable(name));
    QVERIFY2(metrics.height() <= label->height(), qPrintable(name));
}

// The credit line keeps its left edge in line with the list whatever font is in use. If the text
// needs more room, the right edge alone gives way.
void TestPelk::creditLineWidensOnlyToTheRight()
{
    Fixture f;
    QVERIFY(f.ready());
    const auto *credit = f.window.findChild<QLabel *>(QStringLiteral("Label14"));
    QVERIFY(credit);
    const int needed = QFontMetrics(credit->font()).horizontalAdvance(credit->text());
    QCOMPARE(credit->x(), f.window.findChild<QWidget *>(QStringLiteral("List1"))->x());
    // 105 is the least width. A text of 98 pixels leaves the label at 105, and one of 120 makes it
    // 120 wide with x unchanged.
    QCOMPARE(credit->width(), qMax(105, needed));
}

namespace {

// Appends the node and then everything below it, depth first, so the root is part of the result. A
// child the interface reports as null is skipped.
void collect(QAccessibleInterface *node, QList<QAccessibleInterface *> &all)
{
    all.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface *child = node->child(i))
            collect(child, all);
}

} // namespace

// Rows with an empty third column expect no copy at all, which the test proves by finding its own
// marker still on the clipboard.
void TestPelk::copyPutsTheSquareOnTheClipboard_data()
{
    QTest::addColumn<QStringList>("orders"); // chosen and created in turn; an empty text chooses nothing
    QTest::addColumn<bool>("inList"); // Ctrl+C with the focus in the list, else on the button
    QTest::addColumn<QString>("copied"); // empty: the clipboard keeps what it had

    // A tab stands between two numbers and a line break after each row, the last one too. There is
    // no tab at the end of a row.
    const QString three = QStringLiteral("8\t1\t6\n3\t5\t7\n4\t9\t2\n");
    QTest::newRow("3, button focused") << QStringList { QStringLiteral(" 3") } << false << three;
    QTest::newRow("3, list focused") << QStringList { QStringLiteral(" 3") } << true << three;
    // The hidden cells still hold the captions of order 15, so a copy that read more than the
    // first nine cells would show up here.
    QTest::newRow("15 then 3: only the square on show")
        << QStringList { QStringLiteral("15"), QStringLiteral(" 3") } << false << three;
    QTest::newRow("before any Create") << QStringList {} << false << QString();
    QTest::newRow("cleared grid") << QStringList { QStringLiteral(" 3"), QString() } << true << QString();
}

void TestPelk::copyPutsTheSquareOnTheClipboard()
{
    QFETCH(QStringList, orders);
    QFETCH(bool, inList);
    QFETCH(QString, copied);
    Fixture f;
    QVERIFY(f.ready());
    for (const QString &order : orders) {
        f.choose(order);
        f.pressCreate();
    }
    const QString before = QStringLiteral("kept");
    // Set after the last Create, so that whatever is on the clipboard at the end comes from the
    // key press alone.
    QGuiApplication::clipboard()->setText(before);
    QWidget *target = inList ? static_cast<QWidget *>(f.list) : f.create;
    target->setFocus();
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    // An empty expectation is replaced by the marker, which turns "nothing is copied" into the
    // same comparison as the others.
    QCOMPARE(QGuiApplication::clipboard()->text(), copied.isEmpty() ? before : copied);
    // Without a Create the window shows its one empty cell, which is no square of any order, so
    // there is nothing to check in that case.
    if (!orders.isEmpty())
        VERIFY_SQUARE_SHOWN(f.window, design::orderFromText(orders.last().toStdU16String())); // nothing else changed
}

// Walks the whole accessibility tree of the window after a Create of order 5 and picks out the
// button, the list and the cells by the objects behind the nodes.
void TestPelk::screenReaderSeesControlsAndVisibleCells()
{
    Fixture f;
    QVERIFY(f.ready());
    f.choose(QStringLiteral(" 5"));
    f.pressCreate();

    QList<QAccessibleInterface *> all;
    collect(QAccessible::queryAccessibleInterface(&f.window), all);
    QAccessibleInterface *button = nullptr;
    QAccessibleInterface *list = nullptr;
    QMap<int, QAccessibleInterface *> cells; // by cell number
    for (QAccessibleInterface *node : all) {
        if (node->object() == f.create)
            button = node;
        else if (node->object() == f.list)
            list = node;
        // Each node is compared with the whole pool, so the map is keyed by cell number and does
        // not depend on the order in which the tree lists the cells.
        for (int k = 1; k <= form::kPoolSize; ++k)
            if (node->object() == f.window.cell(k))
                cells.insert(k, node);
    }
    QVERIFY(button && list);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral(u"作\u3000成"));
    // A button can be pressed by assistive tools only if it offers the press action, so its role
    // alone is not enough.
    QVERIFY(button->actionInterface()
        && button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral(u"魔方陣の次数（5 を選んでいます）"));
    QStringList items;
    for (int i = 0; i < list->childCount(); ++i)
        items.append(list->child(i)->text(QAccessible::Name));
    QCOMPARE(items,
        (QStringList { QStringLiteral(" 3"), QStringLiteral(" 5"), QStringLiteral(" 7"), QStringLiteral(" 9"),
            QStringLiteral("11"), QStringLiteral("13"), QStringLiteral("15") }));
    // Children count from 0, so child 1 is the second item, " 5".
    QVERIFY(list->child(1)->state().selected);

    // Hidden cells stay in the tree and are marked invisible, so all 225 are found, not just the
    // 25 on show.
    QCOMPARE(cells.size(), 225);
    for (int k = 1; k <= form::kPoolSize; ++k) {
        QAccessibleInterface *cell = cells.value(k);
        QCOMPARE(cell->state().invisible, k > 25);
        if (k > 25)
            continue;
        // Row and column count from 1. For cell 7 in order 5, (7 - 1) / 5 + 1 gives row 2 and (7 -
        // 1) % 5 + 1 gives column 2, so its description reads "2 行 2 列".
        const int row = (k - 1) / 5 + 1, column = (k - 1) % 5 + 1;
        QCOMPARE(cell->role(), QAccessible::StaticText);
        QCOMPARE(cell->text(QAccessible::Name), f.window.cell(k)->text());
        QCOMPARE(cell->text(QAccessible::Description), QStringLiteral(u"%1 行 %2 列").arg(row).arg(column));
    }
    QCOMPARE(cells.value(1)->text(QAccessible::Name), QStringLiteral("17"));
}

// The name contains the chosen order without its padding, so " 3" is read as 3. Withdrawing a
// choice brings back the very name the list had at the start.
void TestPelk::listNameTellsWhetherAnOrderIsChosen_data()
{
    QTest::addColumn<QStringList>("choices"); // clicked one after another; "" withdraws the choice
    QTest::addColumn<QString>("name");

    const QString none = QStringLiteral(u"魔方陣の次数（選んでいません）");
    QTest::newRow("nothing chosen yet") << QStringList {} << none;
    QTest::newRow("3 chosen") << QStringList { QStringLiteral(" 3") }
                              << QStringLiteral(u"魔方陣の次数（3 を選んでいます）");
    QTest::newRow("15 after 3") << QStringList { QStringLiteral(" 3"), QStringLiteral("15") }
                                << QStringLiteral(u"魔方陣の次数（15 を選んでいます）");
    QTest::newRow("choice withdrawn") << QStringList { QStringLiteral("11"), QString() } << none;
}

// Only the highlight shows a choice: a blind user hears it with the list's
// name, and a sighted user sees nothing else change.
void TestPelk::listNameTellsWhetherAnOrderIsChosen()
{
    QFETCH(QStringList, choices);
    QFETCH(QString, name);

    Fixture f;
    QVERIFY(f.ready());
    for (const QString &choice : choices)
        f.choose(choice);
    QCOMPARE(QAccessible::queryAccessibleInterface(f.list)->text(QAccessible::Name), name);
    // Choosing changes no cell; it takes a Create to do that.
    QCOMPARE(f.visibleCells(), QList<int> { 1 });
}

namespace {

// Counts, while it lives, the accessibility events the toolkit is told
// about, by type and by the kind of object: a cell, the cell layer, or the
// Create button. The handler it replaces still sees every event.
class EventCounter
{
public:
    // Takes effect at once and ends with the object's life. An update handler is a plain function
    // without a context argument, so the counter is reached through the static current_, and just
    // one can be in use at a time.
    explicit EventCounter(const Pelk &window) : window_(window)
    {
        current_ = this;
        QAccessible::setActive(true);
        previous_ = QAccessible::installUpdateHandler(&EventCounter::handle);
    }
    ~EventCounter()
    {
        // The earlier handler goes back first, so events after this line no longer pass through
        // handle(). Clearing current_ then leaves no pointer to a dead counter.
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    // A copy would not be the object current_ points to, and its destructor would restore the
    // handler a second time.
    EventCounter(const EventCounter &) = delete;
    EventCounter &operator=(const EventCounter &) = delete;

    // Events of `type` for cells, and for anything but a cell.
    int cells(QAccessible::Event type) const { return cells_.value(type); }
    // Notifications are included here as well as in announcements(), so when the two agree for
    // ObjectShow, nothing else outside the cells was shown.
    int others(QAccessible::Event type) const { return others_.value(type); }
    // Notifications that appear (what a screen reader speaks after a Create).
    int announcements() const { return announcements_; }
    // Adds up the cell events of all types, including those no test asks for by name. Comparing it
    // with the expected sum therefore reveals an event of an unforeseen type.
    int totalForCells() const
    {
        int total = 0;
        for (int n : cells_)
            total += n;
        return total;
    }
    // Lists each type seen with its count, for failure messages. The text is empty exactly when no
    // event was counted, and createTellsScreenReadersOnlyWhatChanged() relies on that.
    QString describe() const
    {
        QStringList parts;
        for (auto it = cells_.cbegin(); it != cells_.cend(); ++it)
            parts.append(QStringLiteral("cell events 0x%1: %2").arg(int(it.key()), 0, 16).arg(it.value()));
        for (auto it = others_.cbegin(); it != others_.cend(); ++it)
            parts.append(QStringLiteral("%1 0x%2: %3")
                             .arg(objectOf_.value(it.key()), QString::number(int(it.key()), 16))
                             .arg(it.value()));
        return parts.join(QStringLiteral(", "));
    }

private:
    // Counts the event, then passes it on to the handler that was installed before, which may be
    // null.
    static void handle(QAccessibleEvent *event)
    {
        if (current_)
            current_->count(event);
        if (previous_)
            previous_(event);
    }
    void count(QAccessibleEvent *event)
    {
        QObject *object = event->object();
        bool isCell = false;
        // Compares pointers through the pool and stops at the first match. An event without an
        // object matches no cell and is counted among the others.
        for (int k = 1; k <= form::kPoolSize && !isCell; ++k)
            isCell = object == window_.cell(k);
        if (isCell) {
            ++cells_[event->type()];
        } else {
            // A notification is recognised by the role of its interface when it is shown. The
            // interface is tested first, because an event may have none.
            if (event->type() == QAccessible::ObjectShow && event->accessibleInterface()
                && event->accessibleInterface()->role() == QAccessible::Notification)
                ++announcements_;
            ++others_[event->type()];
            // Holds one name per event type, that of the latest object, so describe() gives a hint
            // of the source and not a full list.
            objectOf_.insert(event->type(), object ? object->objectName() : QStringLiteral("?"));
        }
    }

    const Pelk &window_;
    QMap<QAccessible::Event, int> cells_, others_;
    QMap<QAccessible::Event, QString> objectOf_;
    int announcements_ = 0;
    static inline EventCounter *current_ = nullptr;
    static inline QAccessible::UpdateHandler previous_ = nullptr;
};

} // namespace

namespace {

// Switches the toolkit's accessibility on as a screen reader would. Only a
// platform with an accessibility bridge delivers the events: the offscreen
// one has none; the run on X11 (with_accessibility_bus.sh) watches them and
// must not skip. The bridge finds the bus as the window opens; a platform
// where it once did not, or the offscreen one, is not waited for.
bool screenReaderListens()
{
    // Static, so the answer is kept for the whole run: if the wait below fails once, later tests
    // do not spend another five seconds on it.
    static bool bridgeless = QGuiApplication::platformName() == QLatin1String("offscreen");
    QAccessible::setActive(true);
    // Activation may arrive only after events have been processed, so it is polled for up to 5000
    // ms.
    if (!bridgeless)
        bridgeless = !QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000);
    return !bridgeless && QAccessible::isActive();
}

// A macro and not a function, because QFAIL and QSKIP return from the function they stand in and
// must end the test itself. It belongs after f.ready(), when the window is already open. With
// MAHOUJIN_EXPECT_ACCESSIBILITY set, a missing bridge is a failure instead of a skip.
#define REQUIRE_SCREEN_READER()                                                                                        \
    do {                                                                                                               \
        if (!screenReaderListens()) {                                                                                  \
            if (qEnvironmentVariableIsSet("MAHOUJIN_EXPECT_ACCESSIBILITY"))                                            \
                QFAIL("the toolkit's accessibility is off though a screen reader's bus is running");                   \
            QSKIP("this platform has no accessibility bridge (tst_pelk_accessibility_events watches on X11)");         \
        }                                                                                                              \
    } while (false)

} // namespace

void TestPelk::createTellsScreenReadersOnlyWhatChanged_data()
{
    QTest::addColumn<QStringList>("earlier"); // the Creates before the one counted
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("appear"); // cells that were hidden and end showing
    QTest::addColumn<int>("disappear"); // cells that were showing and end hidden
    QTest::addColumn<int>("renamed"); // cells that end showing another number than they were last told
    QTest::addColumn<int>("moved"); // cells that end showing at another place than they were last told
    QTest::addColumn<int>("announced"); // notifications of what the Create made

    // A cell that shows for the first time is only shown: a screen reader
    // meets it then. Cell 1 shows from the start, empty, at its place.
    // 3 and 15 share cells 1..9: every one of them gets another number (8 1
    // 6 3 5 7 4 9 2 against 122 139 156 173 190 207 224 1 18); cells 1..3
    // make the first row in both, cells 4..9 stand elsewhere.
    const QString none, three = QStringLiteral(" 3"), five = QStringLiteral(" 5"), fifteen = QStringLiteral("15");
    QTest::newRow("15 -> 15 changes nothing") << QStringList { fifteen } << fifteen << 0 << 0 << 0 << 0 << 0;
    // Order 15 shows 225 cells and 9 of them were showing, so 216 appear. With 9 renamed and 6
    // moved, the cells send 231 events in all.
    QTest::newRow("3 -> 15") << QStringList { three } << fifteen << 216 << 0 << 9 << 6 << 1;
    QTest::newRow("15 -> 3") << QStringList { fifteen } << three << 0 << 216 << 9 << 6 << 1;
    // Cells that end hidden are just hidden: no event tells of a name or place for them.
    QTest::newRow("15 -> nothing") << QStringList { fifteen } << none << 0 << 225 << 0 << 0 << 1;
    // All 225 appear, but cell 1 was already known as an empty cell at the same place, so it alone
    // is renamed and none is moved.
    QTest::newRow("nothing -> 15: cell 1 reappears with a number")
        << QStringList { none } << fifteen << 225 << 0 << 1 << 0 << 1;
    QTest::newRow("nothing -> nothing changes nothing") << QStringList { none } << none << 0 << 0 << 0 << 0 << 0;
    // Cells 10..25 were last told with the numbers and places of 15, cells
    // 1..9 with those of 3: all 25 are renamed, and all but cells 1..3 moved.
    QTest::newRow("15, 3 -> 5: cells 10..25 reappear renamed")
        << QStringList { fifteen, three } << five << 16 << 0 << 25 << 22 << 1;
    // Cells 10..225 end as they were last told; cells 1..9 as after 3.
    QTest::newRow("15, 3, nothing -> 15: cells 1..9 reappear renamed")
        << QStringList { fifteen, three, none } << fifteen << 225 << 0 << 9 << 6 << 1;
    // Cells 1..9 were last told shown as in 3: they end so and get nothing.
    QTest::newRow("3, nothing -> 3: nine shows alone") << QStringList { three, none } << three << 9 << 0 << 0 << 0 << 1;
}

// Counts the events of a single Create after the earlier ones have set the scene. A screen reader
// speaks what it is told, so an event too many is as wrong as one missing.
void TestPelk::createTellsScreenReadersOnlyWhatChanged()
{
    QFETCH(QStringList, earlier);
    QFETCH(QString, to);
    QFETCH(int, appear);
    QFETCH(int, disappear);
    QFETCH(int, renamed);
    QFETCH(int, moved);
    QFETCH(int, announced);

    Fixture f;
    QVERIFY(f.ready());
    REQUIRE_SCREEN_READER();
    for (const QString &order : earlier) {
        f.choose(order);
        f.pressCreate();
    }
    f.choose(to);
    f.create->setFocus(); // the click below moves no focus, so only Create's events count

    // Installed after the earlier Creates and the choice, so none of their events are counted.
    EventCounter counter(f.window);
    f.pressCreate();
    const QString seen = counter.describe();
    QVERIFY2(counter.cells(QAccessible::ObjectShow) == appear, qPrintable(seen));
    QVERIFY2(counter.cells(QAccessible::ObjectHide) == disappear, qPrintable(seen));
    QVERIFY2(counter.cells(QAccessible::NameChanged) == renamed, qPrintable(seen));
    QVERIFY2(counter.cells(QAccessible::DescriptionChanged) == moved, qPrintable(seen));
    // The four kinds must account for all cell events; for "15 -> 3" that is 216 hidden, 9 renamed
    // and 6 moved, 231 together.
    QVERIFY2(counter.totalForCells() == appear + disappear + renamed + moved, qPrintable(seen));
    QVERIFY2(counter.announcements() == announced, qPrintable(seen));
    QVERIFY2(counter.others(QAccessible::ObjectShow) == announced, qPrintable(seen)); // the layer: never
    // A hide outside the cells is tolerated at most as often as something is announced, so a
    // Create that changes nothing may cause none.
    QVERIFY2(counter.others(QAccessible::ObjectHide) <= announced, qPrintable(seen));
    // Stricter than the counts above: no event of any type may come from any object.
    if (announced == 0)
        QVERIFY2(seen.isEmpty(), qPrintable(seen));
    // The right events would mean little over a wrong grid, so the square itself is checked as
    // well.
    VERIFY_SQUARE_SHOWN(f.window, design::orderFromText(to.toStdU16String()));
}

namespace {

// A screen reader that keeps what it is told, as Orca and other AT-SPI
// clients do: it looks up the cells that show when it starts, and any other
// cell when it first shows; from then on it takes a cell's name from its
// name-change events, its description from its description-change events
// and whether it shows from its show and hide events. It also counts the
// notifications that appear.
class KeptCells
{
public:
    // What the reader believes about one cell. Until known is set, the cell has never been looked
    // up and the other fields hold nothing but their defaults.
    struct Kept
    {
        bool known = false;
        bool shown = false;
        QString name;
        QString description;
    };

    // Notes the cells showing now before it starts to listen; from then on its picture changes
    // through events alone. Like EventCounter, it is reached through a static pointer, so one can
    // be in use at a time.
    explicit KeptCells(const Pelk &window)
    {
        current_ = this;
        for (int k = 1; k <= form::kPoolSize; ++k) {
            numberOf_.insert(window.cell(k), k);
            if (!window.cell(k)->isHidden())
                kept_[k] = lookUp(window.cell(k));
        }
        previous_ = QAccessible::installUpdateHandler(&KeptCells::handle);
    }
    ~KeptCells()
    {
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    KeptCells(const KeptCells &) = delete;
    KeptCells &operator=(const KeptCells &) = delete;

    // What a fresh look-up of the cell gives.
    static Kept lookUp(QObject *cell)
    {
        // Qt keeps and owns the interface, so it is not deleted here.
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(cell);
        return { true, !node->state().invisible, node->text(QAccessible::Name), node->text(QAccessible::Description) };
    }

    const Kept &kept(int k) const { return kept_[k]; }
    // A running total since the reader started; a caller interested in one Create has to take the
    // difference.
    int announcements() const { return announcements_; }

private:
    static void handle(QAccessibleEvent *event)
    {
        if (current_)
            current_->take(event);
        if (previous_)
            previous_(event);
    }
    // Updates the picture from one event and takes no more from it than its type tells. If the
    // window leaves out an event, the stale value stays in kept_ and the test finds it.
    void take(QAccessibleEvent *event)
    {
        // value() gives 0 for an object that is not in the table. No cell has that number, so 0
        // means "not a cell".
        const int k = numberOf_.value(event->object());
        QAccessibleInterface *node = event->accessibleInterface();
        if (k == 0) {
            if (event->type() == QAccessible::ObjectShow && node && node->role() == QAccessible::Notification)
                ++announcements_;
            return;
        }
        Kept &kept = kept_[k];
        switch (event->type()) {
        case QAccessible::NameChanged:
            kept.name = node->text(QAccessible::Name);
            break;
        case QAccessible::DescriptionChanged:
            kept.description = node->text(QAccessible::Description);
            break;
        case QAccessible::ObjectShow:
            // Only the first show of an unknown cell looks everything up. Later shows set the flag
            // alone, so a name or place that has changed in the meantime must come with an event
            // of its own.
            if (!kept.known)
                kept = lookUp(event->object());
            kept.shown = true;
            break;
        case QAccessible::ObjectHide:
            // The name and description are kept through a hide, since a cell that comes back the
            // same sends nothing but a show.
            kept.shown = false;
            break;
        default:
            break;
        }
    }

    QHash<const QObject *, int> numberOf_;
    // One entry more than there are cells, so that the cell number is the index; entry 0 stays
    // unused.
    std::array<Kept, form::kPoolSize + 1> kept_;
    int announcements_ = 0;
    static inline KeptCells *current_ = nullptr;
    static inline QAccessible::UpdateHandler previous_ = nullptr;
};

} // namespace

void TestPelk::screenReaderKeepsEveryCellRight_data()
{
    QTest::addColumn<QStringList>("orders"); // Creates, one after another

    // The null text at index 0 stands for a Create with nothing chosen. The orders follow by size,
    // so all[1] is " 3" and all[7] is "15".
    const QStringList all = { QString(), QStringLiteral(" 3"), QStringLiteral(" 5"), QStringLiteral(" 7"),
        QStringLiteral(" 9"), QStringLiteral("11"), QStringLiteral("13"), QStringLiteral("15") };
    QTest::newRow("15, 3, 5, nothing, 15, 7") << QStringList { all[7], all[1], all[2], all[0], all[7], all[3] };
    // Each order after every other and every other after it, itself included.
    for (const QString &first : all) {
        // Starts with first and then adds each other order followed by first again: 1 + 2 * 8 = 17
        // Creates. When other is first itself, the same order comes three times running, which
        // covers Creates that change nothing.
        QStringList orders { first };
        for (const QString &other : all)
            orders << other << first;
        QTest::newRow(qPrintable(QStringLiteral("every order before and after %1")
                                     .arg(first.isEmpty() ? QStringLiteral("nothing") : first.trimmed())))
            << orders;
    }
}

// Holds the reader's picture against a fresh look at the cells after each Create. The reader lives
// through the whole sequence, so an event left out early can still show up several Creates later.
void TestPelk::screenReaderKeepsEveryCellRight()
{
    QFETCH(QStringList, orders);

    Fixture f;
    QVERIFY(f.ready());
    REQUIRE_SCREEN_READER();
    f.create->setFocus();
    KeptCells reader(f.window);
    // Optional, because "no Create yet" differs from "a Create with nothing chosen", whose text is
    // empty.
    std::optional<QString> last; // the order the grid shows; none yet
    for (const QString &order : orders) {
        f.choose(order);
        const int announcedBefore = reader.announcements();
        f.pressCreate();
        const QString create = QStringLiteral("after the Create of \"%1\"").arg(order);
        VERIFY_SQUARE_SHOWN(f.window, design::orderFromText(order.toStdU16String()));
        for (int k = 1; k <= form::kPoolSize; ++k) {
            const KeptCells::Kept &kept = reader.kept(k);
            const KeptCells::Kept fresh = KeptCells::lookUp(f.window.cell(k));
            const QString where = QStringLiteral("%1, cell %2: ").arg(create).arg(k);
            QVERIFY2(kept.shown == fresh.shown,
                qPrintable(where + QStringLiteral("shows %1, the reader keeps %2").arg(fresh.shown).arg(kept.shown)));
            // A hidden cell need not have the right name or place in the reader's picture; that
            // matters when it shows again, and the comparison is made then.
            if (!fresh.shown)
                continue;
            QVERIFY2(kept.name == fresh.name,
                qPrintable(where + QStringLiteral("reads \"%1\", the reader keeps \"%2\"").arg(fresh.name, kept.name)));
            QVERIFY2(kept.description == fresh.description,
                qPrintable(where
                    + QStringLiteral("stands at \"%1\", the reader keeps \"%2\"")
                          .arg(fresh.description, kept.description)));
        }
        // The first Create always changes the grid: it starts with one empty cell.
        const int expected = (last && *last == order) ? 0 : 1;
        // Exactly one announcement for a Create that changes the grid and none for a repeat of the
        // same order. Two in a row with nothing chosen count as such a repeat.
        QVERIFY2(reader.announcements() - announcedBefore == expected,
            qPrintable(
                QStringLiteral("%1: %2 announcements").arg(create).arg(reader.announcements() - announcedBefore)));
        last = order;
    }
}

// Supplies main() with the QApplication that the widgets need. The class with Q_OBJECT is defined
// in this .cpp, so the generated .moc file has to be included after it.
QTEST_MAIN(TestPelk)
#include "tst_pelk.moc"
