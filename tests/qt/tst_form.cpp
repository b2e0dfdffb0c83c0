// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The window's behaviour with no toolkit: the pool, the Create command and
// the plan a front end applies, the copied text, the font choice, the layout
// rules and the texts screen readers hear.
#include "fonts.h"
#include "form.h"
#include "keycases.h"
#include "keys.h"
#include "layout.h"
#include "look.h"
#include "ordertext.h"
#include "siamese.h"
#include "texts.h"

#include <QTest>

#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

using form::Form;
using namespace Qt::StringLiterals;

// Lets the data tables carry lists of orders as a column; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// The length goes along, so the view need not end in a null character. An empty view gives an
// empty string, which QCOMPARE takes as equal to the null QString() in the tables.
QString q(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// The callback does nothing because these tests make no control for a new cell; the form still
// fills its pool up to cell 225.
Form loaded()
{
    Form f;
    f.load([](std::int16_t) {});
    return f;
}

// The list's item text for an order; 0 is no selection.
std::u16string item(int n)
{
    // Create() is given text, not a number, so clearing the square is asked for with an empty
    // text.
    if (n == 0)
        return {};
    return QStringLiteral("%1").arg(n, 2).toStdU16String(); // " 3", "11"
}

// How the form fails to hold the square of order n, or an empty string.
QString squareFault(const Form &f, int n)
{
    // Order 0 passes through here too: no cell is then in the block, so the divisions by n further
    // down are not reached.
    if (f.order() != n)
        return QStringLiteral("Order is %1, not %2").arg(f.order()).arg(n);
    // The walk covers the whole pool, not just n² cells, so that cells left over from a larger
    // square are caught: after 15 then 5, cells 26 to 225 must be hidden.
    for (std::int16_t k = 1; k <= form::kPoolSize; ++k) {
        const form::Cell &c = f.cell(k);
        const bool inBlock = k <= n * n;
        if (c.shown != inBlock)
            return QStringLiteral("cell %1 is %2").arg(k).arg(c.shown ? "shown" : "hidden");
        // The slot and number of a hidden cell are not looked at: it may keep those of an earlier
        // square.
        if (!inBlock)
            continue;
        // Cells fill the block row by row, counted from 1. For n = 5 and k = 9: 8 / 5 + 1 gives
        // row 2, and 8 % 5 + 1 gives column 4.
        const int row = (k - 1) / n + 1;
        const int column = (k - 1) % n + 1;
        if (c.slot != form::Slot { static_cast<std::int16_t>(column), static_cast<std::int16_t>(row) })
            return QStringLiteral("cell %1 stands at column %2, row %3").arg(k).arg(c.slot.column).arg(c.slot.row);
        // The column goes before the row here; swapped, the square would be compared with its
        // mirror image across the diagonal.
        if (c.number != siamese::entry(n, column, row))
            return QStringLiteral("cell %1 reads %2").arg(k).arg(c.number);
    }
    return {};
}

} // namespace

// Tests that need a form build their own, so no state passes from one slot or row to the next. A
// slot whose name ends in _data fills the rows that its partner is run over.
class TestForm : public QObject
{
    Q_OBJECT

private slots:
    void loadMakesHiddenCopiesOfCellOne();
    void createShowsTheSquare_data();
    void createShowsTheSquare();
    void planNamesWhatChanged_data();
    void planNamesWhatChanged();
    void planAppliedKeepsAFrontEndInStep();
    void copyText_data();
    void copyText();
    void orderFromText_data();
    void orderFromText();
    void caption_data();
    void caption();
    void screenReaderTexts();
    void chooseFamily_data();
    void chooseFamily();
    void symbolFaces_data();
    void symbolFaces();
    void layoutRules();
    void lookRules();
    void keyTable_data();
    void keyTable();
    void keysOutsideTheTableAreTheToolkits();
};

