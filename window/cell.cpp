// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "cell.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <vector>

namespace {

// Which column (or row) of a drawing `logical` pixels wide, whose outer
// `band` pixels on each side are frame, device pixel `d` of a picture
// `device` pixels wide shows. The band goes onto `deviceBand` whole pixels at
// each end, the inside is spread evenly between them: at a ratio of 1 every
// pixel shows itself.
int sourceOf(int d, int device, int logical, int band, int deviceBand)
{
    int source;
    if (d < deviceBand)
        source = d * band / deviceBand;
    else if (d >= device - deviceBand)
        source = logical - band + (d - (device - deviceBand)) * band / deviceBand;
    else
        source = band + (d - deviceBand) * (logical - 2 * band) / qMax(1, device - 2 * deviceBand);
    return qBound(0, source, logical - 1);
}

} // namespace

size_t qHash(const CellPictureKey &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.caption, key.size.width(), key.size.height(), key.deviceSize.width(),
        key.deviceSize.height(), key.ratio, key.frameStyle, key.lineWidth, key.midLineWidth, key.frameWidth,
        key.alignment, key.indent, key.margin, int(key.group));
}

Cell::Cell(CellLayer *layer) : QLabel(layer)
{
    // The picture covers every pixel: nothing needs filling beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The picture shows the caption as it is, never as markup.
    setTextFormat(Qt::PlainText);
}

QStyleOptionFrame Cell::frameOption() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return option;
}

void Cell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    const QPoint topLeft = toDevice.map(QPointF(0, 0)).toPoint();
    const QPoint bottomRight = toDevice.map(QPointF(width(), height())).toPoint();
    const QPixmap picture = static_cast<CellLayer *>(parentWidget())
                                ->picture(*this, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
    painter.setWorldTransform(toDevice.inverted(), true); // draw in device pixels
    painter.drawPixmap(topLeft, picture);
}

CellLayer::CellLayer(QWidget *parent) : QWidget(parent)
{
}

QPixmap CellLayer::picture(const Cell &cell, QSize deviceSize)
{
    // An inactive window draws in the inactive colours, which in most
    // palettes are the active ones: then both share their pictures, drawn
    // as for an active window.
    QPalette::ColorGroup group = palette().currentColorGroup();
    if (group == QPalette::Inactive) {
        if (inactiveIsActive_ < 0)
            inactiveIsActive_ = palette().isEqual(QPalette::Active, QPalette::Inactive) ? 1 : 0;
        if (inactiveIsActive_)
            group = QPalette::Active;
    }
    const CellPictureKey key { cell.text(), cell.size(), deviceSize, cell.devicePixelRatioF(), cell.frameStyle(),
        cell.lineWidth(), cell.midLineWidth(), cell.frameWidth(), int(cell.alignment()), cell.indent(), cell.margin(),
        group };
    auto it = pictures_.constFind(key);
    if (it == pictures_.constEnd())
        it = pictures_.insert(key, makePicture(key, cell));
    return *it;
}

// The frame as the style draws it for a panel of the cell's form and size,
// on the cell's background, asked with the option alone: the drawing depends
// on nothing but the key and the layer. `band` is set to the width of the
// frame's edges.
QImage CellLayer::frame(const CellPictureKey &key, const Cell &cell, int &band) const
{
    QImage drawing(key.size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&drawing);
    painter.fillRect(drawing.rect(), palette().brush(key.group, QPalette::Window));
    const QImage background = drawing.copy();

    // What the cell's QFrame tells the style, in the layer's palette and the
    // state of the picture's colour group.
    QStyleOptionFrame option = cell.frameOption();
    option.palette = palette();
    option.palette.setCurrentColorGroup(key.group);
    option.state &= ~(QStyle::State_Enabled | QStyle::State_Active | QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (key.group != QPalette::Disabled)
        option.state |= QStyle::State_Enabled;
    if (key.group == QPalette::Active)
        option.state |= QStyle::State_Active;
    option.rect = drawing.rect();
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, nullptr);

    band = key.frameWidth;
    if ((key.frameStyle & QFrame::Shape_Mask) != QFrame::NoFrame && drawing == background) {
        // The style draws no panel frame: a line of the palette's frame
        // colour takes its place and its room, so that three digits fit.
        painter.setPen(palette().color(key.group, QPalette::Mid));
        painter.drawRect(drawing.rect().adjusted(0, 0, -1, -1));
        band = 1;
    }
    return drawing;
}

QPixmap CellLayer::makePicture(const CellPictureKey &key, const Cell &cell) const
{
    if (key.size.isEmpty() || key.deviceSize.isEmpty())
        return {};
    int band = 0;
    const QImage drawing = frame(key, cell, band);

    // The frame's edges on whole device pixels, each as wide as the scale
    // rounds it to.
    const int deviceBand = band > 0 ? qMax(1, qRound(band * key.ratio)) : 0;
    const QSize device = key.deviceSize;
    std::vector<int> columns(std::size_t(device.width()));
    for (int x = 0; x < device.width(); ++x)
        columns[std::size_t(x)] = sourceOf(x, device.width(), key.size.width(), band, deviceBand);
    QImage image(device, QImage::Format_RGB32);
    for (int y = 0; y < device.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(
            drawing.constScanLine(sourceOf(y, device.height(), key.size.height(), band, deviceBand)));
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < device.width(); ++x)
            to[x] = from[columns[std::size_t(x)]];
    }

    if (!key.caption.isEmpty()) {
        // The caption where a label puts it: inside the frame (and never on
        // the device pixels its edges were rounded to) and the margin,
        // indented on its aligned sides, in the palette's text colour.
        image.setDevicePixelRatio(key.ratio);
        const qreal inset = qMax(qreal(band), deviceBand / key.ratio) + key.margin;
        QRectF area = QRectF(QPointF(0, 0), QSizeF(device) / key.ratio).adjusted(inset, inset, -inset, -inset);
        const Qt::LayoutDirection direction = key.caption.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        const Qt::Alignment alignment = QStyle::visualAlignment(direction, Qt::Alignment(key.alignment));
        int indent = key.indent;
        if (indent < 0 && key.frameWidth > 0)
            indent = fontMetrics().horizontalAdvance(u'x') / 2 - key.margin;
        if (indent > 0) {
            if (alignment & Qt::AlignLeft)
                area.setLeft(area.left() + indent);
            if (alignment & Qt::AlignRight)
                area.setRight(area.right() - indent);
            if (alignment & Qt::AlignTop)
                area.setTop(area.top() + indent);
            if (alignment & Qt::AlignBottom)
                area.setBottom(area.bottom() - indent);
        }
        QPainter painter(&image);
        painter.setFont(font());
        painter.setPen(palette().color(key.group, QPalette::WindowText));
        painter.drawText(area,
            int(alignment) | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft),
            key.caption);
        painter.end();
        image.setDevicePixelRatio(1);
    }
    return QPixmap::fromImage(image);
}

// A new font, palette, style or direction changes every picture.
void CellLayer::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::PaletteChange:
        inactiveIsActive_ = -1;
        pictures_.clear();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        pictures_.clear();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}
