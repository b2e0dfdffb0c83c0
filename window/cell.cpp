#include "cell.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

Cell::Cell(CellLayer *layer) : QLabel(layer)
{
}

QPixmap Cell::renderFace() const
{
    const qreal dpr = devicePixelRatioF();
    QPixmap pixmap(size() * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(palette().color(backgroundRole()));
    QPainter painter(&pixmap);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
    return pixmap;
}

void Cell::paintEvent(QPaintEvent *)
{
    auto *layer = static_cast<CellLayer *>(parentWidget());
    QPainter painter(this);
    painter.drawPixmap(0, 0, layer->face(*this));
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

const QPixmap &CellLayer::face(const Cell &cell)
{
    if (face_.isNull() || face_.deviceIndependentSize() != QSizeF(cell.size())
        || face_.devicePixelRatio() != cell.devicePixelRatioF() || faceGroup_ != cell.palette().currentColorGroup()) {
        face_ = cell.renderFace();
        faceGroup_ = cell.palette().currentColorGroup();
    }
    return face_;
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

// A new font, palette or style changes every face and every glyph run.
void CellLayer::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        face_ = QPixmap();
        glyphs_.clear();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}