// Follows the pool from its single first cell to all 225, and pins down the state that the first
// Create starts from.
void TestForm::loadMakesHiddenCopiesOfCellOne()
{
    Form f;
    QCOMPARE(f.cellCount(), std::int16_t { 1 });
    // Cell 2 is within the later pool but does not exist before load(), so asking for it throws.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, f.cell(2));

    std::vector<int> made;
    // A QCOMPARE that fails inside the lambda leaves only the lambda: the test is marked as
    // failed, but load() and the checks after it still run.
    f.load([&](std::int16_t k) {
        made.push_back(k);
        QCOMPARE(f.cellCount(), k); // each cell exists when its control is made
    });
    // One less than the pool, since cell 1 exists before load() and gets no callback.
    QCOMPARE(made.size(), std::size_t { 224 });
    QCOMPARE(made.front(), 2);
    QCOMPARE(made.back(), 225);
    // The two orders differ at this point: order() is already 15 although no square has been
    // shown, which shownOrder() reports as 0.
    QCOMPARE(f.order(), std::int16_t { 15 });
    QCOMPARE(f.shownOrder(), std::int16_t { 0 });
    // Cell 1 is the one cell visible after loading, and 0 is the number of a cell that has none
    // yet.
    QCOMPARE(f.cell(1), (form::Cell { true, { 1, 1 }, 0 }));
    for (std::int16_t k = 2; k <= form::kPoolSize; ++k)
        QCOMPARE(f.cell(k), (form::Cell { false, { 1, 1 }, 0 }));
    // Cell numbers start at 1, so 0 is refused just as the first number past the pool is.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, f.cell(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, f.cell(226));
}

void TestForm::createShowsTheSquare_data()
{
    QTest::addColumn<std::vector<int>>("orders"); // chosen in turn, 0 for none

    QTest::newRow("3 first") << std::vector<int> { 3 };
    QTest::newRow("15 first") << std::vector<int> { 15 };
    QTest::newRow("15 then 5 hides 26..225") << std::vector<int> { 15, 5 };
    // A change of order moves cells even when they stay visible: cell 6 stands at column 1, row 2
    // of a 5 × 5 square but at column 6, row 1 of a 15 × 15 one.
    QTest::newRow("5 then 15 places every cell anew") << std::vector<int> { 5, 15 };
    QTest::newRow("nothing first hides all") << std::vector<int> { 0 };
    QTest::newRow("3, nothing, 15") << std::vector<int> { 3, 0, 15 };
    QTest::newRow("the same order twice") << std::vector<int> { 7, 7 };
    QTest::newRow("every order down") << std::vector<int> { 15, 13, 11, 9, 7, 5, 3 };
}

// The form is checked after each Create in the sequence, not just the last, so a failure names the
// step that broke it.
void TestForm::createShowsTheSquare()
{
    QFETCH(std::vector<int>, orders);
    Form f = loaded();
    for (int n : orders) {
        f.Create(item(n));
        const QString fault = squareFault(f, n);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("after %1: %2").arg(n).arg(fault)));
        QCOMPARE(f.shownOrder(), std::int16_t(n));
    }
}

void TestForm::planNamesWhatChanged_data()
{
    QTest::addColumn<int>("before"); // -1: the first Create
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("last");

    using namespace form;
    // After loading, cell 1 is already visible at column 1, row 1, so the number is all that
    // changes.
    QTest::newRow("first 3: cell 1 gets its number") << -1 << 3 << 1 << int(kCaptioned) << 9;
    // Cell 2 was hidden at column 1, row 1 like the rest of the pool; it has to appear, move to
    // column 2 and take the number 1.
    QTest::newRow("first 3: cell 2 appears in place") << -1 << 3 << 2 << int(kShown | kMoved | kCaptioned) << 9;
    QTest::newRow("first 3: cell 10 stays hidden") << -1 << 3 << 10 << int(kUnchanged) << 9;
    // Cell 1 was the only cell showing, so it is also the last one the plan names.
    QTest::newRow("first nothing: only cell 1 goes") << -1 << 0 << 1 << int(kHidden) << 1;
    QTest::newRow("3 again: nothing") << 3 << 3 << 1 << int(kUnchanged) << 0;
    // Cells 26 to 225 all go, so the plan reaches to 225 although the new square ends at cell 25.
    QTest::newRow("15 to 5: cell 26 goes") << 15 << 5 << 26 << int(kHidden) << 225;
    // From column 1, row 2 with the number 23 to column 6, row 1 with 207. It was visible before,
    // so kShown is not among the changes.
    QTest::newRow("5 to 15: cell 6 moves up") << 5 << 15 << 6 << int(kMoved | kCaptioned) << 225;
    // Hiding leaves slot and number as they were, so neither kMoved nor kCaptioned is set.
    QTest::newRow("5 to nothing: cell 25 goes, nothing else") << 5 << 0 << 25 << int(kHidden) << 25;
    // Cell 4 goes from column 1, row 2 with the number 3 to column 4, row 1 with 8, so both the
    // place and the number are named.
    QTest::newRow("3 to 5: cell 4 keeps its number 3, moves") << 3 << 5 << 4 << int(kMoved | kCaptioned) << 25;
}

