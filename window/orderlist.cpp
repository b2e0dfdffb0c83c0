// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "orderlist.h"

#include "layout.h"
#include "look.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Draws the item text edge to edge: the style's default text margin would
// leave a bold "15" too little room in a 41-pixel-wide list.
class TightItemDelegate : public QStyledItemDelegate
{
public:
    explicit TightItemDelegate(OrderList *list) : QStyledItemDelegate(list), list_(list) { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The highlight and the focus frame as the form has them.
        const form::ItemState state = form::itemState(index.row(), list_->chosenRow(), list_->hasFocus());
        opt.state.setFlag(QStyle::State_Selected, state.highlighted);
        opt.state.setFlag(QStyle::State_HasFocus, state.framed);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const bool selected = opt.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        static_assert(form::kListItem.align == design::Align::Left && form::kListItem.vertical == form::Vertical::Centre
            && !form::kListItem.clipped);
        painter->drawText(opt.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
        painter->restore();
    }

private:
    const OrderList *list_;
};

} // namespace

OrderList::OrderList(QWidget *parent) : QListWidget(parent)
{
    // A bold "15" is as wide as the designed box: a frame would clip its last digit.
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setItemDelegate(new TightItemDelegate(this));
    connect(this, &QListWidget::itemSelectionChanged, this, &OrderList::followChoice);
    connect(this, &QListWidget::currentRowChanged, this, &OrderList::tellNoCurrentItem);
}

QString OrderList::selectedText() const
{
    const QList<QListWidgetItem *> items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

int OrderList::chosenRow() const
{
    const QList<QListWidgetItem *> items = selectedItems();
    return items.isEmpty() ? form::kNoItem : row(items.first());
}

// The current item is the choice: withdrawn however it was (Ctrl+Space,
// Ctrl+click), there is none. The frame follows the choice
// (form::itemState), also to and from the first item when nothing is chosen.
void OrderList::followChoice()
{
    if (chosenRow() == form::kNoItem && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    viewport()->update();
}

// The key table moves the choice (form/keys.h); the view's own cursor stays
// on it, so that the list takes the focus with no current item when nothing
// is chosen.
QModelIndex OrderList::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return currentIndex();
}

void OrderList::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    fitRows();
}

void OrderList::fitRows()
{
    const QSize row(viewport()->width(), form::listRowHeight(viewport()->height()));
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(row);
}

// A screen reader hears the list's name when the list takes the focus, and
// then its current item, which is its choice: with nothing chosen there is
// none, and the name says so. The toolkit tells the list's own focus only
// after this handler has returned, so the item's focus is told from the event
// loop, right after it.
void OrderList::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(this, &OrderList::tellCurrentItem, Qt::QueuedConnection);
}

void OrderList::tellCurrentItem()
{
    const int row = currentRow();
    if (!hasFocus() || row < 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(row);
    QAccessible::updateAccessibility(&focus);
}

// The choice withdrawn while the list has the focus: the focus is the list's
// own again, and a screen reader hears its name, which says nothing is chosen.
void OrderList::tellNoCurrentItem(int row)
{
    if (row >= 0 || !hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}
