#pragma once

#include "chart.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// A label painted straight onto the window, beneath every child widget, its caption
// centred from its top edge. The chart bars are such labels: their top and height are
// float twips that grow by a third of a pixel.
struct WindowlessLabel {
    float left = 0;                // twips
    float width = 0;               // twips
    sim::BarExtent extent;         // top and height, twips
    QColor background;
    QColor foreground = Qt::black;
    bool visible = true;
    QString caption;

    // The painted rectangle in logical pixels, its edges on the device-pixel grid of
    // the given ratio.
    QRectF pixelRect(qreal devicePixelRatio) const;
    void paint(QPainter &painter, qreal devicePixelRatio) const;
};
