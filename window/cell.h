// The grid's cells: real labels on one shared layer that draw fast.
//
// Every cell looks alike but for its number, so the layer keeps what they
// share: the framed face, drawn by the style once per size and look, and each
// number's laid-out glyphs, shaped once. A cell's paint is then one blit and
// one run of cached glyphs, where a plain label would shape its text and ask
// the style for its frame on every repaint.
#pragma once

#include <QHash>
#include <QLabel>
#include <QPixmap>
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
    QPixmap renderFace() const; // background and frame, as QFrame would draw them
};

class CellLayer : public QWidget
{
    Q_OBJECT

public:
    explicit CellLayer(QWidget *parent = nullptr);

    const QPixmap &face(const Cell &cell);
    // At most one entry per distinct caption: 225 numbers and the empty text.
    const QStaticText &glyphs(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    QPixmap face_;
    QPalette::ColorGroup faceGroup_ = QPalette::Active;
    QHash<QString, QStaticText> glyphs_;
};
