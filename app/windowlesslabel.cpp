/*
 * Turns a label's twip geometry into a rectangle whose edges sit on device pixels, then paints the
 * background and a one-line caption clipped to it. paint() gets its rectangle from pixelRect() and
 * restores the painter afterwards.
 */
#include "windowlesslabel.h"

#include "twips.h"

#include <QPainter>

#include <cmath>

QRectF WindowlessLabel::pixelRect(qreal devicePixelRatio) const
{
    const auto device = [devicePixelRatio](qreal twips) {
        return std::round(pixels(twips) * devicePixelRatio);
    };
    const qreal x0 = device(left);
    const qreal x1 = device(left + width);
    const qreal y1 = device(extent.bottom());
    // The top is kept at least one device pixel above the bottom, so a bar of zero height still
    // paints one row. At ratio 2 that row is half a logical pixel.
    const qreal y0 = std::min(device(extent.top), y1 - 1);
    return QRectF(x0 / devicePixelRatio, y0 / devicePixelRatio, (x1 - x0) / devicePixelRatio,
                  (y1 - y0) / devicePixelRatio);
}

void WindowlessLabel::paint(QPainter &painter, qreal devicePixelRatio) const
{
    if (!visible)
        return;
    const QRectF rect = pixelRect(devicePixelRatio);
    painter.save();
    painter.fillRect(rect, background);
    painter.setClipRect(rect);
    painter.setPen(foreground);
    const int flags = Qt::AlignTop | (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::TextSingleLine;
    // The caption starts at the top edge whatever the height; the clip cuts off the rest.
    painter.drawText(QRectF(rect.left(), rect.top(), rect.width(), 1000), flags, caption);
    painter.restore();
}
