#pragma once

#include "layout/layout.h"
#include "simulation/chart.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// A label that a widget paints itself, no widget of its own, its caption centred from its
// top edge: the window's title, and the chart view's bars, whose top and height are the
// chart's, float twips that grow by a third of a pixel, and are passed in.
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

    // The label of a row of the layout, as it stands at start-up.
    static PaintedLabel of(const layout::Control &row);
};
