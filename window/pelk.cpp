// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "pelk.h"

#include "announcer.h"
#include "cell.h"
#include "layout.h"
#include "look.h"
#include "orderlist.h"
#include "ordertext.h"
#include "texts.h"
#include "twips.h"
#include "uifont.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <optional>
#include <utility>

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
    return static_cast<QFont::Weight>(form::weight(f));
}

constexpr Qt::Alignment alignment(design::Align a)
{
    return (a == design::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
}

QString text(std::u16string_view t)
{
    return QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size()));
}

std::u16string_view utf16(const QString &s)
{
    return { reinterpret_cast<const char16_t *>(s.utf16()), static_cast<std::size_t>(s.size()) };
}

constexpr form::Pixels toPixels(QRect r)
{
    return { r.x(), r.y(), r.width(), r.height() };
}

QRect toRect(form::Pixels p)
{
    return QRect(p.left, p.top, p.width, p.height);
}

constexpr form::Pixels kCell1Pixels = toPixels(twips::toPixels(kCell1));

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

// While it lives, the toolkit's accessibility events go nowhere: a plan is
// applied on the hidden cell layer, and screen readers are told afterwards
// what it changed, from the plan itself.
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

void tell(QLabel *cell, QAccessible::Event type)
{
    QAccessibleEvent event(cell, type);
    QAccessible::updateAccessibility(&event);
}

// The toolkit's keys that the form's key table names (digits apart).
constexpr std::pair<int, form::Key> kKeys[] {
    { Qt::Key_Tab, form::Key::Tab },
    { Qt::Key_Backtab, form::Key::Tab }, // Shift+Tab
    { Qt::Key_Up, form::Key::Up },
    { Qt::Key_Down, form::Key::Down },
    { Qt::Key_Home, form::Key::Home },
    { Qt::Key_End, form::Key::End },
    { Qt::Key_PageUp, form::Key::PageUp },
    { Qt::Key_PageDown, form::Key::PageDown },
    { Qt::Key_Space, form::Key::Space },
    { Qt::Key_Return, form::Key::Enter },
    { Qt::Key_Enter, form::Key::Enter },
    { Qt::Key_C, form::Key::C },
};

