#include "cell.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

Cell::Cell(CellLayer *layer) : QLabel(layer)
{
}

// The colour of the frame the style draws for this cell, read off one drawing.
QColor Cell::styleBorderColor() const
{
    QImage probe(16, 16, QImage::Format_ARGB32_Premultiplied);
    probe.fill(palette().color(backgroundRole()));
    QPainter painter(&probe);
    QStyleOptionFrame option;
    initStyleOption(&option);
    option.rect = probe.rect();
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
    painter.end();
    return probe.pixelColor(0, probe.height() / 2);
}

// The frame in whole device pixels: the cell's edges rounded from the exact
// scaled position, so a neighbour's rounded edge is the same pixel boundary.
// Lines are as many pixels wide as the scale factor rounds to, at least one.
void Cell::drawBorder(QPainter &painter, QColor color) const
{
    const QTransform toDevice = painter.deviceTransform();
    const QPointF topLeft = toDevice.map(QPointF(0, 0));
    const QPointF bottomRight = toDevice.map(QPointF(width(), height()));
    const int left = qRound(topLeft.x()), top = qRound(topLeft.y());
    const int right = qRound(bottomRight.x()), bottom = qRound(bottomRight.y());
    const int line = qMax(1, qRound(frameWidth() * devicePixelRatioF()));

    painter.save();
    painter.setWorldTransform(toDevice.inverted(), true);
    painter.fillRect(QRect(left, top, right - left, line), color);
    painter.fillRect(QRect(left, bottom - line, right - left, line), color);
    painter.fillRect(QRect(left, top, line, bottom - top), color);
    painter.fillRect(QRect(right - line, top, line, bottom - top), color);
    painter.restore();
}

void Cell::paintEvent(QPaintEvent *)
{
    auto *layer = static_cast<CellLayer *>(parentWidget());
    QPainter painter(this);
    drawBorder(painter, layer->borderColor(*this));
    if (text().isEmpty())
        return;
    const QStaticText &glyphs = layer->glyphs(text());
    const QRect area = contentsRect();
    // Centred horizontally, at the top: the label's own AlignHCenter | AlignTop.
    const QPointF at(area.left() + (area.width() - glyphs.size().width()) / 2, area.top());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawStaticText(at, glyphs);
}

CellLayer::CellLayer(QWidget *parent) : QWidget(parent)
{
}

QColor CellLayer::borderColor(const Cell &cell)
{
    if (!border_.isValid() || borderGroup_ != cell.palette().currentColorGroup()) {
        border_ = cell.styleBorderColor();
        borderGroup_ = cell.palette().currentColorGroup();
    }
    return border_;
}

const QStaticText &CellLayer::glyphs(const QString &text)
{
    auto it = glyphs_.find(text);
    if (it == glyphs_.end()) {
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        laidOut.prepare(QTransform(), font());
        it = glyphs_.insert(text, laidOut);
    }
    return *it;
}

// A new font, palette or style changes the border and every glyph run.
void CellLayer::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        border_ = QColor();
        glyphs_.clear();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}
