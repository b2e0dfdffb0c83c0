// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The grid's cells: real labels on one shared layer that repaint with a blit.
//
// The layer owns the cells' look. It holds their font and palette, and its
// style draws their frames; a cell carries only what a label of its own
// carries: its geometry, caption, frame shape, alignment and indent. Every
// cell showing the same number in the same form looks the same, so the layer
// keeps one finished picture per number, form and device size: the
// background, the frame the style draws for a panel, and the number. A cell's
// paint is then one opaque blit, where a plain label would fill its
// background, ask the style for its frame and shape its text on every repaint.
//
// The style draws the frame once at the cell's logical size; the picture
// takes each of its edges onto whole device pixels, so at any scale factor
// neighbours meet without a gap or an overlap and every line has one width.
// A style that draws no panel frame at all (Adwaita) would leave the numbers
// of neighbouring cells running together: there a one-pixel line in the
// palette's frame colour (QPalette::Mid) takes the frame's place and room.
#pragma once

#include <QHash>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

class CellLayer;
class QStyleOptionFrame;

// Everything a cell's picture depends on besides the layer's own font,
// palette, style and layout direction, whose change clears the cache.
struct CellPictureKey
{
    QString caption;
    QSize size; // logical: the style draws the frame at this size
    QSize deviceSize;
    qreal ratio = 1;
    int frameStyle = 0;
    int lineWidth = 0;
    int midLineWidth = 0;
    int frameWidth = 0;
    int alignment = 0;
    int indent = 0;
    int margin = 0;
    QPalette::ColorGroup group = QPalette::Active;

    bool operator==(const CellPictureKey &other) const = default;
};
size_t qHash(const CellPictureKey &key, size_t seed = 0) noexcept;

class Cell : public QLabel
{
    Q_OBJECT

public:
    explicit Cell(CellLayer *layer); // the layer is the cell's parent for good

    // What the cell's frame tells the style (QFrame::initStyleOption).
    QStyleOptionFrame frameOption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class CellLayer : public QWidget
{
    Q_OBJECT

public:
    explicit CellLayer(QWidget *parent = nullptr);

    // The picture of `cell` at `deviceSize` device pixels, in the layer's
    // font, palette and style. At most one per caption and size on the
    // grid: 226 captions at 96 dpi, about 1 MiB; at a fractional scale
    // factor cells come in two device sizes.
    QPixmap picture(const Cell &cell, QSize deviceSize);

protected:
    void changeEvent(QEvent *event) override;

private:
    QPixmap makePicture(const CellPictureKey &key, const Cell &cell) const;
    QImage frame(const CellPictureKey &key, const Cell &cell, int &band) const;

    QHash<CellPictureKey, QPixmap> pictures_;
    int inactiveIsActive_ = -1; // the palette's inactive group equals its active one; -1: not yet known
};