// A key event as the form's key table names it.
form::KeyPress keyPress(const QKeyEvent &event)
{
    form::KeyPress press;
    press.millis = static_cast<std::int64_t>(event.timestamp());
    const Qt::KeyboardModifiers m = event.modifiers();
    if (m & Qt::ShiftModifier)
        press.modifiers |= form::kShift;
    if (m & Qt::ControlModifier)
        press.modifiers |= form::kControl;
    // Alt and the logo key (Meta) belong to the window system.
    if (m & (Qt::AltModifier | Qt::MetaModifier))
        press.modifiers |= form::kAlt;
    const int key = event.key();
    if (key == Qt::Key_Backtab)
        press.modifiers |= form::kShift;
    for (const auto &[qt, named] : kKeys)
        if (key == qt)
            press.key = named;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        press.key = form::Key::Digit;
        press.digit = static_cast<char16_t>(u'0' + (key - Qt::Key_0));
    }
    return press;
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

    Command1 = new QPushButton(text(design::kCommand1.caption), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(uifont::font(kButtonPoints, weight(design::kCommand1.font)));
    Command1->setAutoDefault(false);
    Command1->setDefault(false);
    Command1->setGeometry(twips::toPixels(kCommand1));
    Command1->setAccessibleDescription(text(form::kCommand1Description));
    connect(Command1, &QPushButton::clicked, this, &Pelk::Create);

    List1 = new OrderList(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(uifont::font(kListPoints, weight(design::kList1.font)));
    setColor(List1, QPalette::Text, kListText);
    List1->addItems(kOrderItems);
    List1->setGeometry(twips::toPixels(kList1));
    const auto nameList = [this] {
        List1->setAccessibleName(text(form::listName(design::orderFromText(utf16(List1->selectedText())))));
    };
    connect(List1, &QListWidget::itemSelectionChanged, this, nameList);
    nameList();
    List1->setAccessibleDescription(text(form::kList1Description));

    // The cells live on one layer that owns their look: it carries their
    // font and colours, and its style draws their frames (cell.h). The 225
    // cells hold no font or palette of their own.
    cellLayer_ = new CellLayer(this);
    cellLayer_->setObjectName(QStringLiteral("cells"));
    cellLayer_->setAccessibleName(text(form::kGridName));
    cellLayer_->setAttribute(Qt::WA_TransparentForMouseEvents);
    cellLayer_->setGeometry(0, 0, kCellLayerWidth, kCellLayerHeight);
    cellLayer_->setFont(uifont::font(kCellPoints, weight(design::kCell1.font)));
    QPalette cellPalette = cellLayer_->palette();
    cellPalette.setColor(QPalette::Window, kCellBackground);
    cellPalette.setColor(QPalette::WindowText, kCellText);
    cellLayer_->setPalette(cellPalette);

    const form::Cell &first = form_.cell(1);
    Label1[1] = new Cell(cellLayer_);
    Label1[1]->setObjectName(QStringLiteral("Label1_1"));
    Label1[1]->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    Label1[1]->setIndent(0); // the number at the top of the frame, as designed
    static_assert(form::kCellCaption.vertical == form::Vertical::Top, "alignment() puts a text at the top");
    Label1[1]->setAlignment(alignment(form::kCellCaption.align));
    Label1[1]->setGeometry(toRect(form::slotRect(kCell1Pixels, first.slot)));
    Label1[1]->setText(text(form::Caption(first.number).text()));
    Label1[1]->setAccessibleDescription(text(form::placeText(first.slot)));

    Label3 = makeFixedLabel(this, design::kLabel3.name, text(design::kLabel3.caption), twips::toPixels(kLabel3),
        kTitlePoints, weight(design::kLabel3.font), kTitleText, alignment(design::kLabel3.align));
    Label2 = makeFixedLabel(this, design::kLabel2.name, text(design::kLabel2.caption), twips::toPixels(kLabel2),
        kUnitPoints, weight(design::kLabel2.font), kUnitText, alignment(design::kLabel2.align));
    Label14 = makeFixedLabel(this, design::kLabel14.name, text(design::kLabel14.caption), twips::toPixels(kLabel14),
        kCreditPoints, weight(design::kLabel14.font), kCreditText, alignment(design::kLabel14.align));
    const QFontMetrics credit(Label14->font());
    Label14->setGeometry(
        toRect(form::creditRect(toPixels(Label14->geometry()), credit.horizontalAdvance(Label14->text()))));

    announcer_ = new Announcer(this);
    announcer_->setObjectName(QStringLiteral("announcer"));

    setTabOrder(control(form::kTabOrder[0]), control(form::kTabOrder[1]));
    Command1->installEventFilter(this);
    List1->installEventFilter(this);
    control(form::kFirstFocus)->setFocus();
    form_.load([this](std::int16_t k) { Label1[static_cast<std::size_t>(k)] = makeCell(k); });
}

// A hidden copy of cell 1: its geometry, caption, place text, frame,
// alignment and indent; its font, colours and background come, like cell
// 1's, from the cell layer.
QLabel *Pelk::makeCell(std::int16_t k)
{
    const QLabel *first = Label1[1];
    auto *cell = new Cell(cellLayer_);
    cell->setObjectName(QLatin1String("Label1_") + QString::number(k));
    cell->setFrameStyle(first->frameStyle());
    cell->setIndent(first->indent());
    cell->setAlignment(first->alignment());
    cell->setGeometry(first->geometry());
    cell->setText(first->text());
    cell->setAccessibleDescription(first->accessibleDescription());
    cell->setVisible(false);
    return cell;
}

QWidget *Pelk::control(form::Control c) const
{
    return c == form::Control::Command1 ? static_cast<QWidget *>(Command1) : List1;
}

bool Pelk::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || (watched != Command1 && watched != List1))
        return QWidget::eventFilter(watched, event);
    return keys_.press(
        watched == Command1 ? form::Control::Command1 : form::Control::List1,
        keyPress(*static_cast<QKeyEvent *>(event)), List1->chosenRow(),
        [this](form::Control c) { control(c)->setFocus(Qt::TabFocusReason); },
        [this](int item) {
            if (item == form::kNoItem)
                List1->clearSelection();
            else
                List1->setCurrentRow(item, QItemSelectionModel::ClearAndSelect);
        },
        [this] { Command1->click(); }, [this] { copySquare(); });
}

