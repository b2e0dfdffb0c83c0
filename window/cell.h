// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The grid's cells: real labels on one shared layer that repaint with a blit.
//
// Every cell showing the same number looks the same, so the layer keeps one
// finished picture per number and device size: the background, the border in
// the colour the style draws for a panel on that background, and the number,
// shaped and drawn once. A cell's paint is then one opaque blit, where a plain
// label would fill its background, ask the style for its frame and shape its
// text on every repaint. Pictures are made on whole device pixels, the cell's
// edges rounded from their exact scaled position, so at any scale factor
// neighbours meet without a gap or an overlap and every line has one width.
#pragma once

#include <QColor>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QPixmap>

class CellLayer;

class Cell : public QLabel
{
    Q_OBJECT

public:
    explicit Cell(CellLayer *layer);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class CellLayer;
    QColor styleBorderColor() const;
    QPixmap makePicture(QSize deviceSize, QColor border) const;
};

class CellLayer : public QWidget
{
    Q_OBJECT

public:
    explicit CellLayer(QWidget *parent = nullptr);

    // At most one per caption and device size: 226 captions at 96 dpi, about
    // 1 MiB; at a fractional scale factor cells come in two widths.
    const QPixmap &picture(const Cell &cell, QSize deviceSize);

protected:
    void changeEvent(QEvent *event) override;

private:
    QColor border_;
    QPalette::ColorGroup borderGroup_ = QPalette::Active;
    qreal ratio_ = 0;
    // One or, at a fractional scale factor, two device sizes; looked up by
    // the caption itself, so a repaint builds no key.
    struct SizedPictures
    {
        QSize deviceSize;
        QHash<QString, QPixmap> byCaption;
    };
    QList<SizedPictures> pictures_;
};
