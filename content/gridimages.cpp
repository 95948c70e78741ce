#include "gridimages.h"

#include <QPainter>

namespace content {

QSize gridImageSize(int index)
{
    static constexpr QSize sizes[GridImageCount] = {
        {268, 85}, {340, 135}, {318, 123}, {318, 121}, {316, 121}, {319, 122},
    };
    return sizes[index];
}

void paintGridImage(QPainter &painter, int index)
{
    painter.fillRect(QRect(QPoint(0, 0), gridImageSize(index)), Qt::white);
}

} // namespace content