QLabel *Pelk::cell(int k) const
{
    return (k >= 1 && k <= form::kPoolSize) ? Label1[static_cast<std::size_t>(k)] : nullptr;
}

void Pelk::Create()
{
    const QString selected = List1->selectedText();
    const form::Plan plan = form_.Create(utf16(selected));
    if (plan.empty())
        return;
    const bool listening = QAccessible::isActive();
    {
        // The cells change on the hidden layer; screen readers are told
        // afterwards what changed from before to after, not every step.
        const std::optional<QuietAccessibility> quiet
            = listening ? std::optional<QuietAccessibility>(std::in_place) : std::nullopt;
        apply(plan);
    }
    if (listening)
        tell(plan);
    // Met from now on, heard or not: a screen reader that starts listening
    // later finds the cells as they are.
    for (std::int16_t k = 1; k <= plan.last(); ++k)
        if (plan.changes(k) & form::kShown)
            met_[static_cast<std::size_t>(k)] = true;
}

// Only what changed: the cells on the hidden layer cost nothing until it is
// shown once at the end (a cell shown on a visible layer makes the toolkit
// ask the window system for the pointer).
void Pelk::apply(const form::Plan &plan)
{
    cellLayer_->hide();
    for (std::int16_t k = 1; k <= plan.last(); ++k) {
        const std::uint8_t changes = plan.changes(k);
        if (changes == form::kUnchanged)
            continue;
        QLabel *target = cell(k);
        const form::Cell &now = form_.cell(k);
        if (changes & form::kMoved) {
            target->move(toRect(form::slotRect(kCell1Pixels, now.slot)).topLeft());
            target->setAccessibleDescription(text(form::placeText(now.slot)));
        }
        if (changes & form::kCaptioned)
            target->setText(text(form::Caption(now.number).text()));
        if (changes & (form::kShown | form::kHidden))
            target->setVisible(now.shown);
    }
    cellLayer_->show();
}

// A screen reader keeps what it was told: a cell that appears or goes is
// told so, and one that shows afterwards with another number or place than
// it had is told that as well, even when it was hidden in between; the
// number and place come before the show, so that a cell is read right as it
// appears. A cell that has never shown is met, and looked up, as it first
// shows: its show is all it is told. Then, once, the square that appeared or
// that the grid was cleared.
void Pelk::tell(const form::Plan &plan)
{
    for (std::int16_t k = 1; k <= plan.last(); ++k) {
        const std::uint8_t changes = plan.changes(k);
        if (changes == form::kUnchanged)
            continue;
        QLabel *target = cell(k);
        const auto index = static_cast<std::size_t>(k);
        if (form_.cell(k).shown && met_[index]) {
            if (changes & form::kCaptioned)
                ::tell(target, QAccessible::NameChanged);
            if (changes & form::kMoved)
                ::tell(target, QAccessible::DescriptionChanged);
        }
        if (changes & form::kShown)
            ::tell(target, QAccessible::ObjectShow);
        if (changes & form::kHidden)
            ::tell(target, QAccessible::ObjectHide);
    }
    announcer_->announce(text(form::announcement(form_.order())));
}

void Pelk::copySquare()
{
    const std::u16string square = form_.copyText(form::LineEnd::Lf);
    if (!square.empty())
        QGuiApplication::clipboard()->setText(text(square));
}