void TestForm::planNamesWhatChanged()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, cell);
    QFETCH(int, changes);
    QFETCH(int, last);
    Form f = loaded();
    // With -1 no earlier Create is made, and the plan is measured against the form as load() left
    // it.
    if (before >= 0)
        f.Create(item(before));
    const form::Plan plan = f.Create(item(after));
    QCOMPARE(int(plan.changes(static_cast<std::int16_t>(cell))), changes);
    QCOMPARE(int(plan.last()), last);
    // A plan that changes nothing has 0 as its last cell, so the two ways of asking must agree.
    QCOMPARE(plan.empty(), last == 0);
    // Unlike cell(), which throws, changes() answers kUnchanged for numbers outside the pool.
    QCOMPARE(int(plan.changes(0)), int(form::kUnchanged));
    QCOMPARE(int(plan.changes(226)), int(form::kUnchanged));
}

// A front end that applies only what each plan names ends where the form is,
// through any sequence: a change left out of a plan shows here.
void TestForm::planAppliedKeepsAFrontEndInStep()
{
    Form f;
    // The placeholder makes the index equal to the cell number.
    std::vector<form::Cell> shown(1, form::Cell {}); // element 0 unused
    // Cell 1 is copied by hand because load() calls back from cell 2 on. The callbacks come in
    // rising order, so each push_back lands at index k.
    shown.push_back(f.cell(1));
    f.load([&](std::int16_t k) { shown.push_back(f.cell(k)); });

    // The seed is fixed, so that a failing sequence comes back on the next run.
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> pick(0, 7);
    // The fixed start holds the telling changes: shrinking, growing, clearing, clearing twice and
    // the same order twice. The random orders follow.
    std::vector<int> orders { 15, 3, 5, 0, 15, 7, 0, 0, 3, 3 };
    // About one draw in eight clears the square; otherwise a second draw gives an odd order, from
    // 2 × 0 + 1 = 1 to 2 × 7 + 1 = 15.
    for (int i = 0; i < 300; ++i)
        orders.push_back(pick(random) == 0 ? 0 : 2 * pick(random) + 1);
    for (int n : orders) {
        const form::Plan plan = f.Create(item(n));
        for (std::int16_t k = 1; k <= form::kPoolSize; ++k) {
            const std::uint8_t changes = plan.changes(k);
            const form::Cell &now = f.cell(k);
            // The flags say which fields to copy, and the values come from the form. A flag set
            // without need goes unnoticed here, as it copies a value that already agrees;
            // planNamesWhatChanged() checks the exact flags.
            if (changes & (form::kShown | form::kHidden))
                shown[k].shown = now.shown;
            if (changes & form::kMoved)
                shown[k].slot = now.slot;
            if (changes & form::kCaptioned)
                shown[k].number = now.number;
            // Hidden cells are compared as well, slot and number included, so a form that altered
            // one without naming it would fail now and not when the cell next appears.
            QVERIFY2(shown[k] == now, qPrintable(QStringLiteral("cell %1 after a Create of %2").arg(k).arg(n)));
            // This lets a front end stop at last() without missing a change.
            QVERIFY(k <= plan.last() || changes == form::kUnchanged);
        }
    }
}

