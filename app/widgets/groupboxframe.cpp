#include "widgets/groupboxframe.h"

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>
#include <iterator>

namespace {

// Fusion's picture (fusion_groupbox.png): a clear top row and left column, then a line,
// a fainter line inside it and a faint shade over the rest, with rounded corners.
constexpr int PictureWidth = 98;
constexpr int PictureHeight = 38;
constexpr QRgb Clear = 0x00ffffff;
constexpr QRgb Rings[] = {0x32757575, 0x07000000}; // outermost first
constexpr QRgb Shade = 0x03000000;
// The corners that differ from the rings, 4 × 4 pixels at the top left and the top right
// of the drawn part; the bottom corners are these turned half a turn.
constexpr int Corner = 4;
constexpr QRgb TopLeft[Corner][Corner] = {
    {0x0d272727, 0x345d5d5d, 0x346c6c6c, 0x32757575},
    {0x39626262, 0x1f5a5a5a, 0x0a000000, 0x08000000},
    {0x346c6c6c, 0x09000000, 0x03000000, 0x03000000},
    {0x32757575, 0x08000000, 0x03000000, 0x03000000},
};
constexpr QRgb TopRight[Corner][Corner] = {
    {0x32757575, 0x346c6c6c, 0x37666666, 0x0c151515},
    {0x08000000, 0x0a000000, 0x1e5e5e5e, 0x355b5b5b},
    {0x03000000, 0x03000000, 0x09000000, 0x346c6c6c},
    {0x03000000, 0x03000000, 0x08000000, 0x32757575},
};

// Fusion's margins: the frame's corners are 6 × 6 pixels of the picture, its edges are
// stretched; and the room between the title and the frame.
constexpr int BorderMargin = 6;
constexpr int TitleGap = 3;

QImage picture()
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_ARGB32);
    // A row at a time, through its pixels: setPixel() would cost more than the drawing.
    const auto pixels = [&image](int y) { return reinterpret_cast<QRgb *>(image.scanLine(y)); };
    for (int y = 0; y < PictureHeight; ++y) {
        QRgb *row = pixels(y);
        for (int x = 0; x < PictureWidth; ++x) {
            QRgb pixel = Shade;
            if (x == 0 || y == 0) {
                pixel = Clear;
            } else {
                const int ring = std::min({x - 1, y - 1, PictureWidth - 1 - x, PictureHeight - 1 - y});
                if (ring < int(std::size(Rings)))
                    pixel = Rings[ring];
            }
            row[x] = pixel;
        }
    }
    const int right = PictureWidth - Corner;
    const int bottom = PictureHeight - Corner;
    for (int y = 0; y < Corner; ++y) {
        QRgb *top = pixels(1 + y);
        QRgb *low = pixels(bottom + y);
        for (int x = 0; x < Corner; ++x) {
            top[1 + x] = TopLeft[y][x];
            top[right + x] = TopRight[y][x];
            low[1 + x] = TopRight[Corner - 1 - y][Corner - 1 - x];
            low[right + x] = TopLeft[Corner - 1 - y][Corner - 1 - x];
        }
    }
    return image;
}

} // namespace

void paintGroupBoxFrame(QPainter &painter, const QStyleOption &option, const QWidget *widget, const QStyle &style)
{
    // Kept where Qt keeps the pixmaps it draws with, which ends with the application.
    const QString key = QStringLiteral("morvadel_groupboxframe");
    QPixmap frame;
    if (!QPixmapCache::find(key, &frame)) {
        frame = QPixmap::fromImage(picture());
        QPixmapCache::insert(key, frame);
    }
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    // Below the title or the check box, as Fusion leaves it; only a bare box starts higher.
    const int top = box && !box->isCheckable() && box->title().isEmpty()
                        ? TitleGap
                        : std::max(style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight), option.fontMetrics.height())
                              + TitleGap;
    qDrawBorderPixmap(&painter, option.rect.adjusted(0, top, 0, 0),
                      QMargins(BorderMargin, BorderMargin, BorderMargin, BorderMargin), frame);
}
