#include "content/gridimages.h"

#include "content/gridtable.h"
#include "content/windowfont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <span>
#include <string_view>

namespace content {

namespace {

static constexpr QRgb EdgeShadow = qRgb(166, 167, 161);
static constexpr QRgb EdgeLight = qRgb(232, 231, 224);

using grids::Picture;
using grids::Pictures;
using grids::padding;

// Bevelled edge `width` pixels wide just inside `outer`; the lower-right sides are
// drawn last, so they own the two corners where the colours meet.
void paintBevel(QPainter &painter, const QRect &outer, int width, bool raised)
{
    const QColor upperLeft(raised ? EdgeLight : EdgeShadow);
    const QColor lowerRight(raised ? EdgeShadow : EdgeLight);
    for (int i = 0; i < width; ++i) {
        const QRect r = outer.adjusted(i, i, -i, -i);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), upperLeft);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), upperLeft);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), lowerRight);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), lowerRight);
    }
}

QFont cellFont(bool emphasised)
{
    QFont font = windowFont();
    font.setBold(emphasised);
    font.setItalic(emphasised);
    font.setUnderline(emphasised);
    return font;
}

// Centres `text` in `area` with its capitals centred vertically. Gene numbers are set
// about two thirds of the capital height with their foot 2 pixels below the baseline.
void paintCellText(QPainter &painter, const QRectF &area, const GridCell &cell)
{
    static constexpr qreal SubscriptPixelSize = 10;
    static constexpr qreal SubscriptDrop = 2;

    const QFont letters = cellFont(cell.emphasised);
    QFont digits = letters;
    digits.setPixelSize(SubscriptPixelSize);
    const QFontMetricsF letterMetrics(letters, painter.device());
    const QFontMetricsF digitMetrics(digits, painter.device());

    const auto advance = [&](QChar c) {
        return (c.isDigit() ? digitMetrics : letterMetrics).horizontalAdvance(c);
    };
    qreal width = 0;
    for (QChar c : cell.text)
        width += advance(c);

    QPointF pen(area.center().x() - width / 2,
                area.center().y() + letterMetrics.capHeight() / 2);
    painter.setPen(cell.ink);
    for (QChar c : cell.text) {
        const bool digit = c.isDigit();
        painter.setFont(digit ? digits : letters);
        painter.drawText(pen + QPointF(0, digit ? SubscriptDrop : 0), QString(c));
        pen.rx() += advance(c);
    }
}

} // namespace

QSize gridImageSize(int index)
{
    return Pictures[index].size;
}

QList<GridCell> gridImageCells(int index)
{
    const Picture &picture = Pictures[index];
    const int left = picture.frameWidth + padding(picture.size.width(), picture, picture.columns) / 2;
    const int top = picture.frameWidth + padding(picture.size.height(), picture, picture.rows) / 2;

    QList<GridCell> cells;
    int y = top;
    for (int row = 0; row < int(picture.rows.size()); ++row) {
        int x = left;
        for (int column = 0; column < int(picture.columns.size()); ++column) {
            const auto i = std::size_t(row) * picture.columns.size() + std::size_t(column);
            std::string_view text = picture.texts[i];
            const bool emphasised = text.starts_with('*');
            if (emphasised)
                text.remove_prefix(1);
            const bool header = row == 0 || column == 0;
            const grids::Swatch &colours = grids::swatch(
                header ? grids::HeaderSwatch
                       : picture.classes[std::size_t(grids::classOfCell(picture, row, column))].swatch);
            cells.append({row, column, QRect(x, y, picture.columns[column], picture.rows[row]),
                          QColor(colours.fill), QColor(colours.ink),
                          QString::fromLatin1(text.data(), qsizetype(text.size())), emphasised});
            x += picture.columns[column] + picture.gap;
        }
        y += picture.rows[row] + picture.gap;
    }
    return cells;
}

void paintGridImage(QPainter &painter, int index)
{
    const Picture &picture = Pictures[index];
    const QRect whole(QPoint(0, 0), picture.size);
    painter.save();
    painter.fillRect(whole, Qt::white);
    paintBevel(painter, whole, picture.frameWidth, picture.frameRaised);
    for (const GridCell &cell : gridImageCells(index)) {
        paintBevel(painter, cell.rect, 1, picture.cellsRaised);
        const QRect inside = cell.rect.adjusted(1, 1, -1, -1);
        painter.fillRect(inside, cell.fill);
        paintCellText(painter, inside, cell);
    }
    painter.restore();
}

} // namespace content
