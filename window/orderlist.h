// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The order list: seven rows that fit their designed box exactly, with no
// scroll bar, no elision and no padding that would clip a two-digit order.
#pragma once

#include <QListWidget>

class OrderList : public QListWidget
{
    Q_OBJECT

public:
    explicit OrderList(QWidget *parent = nullptr);

    // The selected item's text, or an empty string when nothing is selected.
    QString selectedText() const;
    // The selected row, or form::kNoItem.
    int chosenRow() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void fitRows();
    void followChoice();
    void tellCurrentItem();
    void tellNoCurrentItem(int row);
};