void TestForm::copyText_data()
{
    QTest::addColumn<std::vector<int>>("orders");
    QTest::addColumn<bool>("crlf");
    QTest::addColumn<QString>("text");

    // No text yet, even though order() is already 15 after loading: copying goes by the square
    // shown.
    QTest::newRow("before any Create") << std::vector<int> {} << false << QString();
    // Tabs part the columns, and each row has its line end, the last one too.
    QTest::newRow("order 3") << std::vector<int> { 3 } << false << QStringLiteral("8\t1\t6\n3\t5\t7\n4\t9\t2\n");
    QTest::newRow("order 3 for Windows") << std::vector<int> { 3 } << true
                                         << QStringLiteral("8\t1\t6\r\n3\t5\t7\r\n4\t9\t2\r\n");
    QTest::newRow("cleared") << std::vector<int> { 3, 0 } << false << QString();
    // Numbers from the earlier 15 × 15 square may remain in hidden cells; they must not reach the
    // text.
    QTest::newRow("5 after 15: only the 5 × 5 square")
        << std::vector<int> { 15, 5 } << false
        << QStringLiteral(
               "17\t24\t1\t8\t15\n23\t5\t7\t14\t16\n4\t6\t13\t20\t22\n10\t12\t19\t21\t3\n11\t18\t25\t2\t9\n");
}

void TestForm::copyText()
{
    QFETCH(std::vector<int>, orders);
    QFETCH(bool, crlf);
    QFETCH(QString, text);
    Form f = loaded();
    for (int n : orders)
        f.Create(item(n));
    QCOMPARE(q(f.copyText(crlf ? form::LineEnd::CrLf : form::LineEnd::Lf)), text);
}

void TestForm::orderFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("order");

    QTest::newRow("one digit after a blank") << QStringLiteral(" 3") << 3;
    QTest::newRow("two digits") << QStringLiteral("11") << 11;
    QTest::newRow("largest") << QStringLiteral("15") << 15;
    QTest::newRow("empty selection") << QString() << 0;
    // Reading stops at the first character that is no digit and keeps what came before it.
    QTest::newRow("digits stop at a letter") << QStringLiteral(" 9x") << 9;
    // An order that cannot be built gives the same 0 as an empty selection.
    QTest::newRow("even order is no square") << QStringLiteral(" 4") << 0;
    QTest::newRow("beyond the pool") << QStringLiteral("17") << 0;
    // The value is beyond 32 bits; it has to end as 0, not wrap round to some other number.
    QTest::newRow("overflowing digits") << QStringLiteral("99999999999") << 0;
    QTest::newRow("not a number") << QStringLiteral("abc") << 0;
}

void TestForm::orderFromText()
{
    QFETCH(QString, text);
    QFETCH(int, order);
    QCOMPARE(int(design::orderFromText(text.toStdU16String())), order);
}

void TestForm::caption_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");

    // 0 marks a cell without a number, so it is shown as nothing and not as "0".
    QTest::newRow("empty") << 0 << QString();
    QTest::newRow("one digit") << 1 << QStringLiteral("1");
    QTest::newRow("three digits") << 225 << QStringLiteral("225");
    QTest::newRow("largest") << std::numeric_limits<int>::max() << QStringLiteral("2147483647");
    // The longest text, ten digits and a sign. Its magnitude does not fit in an int, so plain
    // negation would overflow.
    QTest::newRow("smallest") << std::numeric_limits<int>::min() << QStringLiteral("-2147483648");
}

void TestForm::caption()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    // q() copies the characters while the temporary Caption is still alive.
    QCOMPARE(q(form::Caption(number).text()), text);
}

void TestForm::screenReaderTexts()
{
    // The slot holds the column first, but the text speaks the row first: column 3, row 2 is read
    // as 2 行 3 列.
    QCOMPARE(q(form::placeText({ 3, 2 })), QStringLiteral(u"2 行 3 列"));
    QCOMPARE(q(form::placeText({ 15, 15 })), QStringLiteral(u"15 行 15 列"));
    // The sum is n(n² + 1) / 2: 3 × 10 / 2 = 15 here, and 15 × 226 / 2 = 1695 for order 15.
    QCOMPARE(q(form::announcement(3)), QStringLiteral(u"3 × 3 の魔方陣、縦・横・斜めの和は 15"));
    QCOMPARE(q(form::announcement(15)), QStringLiteral(u"15 × 15 の魔方陣、縦・横・斜めの和は 1695"));
    // Order 0 has no sum to read out, so it gets a sentence of its own saying that the square was
    // cleared.
    QCOMPARE(q(form::announcement(0)), QStringLiteral(u"魔方陣を消しました"));
    QCOMPARE(q(form::noJapaneseFontWarning(u"DejaVu Sans")),
        QStringLiteral("warning: no Japanese font is installed; using \"DejaVu Sans\" instead"));
}

