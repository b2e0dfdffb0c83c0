// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "pelk.h"

#include "announcer.h"
#include "cell.h"
#include "orderlist.h"
#include "ordertext.h"
#include "twips.h"
#include "uifont.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <optional>

namespace {

// The designed form (design.h), in twips.
constexpr twips::Rect kClientArea = design::kClientArea;
constexpr twips::Rect kCommand1 = design::kCommand1.rect;
constexpr twips::Rect kList1 = design::kList1.rect;
constexpr twips::Rect kCell1 = design::kCell1.rect;
constexpr twips::Rect kLabel3 = design::kLabel3.rect;
constexpr twips::Rect kLabel2 = design::kLabel2.rect;
constexpr twips::Rect kLabel14 = design::kLabel14.rect;

// The cell layer spans the client area from its origin to the far corner of a
// 15 × 15 block, so a cell's position on it is its position in the window.
constexpr int kCellLayerWidth = twips::toPixels(kCell1.left + square::kMaxOrder * kCell1.width);
constexpr int kCellLayerHeight = twips::toPixels(kCell1.top + square::kMaxOrder * kCell1.height);

constexpr QColor toColor(design::Rgb c)
{
    return QColor(c.red, c.green, c.blue);
}

constexpr QColor kWindowBackground = toColor(design::kWindowBackground);
constexpr QColor kWindowForeground = toColor(design::kWindowForeground);
constexpr QColor kListText = toColor(design::kList1.text);
constexpr QColor kCellBackground = toColor(design::kCell1.background);
constexpr QColor kCellText = toColor(design::kCell1.text);
constexpr QColor kTitleText = toColor(design::kLabel3.text);
constexpr QColor kUnitText = toColor(design::kLabel2.text);
constexpr QColor kCreditText = toColor(design::kLabel14.text);

constexpr qreal kButtonPoints = design::kCommand1.font.points;
constexpr qreal kListPoints = design::kList1.font.points;
constexpr qreal kCellPoints = design::kCell1.font.points;
constexpr qreal kTitlePoints = design::kLabel3.font.points;
constexpr qreal kUnitPoints = design::kLabel2.font.points;
constexpr qreal kCreditPoints = design::kLabel14.font.points;

constexpr QFont::Weight weight(design::Font f)
{
    return f.weight >= design::kBold ? QFont::Bold : QFont::Normal;
}

constexpr Qt::Alignment alignment(design::Align a)
{
    return (a == design::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
}

QString text(const char16_t *designed)
{
    return QString::fromUtf16(designed);
}

const QStringList kOrderItems = [] {
    QStringList items;
    for (const char16_t *item : design::kList1.items)
        items.append(text(item));
    return items;
}();

void setColor(QWidget *widget, QPalette::ColorRole role, QColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// A transparent, borderless, focus-less caption that never changes.
QLabel *makeFixedLabel(QWidget *parent, const char *name, const QString &text, QRect geometry, qreal points,
    QFont::Weight weight, QColor color, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(uifont::font(points, weight));
    setColor(label, QPalette::WindowText, color);
    label->setAlignment(alignment);
    label->setGeometry(geometry);
    return label;
}

// What a screen reader says of a cell's place, "r 行 c 列", made once for 1..15.
const QString &placeDescription(int row, int column)
{
    static const auto table = [] {
        std::array<QString, std::size_t { square::kMaxOrder } * square::kMaxOrder> t;
        for (int r = 1; r <= square::kMaxOrder; ++r)
            for (int c = 1; c <= square::kMaxOrder; ++c)
                t[static_cast<std::size_t>((r - 1) * square::kMaxOrder + c - 1)]
                    = QStringLiteral(u"%1 行 %2 列").arg(r).arg(c);
        return t;
    }();
    return table[static_cast<std::size_t>((row - 1) * square::kMaxOrder + column - 1)];
}

// The order list's name for a screen reader, with the order chosen (0: none).
QString listName(std::int16_t chosen)
{
    if (chosen == 0)
        return QStringLiteral(u"魔方陣の次数（選んでいません）");
    return QStringLiteral(u"魔方陣の次数（%1 を選んでいます）").arg(chosen);
}

// What a screen reader hears after a Create: the square that appeared, or
// that the grid was cleared.
QString createdAnnouncement(std::int16_t n)
{
    if (n == 0)
        return QStringLiteral(u"魔方陣を消しました");
    const int sum = n * (n * n + 1) / 2;
    return QStringLiteral(u"%1 × %1 の魔方陣、縦・横・斜めの和は %2").arg(n).arg(sum);
}

// While it lives, the toolkit's accessibility events go nowhere: Create
// changes the cells on a hidden layer step by step, and screen readers are
// told afterwards what changed from before to after, not every step.
class QuietAccessibility
{
public:
    QuietAccessibility() : previous_(QAccessible::installUpdateHandler(&QuietAccessibility::drop)) { }
    ~QuietAccessibility() { QAccessible::installUpdateHandler(previous_); }
    QuietAccessibility(const QuietAccessibility &) = delete;
    QuietAccessibility &operator=(const QuietAccessibility &) = delete;

private:
    static void drop(QAccessibleEvent *) { }
    QAccessible::UpdateHandler previous_;
};

// The toolkit's event that tells a screen reader of a change to a cell.
QAccessible::Event eventOf(screenreader::CellChange change)
{
    switch (change) {
    case screenreader::CellChange::Number:
        return QAccessible::NameChanged;
    case screenreader::CellChange::Place:
        return QAccessible::DescriptionChanged;
    case screenreader::CellChange::Shown:
        return QAccessible::ObjectShow;
    case screenreader::CellChange::Hidden:
        break;
    }
    return QAccessible::ObjectHide;
}

void tell(QLabel *cell, QAccessible::Event type)
{
    QAccessibleEvent event(cell, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

Pelk::Pelk(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pelk"));
    setWindowTitle(text(design::kTitle));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowBackground);
    palette.setColor(QPalette::WindowText, kWindowForeground);
    setPalette(palette);
    resize(twips::toPixels(kClientArea).size());

    // Creation order is the tab order: Command1, then List1.
    Command1 = new QPushButton(text(design::kCommand1.caption), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(uifont::font(kButtonPoints, weight(design::kCommand1.font)));
    Command1->setAutoDefault(false);
    Command1->setDefault(false);
    Command1->setGeometry(twips::toPixels(kCommand1));
    Command1->setAccessibleDescription(QStringLiteral(u"選んだ次数の魔方陣を作ります"));
    connect(Command1, &QPushButton::clicked, this, &Pelk::Create);

    List1 = new OrderList(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(uifont::font(kListPoints, weight(design::kList1.font)));
    setColor(List1, QPalette::Text, kListText);
    List1->addItems(kOrderItems);
    List1->setGeometry(twips::toPixels(kList1));
    List1->setAccessibleDescription(QStringLiteral(u"作る魔方陣の次数（マスの数）を選びます"));
    // Whether an order is chosen shows only in the highlight; a screen
    // reader hears it with the list's name, as Qt 6.4's list tells no
    // selection of its own.
    const auto nameList = [this] { List1->setAccessibleName(listName(orderFromText(List1->selectedText()))); };
    connect(List1, &QListWidget::itemSelectionChanged, this, nameList);
    nameList();

    // The cells live on one layer that owns their look: it carries their
    // font and colours, and its style draws their frames (cell.h). The 225
    // cells hold no font or palette of their own.
    cellLayer = new CellLayer(this);
    cellLayer->setObjectName(QStringLiteral("cells"));
    cellLayer->setAccessibleName(QStringLiteral(u"魔方陣のマス"));
    cellLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    cellLayer->setGeometry(0, 0, kCellLayerWidth, kCellLayerHeight);
    cellLayer->setFont(uifont::font(kCellPoints, weight(design::kCell1.font)));
    QPalette cellPalette = cellLayer->palette();
    cellPalette.setColor(QPalette::Window, kCellBackground);
    cellPalette.setColor(QPalette::WindowText, kCellText);
    cellLayer->setPalette(cellPalette);

    Label1[1] = new Cell(cellLayer);
    Label1[1]->setObjectName(QStringLiteral("Label1_1"));
    Label1[1]->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    Label1[1]->setIndent(0); // the number at the top of the frame, as designed
    Label1[1]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1[1]->setGeometry(twips::toPixels(kCell1));

    Label3 = makeFixedLabel(this, design::kLabel3.name, text(design::kLabel3.caption), twips::toPixels(kLabel3),
        kTitlePoints, weight(design::kLabel3.font), kTitleText, alignment(design::kLabel3.align));
    Label2 = makeFixedLabel(this, design::kLabel2.name, text(design::kLabel2.caption), twips::toPixels(kLabel2),
        kUnitPoints, weight(design::kLabel2.font), kUnitText, alignment(design::kLabel2.align));
    Label14 = makeFixedLabel(this, design::kLabel14.name, text(design::kLabel14.caption), twips::toPixels(kLabel14),
        kCreditPoints, weight(design::kLabel14.font), kCreditText, alignment(design::kLabel14.align));
    // The designed box is narrower than the text in every Japanese font:
    // keep its left edge and widen it to the right just enough.
    const QFontMetrics credit(Label14->font());
    Label14->resize(qMax(Label14->width(), credit.horizontalAdvance(Label14->text())), Label14->height());

    announcer = new Announcer(this);
    announcer->setObjectName(QStringLiteral("announcer"));

    Command1->setFocus();
    load();
}

void Pelk::load()
{
    Order = square::kMaxOrder;
    for (std::int16_t k = 2; k <= Order * Order; ++k)
        Label1[static_cast<std::size_t>(k)] = makeCell(k);
}

// A hidden copy of cell 1: its geometry, frame, alignment and indent; its
// font, colours and background come, like cell 1's, from the cell layer.
QLabel *Pelk::makeCell(std::int16_t k)
{
    const QLabel *first = Label1[1];
    auto *cell = new Cell(cellLayer);
    cell->setObjectName(QLatin1String("Label1_") + QString::number(k));
    cell->setFrameStyle(first->frameStyle());
    cell->setIndent(first->indent());
    cell->setAlignment(first->alignment());
    cell->setGeometry(first->geometry());
    cell->setVisible(false);
    return cell;
}

QLabel *Pelk::cell(int k) const
{
    return (k >= 1 && k <= kPoolSize) ? Label1[static_cast<std::size_t>(k)] : nullptr;
}

std::int16_t Pelk::orderFromText(const QString &text)
{
    return design::orderFromText(
        std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), static_cast<std::size_t>(text.size())));
}

void Pelk::Create()
{
    // With a screen reader listening, it hears afterwards only what ends
    // otherwise than it was last told (toldcells.h), not every step.
    const bool listening = QAccessible::isActive();
    {
        const std::optional<QuietAccessibility> quiet
            = listening ? std::optional<QuietAccessibility>(std::in_place) : std::nullopt;
        changeCells();
    }

    const std::vector<screenreader::CellEvent> &due = toldCells.afterCreate(Order, SquareTable);
    if (!listening || due.empty())
        return;
    for (const screenreader::CellEvent &event : due)
        tell(cell(event.cell), eventOf(event.change));
    // Said once: the square that appeared, or that the grid was cleared.
    announcer->announce(createdAnnouncement(Order));
}

void Pelk::changeCells()
{
    // Cells shown on a visible layer each make the toolkit query the pointer
    // from the window system; on the hidden layer they cost nothing until it
    // is shown once at the end. Nothing repaints in between either way.
    cellLayer->hide();

    // 1. Hide the previous square (all 225 cells before the first Create).
    for (std::int16_t k = 1; k <= Order * Order; ++k)
        cell(k)->hide();

    // 2. Read the order; no selection gives 0.
    Order = orderFromText(List1->selectedText());
    const std::int16_t n = Order;

    // 3. Lay out cells 2..n² in an n × n block anchored at cell 1, which never moves.
    const QLabel *anchor = cell(1);
    for (std::int16_t j = 1; j <= n; ++j) {
        for (std::int16_t i = 1; i <= n; ++i) {
            const auto k = static_cast<std::int16_t>(i + (j - 1) * n);
            if (k > 1) {
                QLabel *c = cell(k);
                c->show();
                c->move(anchor->x() + anchor->width() * (i - 1), anchor->y() + anchor->height() * (j - 1));
            }
        }
    }

    // 4. Fill the table.
    square::FillSquare(SquareTable, n);

    // 5. Caption the cells row by row; a screen reader also hears where each stands.
    for (std::int16_t r = 1; r <= n; ++r) {
        for (std::int16_t c = 1; c <= n; ++c) {
            QLabel *target = cell((r - 1) * n + c);
            target->setText(QString::number(SquareTable.at(c, r)));
            target->setAccessibleDescription(placeDescription(r, c));
        }
    }

    // 6. Show the block, cell 1 included.
    for (std::int16_t k = 1; k <= n * n; ++k)
        cell(k)->show();

    cellLayer->show();
}
