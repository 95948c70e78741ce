#pragma once

#include "simulation/chart.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// A label painted straight onto the window, beneath every child widget, its caption
// centred from its top edge. The chart bars are such labels; their top and height are
// the chart's, float twips that grow by a third of a pixel, and are passed in.
struct PaintedLabel {
    float left = 0;                // twips
    float width = 0;               // twips
    QColor background;
    QColor foreground = Qt::black;
    QString caption;

    // The painted rectangle for the vertical extent `extent` (twips), in logical pixels,
    // its edges on the device-pixel grid of the given ratio.
    QRectF pixelRect(const sim::BarExtent &extent, qreal devicePixelRatio) const;
    void paint(QPainter &painter, const sim::BarExtent &extent, qreal devicePixelRatio) const;
};