void TestForm::chooseFamily_data()
{
    QTest::addColumn<QStringList>("japanese"); // as listed; a trailing '*' marks a fixed-pitch family
    QTest::addColumn<int>("chosen"); // -1: none
    QTest::addColumn<bool>("asksPitch");

    // The second entry wins although the first is also a preferred face, as a later row shows.
    QTest::newRow("the designed face") << QStringList { u"IPAPGothic"_s, u"ＭＳ Ｐゴシック"_s } << 1 << false;
    QTest::newRow("the designed face by its Latin name")
        << QStringList { u"IPAPGothic"_s, u"MS PGothic"_s } << 1 << false;
    QTest::newRow("the preference, not the listing, decides")
        << QStringList { u"Noto Sans CJK JP"_s, u"IPAPGothic"_s } << 1 << false;
    // The family is recognised by its Japanese name as well, and the fixed-pitch one listed ahead
    // of it is passed over.
    QTest::newRow("a localized name") << QStringList { u"IPAゴシック*"_s, u"IPA Pゴシック"_s } << 1 << false;
    QTest::newRow("any case") << QStringList { u"ipapgothic"_s } << 0 << false;
    // Ignoring case does not go as far as folding full-width letters, so neither name is
    // preferred. The pitch is then asked for, both prove fixed, and the first is taken.
    QTest::newRow("a full-width letter is not its Latin one")
        << QStringList { u"ＩＰＡＰＧｏｔｈｉｃ*"_s, u"Takao Gothic*"_s } << 0 << true;
    QTest::newRow("no preferred: the first proportional")
        << QStringList { u"IPAGothic*"_s, u"Takao PGothic"_s } << 1 << true;
    QTest::newRow("no proportional: the first") << QStringList { u"IPAGothic*"_s, u"Takao Gothic*"_s } << 0 << true;
    // With an empty list there is nothing to ask the pitch of, and the result is none.
    QTest::newRow("no Japanese family") << QStringList {} << -1 << false;
}

void TestForm::chooseFamily()
{
    QFETCH(QStringList, japanese);
    QFETCH(int, chosen);
    QFETCH(bool, asksPitch);
    // Names and pitches run side by side under one index, the index that chooseFamily() passes to
    // the callback.
    std::vector<std::u16string> names;
    std::vector<bool> fixed;
    for (QString name : japanese) {
        fixed.push_back(name.endsWith(u'*'));
        // The mark belongs to the table, not to the name, and would keep the family from matching.
        if (fixed.back())
            name.chop(1);
        names.push_back(name.toStdU16String());
    }
    // Records whether the pitch was needed at all: a preferred face has to be settled by its name,
    // without the question.
    bool asked = false;
    const auto result = form::chooseFamily(names, [&](std::size_t i) {
        asked = true;
        // The callback answers true for a proportional family, the reverse of the stored flag;
        // at() throws if the index is out of range.
        return !fixed.at(i);
    });
    QCOMPARE(result ? int(*result) : -1, chosen);
    QCOMPARE(asked, asksPitch);
}

void TestForm::symbolFaces_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("symbol");
    QTest::newRow("Wine's math face without Tahoma") << QStringLiteral("DejaVu Math TeX Gyre") << true;
    QTest::newRow("Symbol") << QStringLiteral("Symbol") << true;
    QTest::newRow("Wingdings") << QStringLiteral("Wingdings") << true;
    QTest::newRow("colour emoji") << QStringLiteral("Noto Color Emoji") << true;
    QTest::newRow("OpenSymbol") << QStringLiteral("OpenSymbol") << true;
    // Shares its first word with the math face above, so that word alone must not decide.
    QTest::newRow("DejaVu Sans") << QStringLiteral("DejaVu Sans") << false;
    QTest::newRow("Tahoma") << QStringLiteral("Tahoma") << false;
    QTest::newRow("MS Shell Dlg") << QStringLiteral("MS Shell Dlg") << false;
}

void TestForm::symbolFaces()
{
    QFETCH(QString, family);
    QFETCH(bool, symbol);
    QCOMPARE(form::isSymbolFace(family.toStdU16String()), symbol);
}

