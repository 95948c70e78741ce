#include "widgets/paintedlabel.h"

#include "layout/twips.h"

#include <QPainter>

#include <cmath>

QRectF PaintedLabel::pixelRect(const sim::BarExtent &extent, qreal devicePixelRatio) const
{
    // Every device pixel the label touches: a 5-twip sliver still shows, and a bar whose
    // bottom stays put grows without jitter.
    const auto device = [devicePixelRatio](qreal twips) { return pixels(twips) * devicePixelRatio; };
    const qreal x0 = std::round(device(left));
    const qreal x1 = std::round(device(left + width));
    const qreal y0 = std::floor(device(extent.top));
    const qreal y1 = std::ceil(device(extent.bottom()));
    return QRectF(x0 / devicePixelRatio, y0 / devicePixelRatio, (x1 - x0) / devicePixelRatio,
                  (y1 - y0) / devicePixelRatio);
}

void PaintedLabel::paint(QPainter &painter, const sim::BarExtent &extent, qreal devicePixelRatio) const
{
    const QRectF rect = pixelRect(extent, devicePixelRatio);
    painter.save();
    painter.fillRect(rect, background);
    painter.setClipRect(rect);
    painter.setPen(foreground);
    const int flags = Qt::AlignTop | Qt::AlignHCenter | Qt::TextSingleLine;
    // The caption starts at the top edge whatever the height; the clip cuts off the rest.
    painter.drawText(QRectF(rect.left(), rect.top(), rect.width(), 1000), flags, caption);
    painter.restore();
}

PaintedLabel PaintedLabel::of(const layout::Control &row)
{
    PaintedLabel label;
    label.left = float(row.left);
    label.width = float(row.width);
    label.background = row.background;
    if (row.foreground.isValid())
        label.foreground = row.foreground;
    label.caption = layout::captionOf(row);
    return label;
}
