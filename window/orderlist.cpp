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
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The highlight and the focus frame as the form has them.
        const form::ItemState state = form::itemState(opt.state & QStyle::State_Selected,
            opt.state & QStyle::State_HasFocus, opt.widget && opt.widget->hasFocus());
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
}

QString OrderList::selectedText() const
{
    const QList<QListWidgetItem *> items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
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
// then the item a sighted user sees framed: the current one (" 3" before
// anything is chosen), even when nothing is selected. The toolkit tells the
// list's own focus only after this handler has returned, so the item's focus
// is told from the event loop, right after it.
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
