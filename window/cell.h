// The grid's cells: real labels on one shared layer that draw fast and crisp.
//
// Every cell looks alike but for its number, so the layer keeps what they
// share: the border colour the style draws for a panel on the cells'
// background, asked once per look, and each number's laid-out glyphs, shaped
// once. A cell's paint is then four filled edges and one run of cached glyphs,
// where a plain label would shape its text and ask the style for its frame on
// every repaint. Edges are filled on whole device pixels, so at any scale
// factor adjacent cells meet without a gap or an overlap.
#pragma once

#include <QColor>
#include <QHash>
#include <QLabel>
#include <QStaticText>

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
    void drawBorder(QPainter &painter, QColor color) const;
};

class CellLayer : public QWidget
{
    Q_OBJECT

public:
    explicit CellLayer(QWidget *parent = nullptr);

    QColor borderColor(const Cell &cell);
    // At most one entry per distinct caption: 225 numbers and the empty text.
    const QStaticText &glyphs(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    QColor border_;
    QPalette::ColorGroup borderGroup_ = QPalette::Active;
    QHash<QString, QStaticText> glyphs_;
};
