#pragma once

#include <QRect>
#include <QtGlobal>

// Every coordinate of the window is written in twips, 1440 to the inch. At 96 dpi,
// which is Qt's logical pixel, 15 twips make one pixel; Qt scales logical pixels to
// the screen's device pixels.
inline constexpr qreal TwipsPerPixel = 15.0;

constexpr qreal pixels(qreal twips)
{
    return twips / TwipsPerPixel;
}

// A control's rectangle. The layout's values are whole multiples of 15, so exact.
constexpr QRect pixelRect(int left, int top, int width, int height)
{
    return QRect(qRound(pixels(left)), qRound(pixels(top)), qRound(pixels(width)),
                 qRound(pixels(height)));
}