void TestForm::layoutRules()
{
    constexpr form::Pixels first { 64, 56, 33, 33 };
    QCOMPARE(form::slotRect(first, { 1, 1 }), first);
    // Column 15 lies 14 widths to the right, 64 + 462 = 526, and row 2 one height down, 56 + 33 =
    // 89.
    QCOMPARE(form::slotRect(first, { 15, 2 }), (form::Pixels { 64 + 14 * 33, 56 + 33, 33, 33 }));

    constexpr form::Pixels credit { 632, 480, 105, 33 };
    // The box widens to a text of 122 pixels but does not shrink below its designed 105 for one of
    // 80; its corner stays put.
    QCOMPARE(form::creditRect(credit, 122), (form::Pixels { 632, 480, 122, 33 }));
    QCOMPARE(form::creditRect(credit, 80), credit);

    QCOMPARE(form::listRowHeight(235), 33);
    QCOMPARE(form::listRowHeight(6), 0);
}

void TestForm::lookRules()
{
    // At 96 dpi the design is whole pixels; at 120 and 144 halves round up.
    QCOMPARE(form::pixels(design::kCell1.rect, 96), (form::Pixels { 64, 56, 33, 33 }));
    // 33 × 1.25 = 41.25 gives 41, while the corner comes out even: 64 becomes 80 and 56 becomes
    // 70.
    QCOMPARE(form::pixels(design::kCell1.rect, 120), (form::Pixels { 80, 70, 41, 41 }));
    // The halves show here: 41 × 1.5 = 61.5 gives 62, and 235 × 1.5 = 352.5 gives 353.
    QCOMPARE(form::pixels(design::kList1.rect, 144), (form::Pixels { 948, 192, 62, 353 }));
    QCOMPARE(form::pixels(-9, 96), -1);
    QCOMPARE(form::weight(design::kLabel14.font), 400);
    // There are just two outcomes in these checks: 600 still counts as normal, and the cells' font
    // comes out bold.
    QCOMPARE(form::weight({ 12, 600 }), 400);
    QCOMPARE(form::weight(design::kCell1.font), 700);

    // The number inside the frame, which stays visible.
    QCOMPARE(form::captionBox({ 80, 70, 41, 41 }), (form::Pixels { 81, 71, 39, 39 }));
    QVERIFY(!form::kCellCaption.clipped);

    // The choice highlighted, framed only while the list has the focus; with
    // nothing chosen the first item framed, none highlighted.
    QCOMPARE(form::itemState(4, 4, false), (form::ItemState { true, false }));
    QCOMPARE(form::itemState(4, 4, true), (form::ItemState { true, true }));
    QCOMPARE(form::itemState(0, 4, true), (form::ItemState { false, false }));
    QCOMPARE(form::itemState(0, form::kNoItem, true), (form::ItemState { false, true }));
    QCOMPARE(form::itemState(0, form::kNoItem, false), (form::ItemState { false, false }));
    // With nothing chosen the frame belongs to item 0 alone.
    QCOMPARE(form::itemState(1, form::kNoItem, true), (form::ItemState { false, false }));
    // The item equals the choice here, yet kNoItem is no item, so it must not be highlighted.
    QCOMPARE(form::itemState(form::kNoItem, form::kNoItem, true), (form::ItemState { false, false }));
}

void TestForm::keyTable_data()
{
    QTest::addColumn<int>("index");
    // A row carries the index and not the case itself, so that Case need not be known to Qt's
    // meta-type system.
    for (std::size_t i = 0; i < keycases::kCases.size(); ++i)
        QTest::newRow(keycases::kCases[i].name) << int(i);
}

