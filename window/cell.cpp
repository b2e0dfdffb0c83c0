// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "cell.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

Cell::Cell(CellLayer *layer) : QLabel(layer)
{
    // The picture covers every pixel: nothing needs filling beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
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

QPixmap Cell::makePicture(QSize deviceSize, QColor border) const
{
    QImage image(deviceSize, QImage::Format_RGB32);
    image.fill(border);
    const qreal ratio = devicePixelRatioF();
    const int line = qMax(1, qRound(frameWidth() * ratio)); // lines as wide as the scale rounds to
    QPainter painter(&image);
    painter.fillRect(image.rect().adjusted(line, line, -line, -line), palette().color(backgroundRole()));
    painter.end();

    if (!text().isEmpty()) {
        image.setDevicePixelRatio(ratio);
        const QRectF area = QRectF(QPointF(0, 0), QSizeF(deviceSize) / ratio)
                                .adjusted(frameWidth(), frameWidth(), -frameWidth(), -frameWidth());
        QStaticText glyphs(text());
        glyphs.setTextFormat(Qt::PlainText);
        glyphs.prepare(QTransform(), font());
        painter.begin(&image);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        // Centred horizontally, at the top: the label's own AlignHCenter | AlignTop.
        painter.drawStaticText(QPointF(area.left() + (area.width() - glyphs.size().width()) / 2, area.top()), glyphs);
        painter.end();
        image.setDevicePixelRatio(1);
    }
    return QPixmap::fromImage(image);
}

void Cell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    const QPoint topLeft = toDevice.map(QPointF(0, 0)).toPoint();
    const QPoint bottomRight = toDevice.map(QPointF(width(), height())).toPoint();
    const QPixmap &picture = static_cast<CellLayer *>(parentWidget())
                                 ->picture(*this, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
    painter.setWorldTransform(toDevice.inverted(), true); // draw in device pixels
    painter.drawPixmap(topLeft, picture);
}

CellLayer::CellLayer(QWidget *parent) : QWidget(parent)
{
}

const QPixmap &CellLayer::picture(const Cell &cell, QSize deviceSize)
{
    if (!border_.isValid() || borderGroup_ != cell.palette().currentColorGroup()
        || ratio_ != cell.devicePixelRatioF()) {
        pictures_.clear();
        border_ = cell.styleBorderColor();
        borderGroup_ = cell.palette().currentColorGroup();
        ratio_ = cell.devicePixelRatioF();
    }
    auto sized = std::find_if(
        pictures_.begin(), pictures_.end(), [&](const SizedPictures &p) { return p.deviceSize == deviceSize; });
    if (sized == pictures_.end())
        sized = pictures_.insert(pictures_.end(), SizedPictures { deviceSize, {} });
    auto it = sized->byCaption.find(cell.text());
    if (it == sized->byCaption.end())
        it = sized->byCaption.insert(cell.text(), cell.makePicture(deviceSize, border_));
    return *it;
}

// A new font, palette or style changes every picture.
void CellLayer::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        border_ = QColor();
        pictures_.clear();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}