// The table's cases played on the rule alone, as a front end applies it.
void TestForm::keyTable()
{
    QFETCH(int, index);
    const keycases::Case &c = keycases::kCases[static_cast<std::size_t>(index)];
    // The locals play the front end's part: respond() is handed the focus, the choice and the
    // typing so far, and what it answers is stored for the next press.
    form::Control focus = c.focused;
    int item = c.chosen;
    form::Typing typing;
    int made = keycases::kNoSquare;
    bool copies = false;
    for (int i = 0; i < c.count; ++i) {
        const keycases::Press &p = c.presses[static_cast<std::size_t>(i)];
        // Any clock: the times count from an arbitrary start.
        const form::Response r
            = form::respond(focus, { p.key, p.modifiers, p.digit, 86'400'000 + p.millis }, item, typing);
        // Taken over after every press, whatever the action, because a key that is no digit also
        // ends the typing.
        typing = r.typing;
        // Cleared for each press, so that in the end it tells of the last one only.
        copies = false;
        switch (r.action) {
        case form::Action::Focus:
            focus = r.focus;
            break;
        case form::Action::Choose:
            item = r.item;
            break;
        case form::Action::Create:
            // kNoItem is tested first because it is no index into the items; it makes the empty
            // square, order 0. Item 6, for one, has the text "15" and makes 15.
            made = item == form::kNoItem ? 0
                                         : design::orderFromText(design::kList1.items[static_cast<std::size_t>(item)]);
            break;
        case form::Action::Copy:
            // A Copy counts only while a square is there; after a Create with nothing chosen made
            // is 0 and nothing is copied.
            copies = made > 0;
            break;
        // Both leave the state alone, so this test cannot tell them apart;
        // keysOutsideTheTableAreTheToolkits() does.
        case form::Action::Pass:
        case form::Action::Nothing:
            break;
        }
    }
    QCOMPARE(focus, c.focus);
    QCOMPARE(item, c.choice);
    QCOMPARE(made, c.made);
    QCOMPARE(copies, c.copies);
}

void TestForm::keysOutsideTheTableAreTheToolkits()
{
    using form::Action;
    using form::Control;
    using form::Key;
    // Item 2 is chosen, nothing has been typed, and each key carries the digit 7, so the results
    // differ by control, key and modifiers alone.
    const auto action = [](Control at, Key key, std::uint8_t modifiers) {
        return form::respond(at, { key, modifiers, u'7', 0 }, 2, {}).action;
    };
    // Alt belongs to the window system (Alt+Tab, Alt+Space, Alt+F4).
    QCOMPARE(action(Control::Command1, Key::Tab, form::kAlt), Action::Pass);
    QCOMPARE(action(Control::List1, Key::Digit, form::kAlt), Action::Pass);
    QCOMPARE(action(Control::List1, Key::Other, form::kNoModifier), Action::Pass);
    // Ctrl+Tab is no move of the focus, in any front end.
    QCOMPARE(action(Control::List1, Key::Tab, form::kControl), Action::Nothing);
    // A key of the table that does nothing is dropped, not passed on.
    QCOMPARE(action(Control::List1, Key::Enter, form::kShift), Action::Nothing);
    // A digit picks an item only in the list; on the button it is swallowed.
    QCOMPARE(action(Control::Command1, Key::Digit, form::kNoModifier), Action::Nothing);

    // Typing in a row: any other key ends it; a clock that runs backwards
    // starts anew.
    form::Typing one = form::respond(Control::List1, { Key::Digit, 0, u'1', 5000 }, form::kNoItem, {}).typing;
    // Only 100 ms have passed, so it is the Down key and not the time that clears the typing.
    QCOMPARE(form::respond(Control::List1, { Key::Down, 0, 0, 5100 }, 4, one).typing, form::Typing {});
    // The 5 comes at 4000, before the 1 at 5000, so it stands alone and picks order 5, item 1.
    QCOMPARE(form::respond(Control::List1, { Key::Digit, 0, u'5', 4000 }, 4, one).item, 1);
    // The limit itself still counts: the 5 joins the 1 to make 15, item 6. One millisecond later,
    // in the next check, it is a 5 of its own.
    QCOMPARE(form::respond(Control::List1, { Key::Digit, 0, u'5', 5000 + form::kTypingMillis }, 4, one).item, 6);
    QCOMPARE(form::respond(Control::List1, { Key::Digit, 0, u'5', 5001 + form::kTypingMillis }, 4, one).item, 1);

    // The control focused at the start also has to lead the Tab order.
    QCOMPARE(form::kTabOrder.front(), form::kFirstFocus);
}

// No application object is created, so the tests run without a display.
QTEST_APPLESS_MAIN(TestForm)
#include "tst_form.moc"
