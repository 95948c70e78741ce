#include "lesson/lessonscene.h"

#include "content/gridimages.h"
#include "content/gridtext.h"
#include "layout/layout.h"
#include "simulation/percentages.h"
#include "simulation/sampling.h"
#include "words/chartdescription.h"
#include "words/crosswords.h"
#include "words/lessonwords.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lesson {

namespace {

// Shares of the view, as fractions of its height or its shorter side.
constexpr qreal MarginShare = 0.02;
constexpr qreal HeadingShare[2] = {0.05, 0.075};  // portrait, landscape
constexpr qreal FooterShare[2] = {0.15, 0.19};
constexpr qreal SquareShare = 0.42;               // of the width (landscape) or the middle (portrait)
// The columns of a chart row, as shares of the chart's width.
constexpr qreal NameShare = 0.22;
constexpr qreal NumbersShare = 0.27;
constexpr qreal GapShare = 0.02;
constexpr qreal HeadShare = 0.07; // of the chart's height
constexpr qreal AxisShare = 0.08;
constexpr qreal RowPadShare = 0.04; // of a row's height, above and below

constexpr qreal LitShare = 0.1; // the lit cell's frame, of the cell's width
// A cell's text keeps clear of the frame that lights it or a neighbour, so that the frame
// comes and goes without the text being drawn again.
constexpr qreal CellTextMargin = 0.12;
constexpr qreal CellTextHeight = 0.46;

// The texts that change with every draw grow with the view like every other text, past
// the 64 pixels whose glyphs Qt's raster engine caches: on a 4K projector a cap would
// leave them smaller than the cells' labels. Above it they are drawn as paths, which only
// views that large pay for, and only in the few rectangles a tick repaints.
constexpr int MinPixels = 6;
constexpr qreal SubscriptScale = 0.7;
constexpr qreal SubscriptDrop = 0.15; // of the letters' pixel size

const QColor Background(Qt::white);
const QColor LaneColour(238, 238, 238);
const QColor Rule(96, 96, 96);
const QColor LitColour(255, 214, 0);

QFont baseFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont withPixels(QFont font, int pixels)
{
    font.setPixelSize(std::max(pixels, MinPixels));
    return font;
}

// A genotype in runs of letters and of gene numbers ("A", "1", "a", "1" ...; "AaBb" whole):
// each run is one drawText, not one a character.
QList<QStringView> subscriptRuns(const QString &text)
{
    QList<QStringView> runs;
    qsizetype start = 0;
    for (qsizetype i = 1; i <= text.size(); ++i) {
        if (i == text.size() || text[i].isDigit() != text[i - 1].isDigit()) {
            runs << QStringView(text).mid(start, i - start);
            start = i;
        }
    }
    return runs;
}

qreal subscriptWidth(const QFont &font, const QString &text)
{
    const QFontMetricsF letters(font);
    const QFontMetricsF digits(withPixels(font, qRound(font.pixelSize() * SubscriptScale)));
    qreal width = 0;
    for (QStringView run : subscriptRuns(text))
        width += (run.front().isDigit() ? digits : letters).horizontalAdvance(run.toString());
    return width;
}

QSizeF needed(const QFont &font, const QString &text, QSizeF box, int flags, bool subscripts)
{
    const QFontMetricsF metrics(font);
    if (subscripts)
        return {subscriptWidth(font, text), metrics.ascent() + metrics.descent() + font.pixelSize() * SubscriptDrop};
    return metrics.boundingRect(QRectF(QPointF(), box), flags, text).size();
}

// The largest pixel size, at most `most`, at which every text fits in `box`.
QFont fitted(const QStringList &texts, QSizeF box, int flags, qreal most, bool subscripts = false)
{
    const QFont base = baseFont();
    const auto fits = [&](int pixels) {
        const QFont font = withPixels(base, pixels);
        return std::ranges::all_of(texts, [&](const QString &text) {
            const QSizeF size = needed(font, text, box, flags, subscripts);
            return size.width() <= box.width() && size.height() <= box.height();
        });
    };
    int low = MinPixels;
    int high = std::max(MinPixels, int(most));
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return withPixels(base, low);
}

QFont smaller(const QFont &a, const QFont &b)
{
    return a.pixelSize() <= b.pixelSize() ? a : b;
}

const content::Grid &gridOf(int cross)
{
    return content::gridOf(sim::crossAt(cross).picture);
}

// Relative luminance of an sRGB colour.
double luminance(QColor colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The class's mark, the same in the square and beside its name: a circle, a triangle, a
// square, a diamond, a cross.
void paintMarker(QPainter &painter, int cls, const QRectF &box, QColor fill, QColor outline)
{
    const qreal side = std::min(box.width(), box.height());
    const QRectF r(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    QPainterPath path;
    switch (cls % 5) {
    case 0:
        path.addEllipse(r);
        break;
    case 1:
        path.moveTo(r.center().x(), r.top());
        path.lineTo(r.bottomRight());
        path.lineTo(r.bottomLeft());
        path.closeSubpath();
        break;
    case 2:
        path.addRect(r.adjusted(side * 0.08, side * 0.08, -side * 0.08, -side * 0.08));
        break;
    case 3:
        path.moveTo(r.center().x(), r.top());
        path.lineTo(r.right(), r.center().y());
        path.lineTo(r.center().x(), r.bottom());
        path.lineTo(r.left(), r.center().y());
        path.closeSubpath();
        break;
    default: {
        const qreal t = side * 0.16;
        path.addRect(QRectF(r.center().x() - t, r.top(), 2 * t, side));
        path.addRect(QRectF(r.left(), r.center().y() - t, side, 2 * t));
        path.setFillRule(Qt::WindingFill);
        break;
    }
    }
    // A mark in one colour needs no outline, whose stroke costs more than the fill.
    if (outline == fill) {
        painter.fillPath(path, fill);
        return;
    }
    painter.setPen(QPen(outline, std::max(1.0, side * 0.08)));
    painter.setBrush(fill);
    painter.drawPath(path.simplified());
}

// A rectangle on whole pixels: edges rounded, so that neighbours meet without a gap.
QRect snapped(const QRectF &r)
{
    return QRect(QPoint(qRound(r.left()), qRound(r.top())), QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
}

// A frame `width` pixels wide just inside `outer`, in four fills: no stroking, no
// antialiasing, as cheap as a tick allows.
void fillFrame(QPainter &painter, const QRect &outer, int width, const QColor &colour)
{
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), colour);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), colour);
}

void paintSubscripted(QPainter &painter, const Text &text)
{
    const QFont letters = text.font;
    const QFont digits = withPixels(letters, qRound(letters.pixelSize() * SubscriptScale));
    const QFontMetricsF letterMetrics(letters);
    const QFontMetricsF digitMetrics(digits);
    QPointF pen(text.box.center().x() - subscriptWidth(letters, text.text) / 2,
                text.box.center().y() + letterMetrics.capHeight() / 2);
    const qreal drop = letters.pixelSize() * SubscriptDrop;
    painter.setPen(text.ink);
    for (QStringView view : subscriptRuns(text.text)) {
        const QString run = view.toString();
        const bool digit = run.front().isDigit();
        painter.setFont(digit ? digits : letters);
        painter.drawText(pen + QPointF(0, digit ? drop : 0), run);
        pen.rx() += (digit ? digitMetrics : letterMetrics).horizontalAdvance(run);
    }
}

// What the chart's columns hold.
QStringList columnHeadTexts()
{
    return {QStringLiteral("Клас, по решетката"), QStringLiteral("Наблюдавана честота (чертата – по решетката)"),
            QStringLiteral("Честота, попадения")};
}

// The colour of a class of the cross's grid.
QColor classColour(int cross, int cls)
{
    return gridOf(cross).classes[cls].fill;
}

// A cell of the square: its class, -1 for a header, and its colour.
struct SquareCell {
    int cls = -1;
    QColor fill = Background;
};

SquareCell squareCell(int cross, int row, int column)
{
    if (row == 0 || column == 0)
        return {};
    const int cls = gridOf(cross).classOf(row, column);
    return {cls, classColour(cross, cls)};
}

// A row's class name, then its share of the grid.
QString rowName(const sim::Chart &chart, int bar)
{
    return content::gridClassName(sim::crossAt(chart.cross()).picture, bar) + QLatin1Char('\n')
         + lessonwords::gridFraction(chart, bar);
}

} // namespace

double contrastRatio(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor inkOn(QColor background)
{
    return contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}

QRectF Layout::cell(int row, int column) const
{
    const qreal width = square.width() / squareColumns;
    const qreal height = square.height() / squareRows;
    return {square.left() + column * width, square.top() + row * height, width, height};
}

Layout layOut(QSizeF size, const sim::Chart &chart)
{
    Layout l;
    l.size = size;
    l.cross = chart.cross();
    const qreal w = size.width();
    const qreal h = size.height();
    l.landscape = w >= h;
    const int orientation = l.landscape ? 1 : 0;
    const qreal m = MarginShare * std::min(w, h);

    // Headings: the cross on the left, the draws in the middle, the pace on the right.
    const qreal headingHeight = HeadingShare[orientation] * h;
    const qreal inner = w - 2 * m;
    const qreal widths[3] = {0.30 * inner, 0.26 * inner, 0.44 * inner - 2 * m};
    qreal x = m;
    for (int i = 0; i < 3; ++i) {
        l.heading[i] = QRectF(x, m, widths[i], headingHeight);
        x += widths[i] + m;
    }
    QStringList paces;
    for (sim::Pace pace : sim::Paces)
        paces << lessonwords::paceHeading(pace);
    const int line = Qt::AlignVCenter | Qt::TextSingleLine;
    // The widest count of draws: as many digits as the longest run's, each as wide as 8.
    const QString widestDraws = QStringLiteral("Тегления: ")
                              + QString(QString::number(layout::MaxDraws).size(), QLatin1Char('8'));
    // The variant with its interaction, as large as its own words allow (a view is laid
    // out anew for another variant), on two lines where the heading is narrow.
    const int wrappedLine = Qt::AlignVCenter | Qt::TextWordWrap;
    l.headingFonts[0] = fitted({lessonwords::crossHeading(chart.cross())}, l.heading[0].size(), wrappedLine,
                               headingHeight * 0.8);
    l.headingFonts[1] = fitted({widestDraws}, l.heading[1].size(), line, headingHeight * 0.8);
    l.headingFonts[2] = fitted(paces, l.heading[2].size(), line, headingHeight * 0.8);
    // The count is written after its label, which stays put as the count grows.
    const qreal label = QFontMetricsF(l.headingFonts[1]).horizontalAdvance(lessonwords::drawsHeading(0).chopped(1));
    l.drawsCount = l.heading[1].adjusted(std::floor(label), 0, 0, 0);

    const qreal footerHeight = FooterShare[orientation] * h;
    l.footer = QRectF(m, h - m - footerHeight, inner, footerHeight);

    const qreal top = m + headingHeight + m;
    const qreal middle = l.footer.top() - m - top;
    if (l.cross < 0)
        return l;

    const content::Grid &grid = gridOf(l.cross);
    l.squareRows = grid.rows;
    l.squareColumns = grid.columns;
    // The square's room is square; a table of fewer rows than columns (4 x 1, 2 x 1) keeps
    // its cells square, as large as its columns allow, and is centred in the room.
    const auto squareIn = [&](const QRectF &room) {
        const qreal cell = room.width() / std::max(grid.rows, grid.columns);
        const QSizeF size(cell * grid.columns, cell * grid.rows);
        return QRectF(room.center() - QPointF(size.width() / 2, size.height() / 2), size);
    };
    QRectF chartArea;
    if (l.landscape) {
        const qreal side = std::min(middle, SquareShare * inner);
        l.square = squareIn(QRectF(m, top + (middle - side) / 2, side, side));
        chartArea = QRectF(m + side + 2 * m, top, w - m - (m + side + 2 * m), middle);
    } else {
        const qreal side = std::min(inner, SquareShare * middle);
        l.square = squareIn(QRectF((w - side) / 2, top, side, side));
        chartArea = QRectF(m, top + side + 2 * m, inner, middle - side - 2 * m);
    }

    const QStringList &cellTexts = grid.texts;
    const QSizeF cellSize = l.cell(0, 0).size();
    l.cellFont = fitted(cellTexts, {cellSize.width() * (1 - 2 * CellTextMargin), cellSize.height() * CellTextHeight}, 0,
                        cellSize.height() * 0.4, true);

    QList<int> bars;
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        if (chart.hasClass(bar))
            bars << bar;
    }
    const qreal cw = chartArea.width();
    const qreal axisHeight = AxisShare * chartArea.height();
    const qreal headHeight = HeadShare * chartArea.height();
    const qreal rowsTop = chartArea.top() + headHeight;
    const qreal rowHeight = (chartArea.height() - axisHeight - headHeight) / qreal(bars.size());
    const qreal pad = RowPadShare * rowHeight;
    const qreal gap = GapShare * cw;
    const qreal nameWidth = NameShare * cw;
    const qreal numbersWidth = NumbersShare * cw;
    const qreal laneWidth = cw - nameWidth - numbersWidth - 2 * gap;
    QStringList names;
    for (int i = 0; i < int(bars.size()); ++i) {
        const int bar = bars[i];
        const qreal y = rowsTop + i * rowHeight + pad;
        const qreal height = rowHeight - 2 * pad;
        Row row;
        row.bar = bar;
        const qreal markerSide = std::min(0.32 * height, 0.22 * nameWidth);
        row.marker = QRectF(chartArea.left(), y + (height - markerSide) / 2, markerSide, markerSide);
        row.name = QRectF(row.marker.right() + 0.25 * markerSide, y, nameWidth - 1.25 * markerSide, height);
        row.lane = QRectF(chartArea.left() + nameWidth + gap, y, laneWidth, height);
        row.share = QRectF(row.lane.right() + gap, y, numbersWidth, height * 0.5);
        row.hits = QRectF(row.share.left(), row.share.bottom(), numbersWidth, height * 0.5);
        l.rows << row;
        names << rowName(chart, bar);
    }
    const Row &first = l.rows.first();
    const int wrapped = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    l.nameFont = fitted(names, first.name.size(), wrapped, first.name.height() * 0.4);
    // The widest numbers a run reaches: a first draw's 100 per cent, a bar's last hit. They
    // are as large for every cross as in rows of four classes, however few the cross has:
    // the same size from cross to cross, and, up to full HD, within the glyphs that Qt's
    // raster engine caches, which the taller rows of two or three classes would pass.
    const QString widestHits = QString(QString::number(layout::HitsToStop).size(), QLatin1Char('8'));
    const qreal rowsOfFour = (chartArea.height() - axisHeight - headHeight) / std::max<qreal>(bars.size(), 4);
    const qreal numberHeight = std::min(first.share.height(), (rowsOfFour - 2 * (RowPadShare * rowsOfFour)) * 0.5);
    l.numberFont = fitted({QStringLiteral("100,00%"), QStringLiteral("100.00%"), widestHits},
                          {first.share.width(), numberHeight}, Qt::AlignRight | Qt::AlignVCenter, numberHeight);
    const qreal headTop = chartArea.top();
    l.columnHeads[0] = QRectF(first.marker.left(), headTop, nameWidth, headHeight);
    l.columnHeads[1] = QRectF(first.lane.left(), headTop, first.lane.width(), headHeight);
    l.columnHeads[2] = QRectF(first.share.left(), headTop, first.share.width(), headHeight);
    l.headFont = fitted(columnHeadTexts(), l.columnHeads[1].size(), Qt::AlignBottom | Qt::TextSingleLine,
                        headHeight * 0.8);
    l.headFont = smaller(l.headFont, fitted({columnHeadTexts()[0]}, l.columnHeads[0].size(),
                                            Qt::AlignBottom | Qt::TextSingleLine, headHeight * 0.8));
    l.headFont = smaller(l.headFont, fitted({columnHeadTexts()[2]}, l.columnHeads[2].size(),
                                            Qt::AlignBottom | Qt::TextSingleLine, headHeight * 0.8));

    const QRectF lane = first.lane;
    l.axis = QRectF(lane.left(), chartArea.bottom() - axisHeight, lane.width(), axisHeight);
    const qreal labelWidth = 0.3 * lane.width();
    const qreal labelTop = l.axis.top() + 0.25 * axisHeight;
    l.axisLabels[0] = QRectF(lane.left() - labelWidth / 2, labelTop, labelWidth, 0.75 * axisHeight);
    l.axisLabels[1] = QRectF(lane.center().x() - labelWidth / 2, labelTop, labelWidth, 0.75 * axisHeight);
    l.axisLabels[2] = QRectF(lane.right() - labelWidth / 2, labelTop, labelWidth, 0.75 * axisHeight);
    l.axisFont = fitted({QStringLiteral("100%")}, l.axisLabels[0].size(), Qt::AlignCenter, 0.75 * axisHeight);
    return l;
}

QString footerText(const Shown &shown)
{
    const sim::Chart &chart = *shown.chart;
    if (chart.cross() < 0)
        return QStringLiteral("Изберете вариант в прозореца на програмата и натиснете „Изчисли“.");
    QStringList parts;
    if (const QString summary = chartdescription::runSummary(chart, shown.locale); !summary.isEmpty())
        parts << summary;
    if (shown.pool && shown.pool->cross == chart.cross())
        parts << lessonwords::poolSummary(*shown.pool, shown.locale);
    // Until a run has something to say, a cross that the teaching text does not explain
    // is explained here.
    if (parts.isEmpty())
        parts << crosswords::explanation(chart.cross());
    return parts.join(QLatin1Char('\n'));
}

void fitFooter(Layout &layout, const QString &text)
{
    if (text == layout.footerText && layout.footerFont.pixelSize() > 0)
        return;
    layout.footerText = text;
    const qreal most = std::min(layout.footer.height() * 0.5, layout.heading[0].height() * 0.6);
    layout.footerFont = fitted({text}, layout.footer.size(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, most);
}

QList<Text> texts(const Layout &layout, const Shown &shown)
{
    const sim::Chart &chart = *shown.chart;
    const QColor ink(Qt::black);
    QList<Text> out;
    const int line = Qt::AlignVCenter | Qt::TextSingleLine;
    out << Text{layout.heading[0], lessonwords::crossHeading(chart.cross()), layout.headingFonts[0],
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, ink}
        << Text{layout.heading[1], lessonwords::drawsHeading(chart.draws()), layout.headingFonts[1],
                Qt::AlignLeft | line, ink}
        << Text{layout.heading[2], lessonwords::paceHeading(shown.pace), layout.headingFonts[2], Qt::AlignRight | line,
                ink};

    if (layout.cross >= 0 && layout.cross == chart.cross()) {
        const content::Grid &grid = gridOf(layout.cross);
        for (int row = 0; row < layout.squareRows; ++row) {
            for (int column = 0; column < layout.squareColumns; ++column) {
                const QString &text = grid.text(row, column);
                if (text.isEmpty())
                    continue;
                const QColor fill = squareCell(layout.cross, row, column).fill;
                const QRectF cell = layout.cell(row, column);
                // Inner cells keep their top for the class's mark.
                const qreal top = row > 0 && column > 0 ? 0.4 : 0.25;
                const QRectF box(cell.left() + cell.width() * CellTextMargin, cell.top() + cell.height() * top,
                                 cell.width() * (1 - 2 * CellTextMargin), cell.height() * CellTextHeight);
                out << Text{box, text, layout.cellFont, Qt::AlignCenter, inkOn(fill), true};
            }
        }
        for (const Row &row : layout.rows) {
            out << Text{row.name, rowName(chart, row.bar), layout.nameFont,
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, ink};
            if (chart.draws() > 0) {
                out << Text{row.share, sim::shareCaption(chart.observedFrequency(row.bar) * 100, shown.locale),
                            layout.numberFont, Qt::AlignRight | Qt::AlignVCenter, ink};
            }
            out << Text{row.hits, sim::formatCount(chart.hits(row.bar)), layout.numberFont,
                        Qt::AlignRight | Qt::AlignVCenter, ink};
        }
        const QStringList heads = columnHeadTexts();
        const int aligns[3] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight};
        for (int i = 0; i < 3; ++i) {
            out << Text{layout.columnHeads[i], heads[i], layout.headFont,
                        aligns[i] | Qt::AlignBottom | Qt::TextSingleLine, ink};
        }
        const QString labels[3] = {QStringLiteral("0%"), QStringLiteral("50%"), QStringLiteral("100%")};
        for (int i = 0; i < 3; ++i)
            out << Text{layout.axisLabels[i], labels[i], layout.axisFont, Qt::AlignHCenter | Qt::AlignTop, ink};
    }
    if (!layout.footerText.isEmpty())
        out << Text{layout.footer, layout.footerText, layout.footerFont, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, ink};
    return out;
}

QRectF inkRect(const Text &text)
{
    if (text.subscriptDigits) {
        const QSizeF size = needed(text.font, text.text, text.box.size(), text.flags, true);
        return QRectF(text.box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }
    return QFontMetricsF(text.font).boundingRect(text.box, text.flags, text.text);
}

int squareCellOfDraw(int cross, int cell)
{
    const sim::Weights &weights = sim::crossAt(cross).weights;
    const int cls = sim::classify(weights, cell, 0);
    int order = 0;
    for (int earlier = 0; earlier < cell; ++earlier)
        order += sim::classify(weights, earlier, 0) == cls ? 1 : 0;
    // A square smaller than the sixteen draws has each of its cells lit by as many.
    const QList<int> &cells = gridOf(cross).cellClasses;
    order %= int(cells.count(cls));
    for (int inner = 0; inner < int(cells.size()); ++inner) {
        if (cells[inner] == cls && order-- == 0)
            return inner;
    }
    return -1;
}

QRectF litRect(const Layout &layout, const QRectF &cell)
{
    const qreal reach = cell.width() * LitShare / 2 + 2 * std::max(1.0, std::min(layout.size.width(), layout.size.height()) * 0.002) + 1;
    return cell.adjusted(-reach, -reach, reach, reach);
}

QRegion litFrame(const Layout &layout, const QRectF &cell)
{
    const qreal reach = litRect(layout, cell).right() - cell.right();
    return QRegion(litRect(layout, cell).toAlignedRect()) - QRegion(cell.adjusted(reach, reach, -reach, -reach).toRect());
}

int itemCount(const Layout &layout)
{
    return layout.cross < 0 ? 0 : layout.innerCells() + int(layout.rows.size());
}

QRectF itemRect(const Layout &layout, int item)
{
    if (item < layout.innerCells()) {
        const int columns = layout.squareColumns - 1;
        return layout.cell(1 + item / columns, 1 + item % columns);
    }
    const Row &row = layout.rows[item - layout.innerCells()];
    return QRectF(row.marker.left(), row.lane.top(), row.hits.right() - row.marker.left(),
                  row.lane.height()).adjusted(-2, -2, 2, 2);
}

QRectF barRect(const Row &row, const sim::Chart &chart)
{
    // Whole pixels: a tick then changes a bar by a pixel or two, and repaints no more.
    const qreal thickness = std::round(row.lane.height() * 0.7);
    const QRectF lane(QPointF(std::round(row.lane.left()), std::round(row.lane.center().y() - thickness / 2)),
                      QSizeF(row.lane.width(), thickness));
    return QRectF(lane.left(), lane.top(), std::round(lane.width() * chart.observedFrequency(row.bar)), thickness);
}

void paint(QPainter &painter, const Layout &layout, const Shown &shown, const QRegion &region)
{
    const sim::Chart &chart = *shown.chart;
    const auto dirtyAt = [&region](const QRectF &rect) { return region.intersects(rect.toAlignedRect()); };
    for (const QRect &rect : region)
        painter.fillRect(rect, Background);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = std::min(layout.size.width(), layout.size.height());
    const qreal rule = std::max(1.0, unit * 0.002);
    const int edge = qRound(rule);

    const bool ours = layout.cross >= 0 && layout.cross == chart.cross();
    if (ours && dirtyAt(layout.square)) {
        for (int row = 0; row < layout.squareRows; ++row) {
            for (int column = 0; column < layout.squareColumns; ++column) {
                const QRectF cell = layout.cell(row, column);
                if (!dirtyAt(cell))
                    continue;
                const auto [cls, fill] = squareCell(layout.cross, row, column);
                // Each cell draws the rules on its top and left; the square's right and
                // bottom edges come after.
                const QRect pixels = snapped(cell);
                painter.fillRect(pixels, Rule);
                painter.fillRect(pixels.adjusted(edge, edge, 0, 0), fill);
                const qreal side = cell.height() * 0.22;
                const QRectF marker(cell.left() + side * 0.45, cell.top() + side * 0.45, side, side);
                if (cls >= 0 && dirtyAt(marker)) {
                    const QColor ink = inkOn(fill);
                    paintMarker(painter, cls, marker, ink, ink);
                }
            }
        }
        const QRect square = snapped(layout.square);
        painter.fillRect(QRect(square.right() - edge + 1, square.top(), edge, square.height()), Rule);
        painter.fillRect(QRect(square.left(), square.bottom() - edge + 1, square.width(), edge), Rule);
    }
    for (const Text &text : texts(layout, shown)) {
        if (!dirtyAt(text.box))
            continue;
        if (text.subscriptDigits) {
            paintSubscripted(painter, text);
            continue;
        }
        painter.setPen(text.ink);
        painter.setFont(text.font);
        painter.drawText(text.box, text.flags, text.text);
    }
    if (!ours)
        return;

    // The cell the last draw took, framed across its edge: the frame stays clear of the
    // texts of the cell and of its neighbours.
    if (chart.lastCell() >= 0) {
        const QRectF cell = itemRect(layout, squareCellOfDraw(layout.cross, chart.lastCell()));
        if (dirtyAt(litRect(layout, cell))) {
            const int half = qRound(cell.width() * LitShare / 2);
            const QRect yellow = snapped(cell).adjusted(-half, -half, half, half);
            fillFrame(painter, yellow.adjusted(-edge, -edge, edge, edge), 2 * half + 2 * edge, Qt::black);
            fillFrame(painter, yellow, 2 * half, LitColour);
        }
    }

    for (const Row &row : layout.rows) {
        const QColor fill = classColour(layout.cross, row.bar);
        if (dirtyAt(row.marker))
            paintMarker(painter, row.bar, row.marker, fill, Qt::black);
        if (!dirtyAt(row.lane))
            continue;
        // Rectangles on whole pixels need no antialiasing, which would cost a tick more.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(row.lane, LaneColour);
        const QRectF bar = barRect(row, chart);
        if (bar.width() > 0) {
            painter.fillRect(bar, Qt::black);
            painter.fillRect(bar.adjusted(edge, edge, -edge, -edge), fill);
        }
        // The grid's share: a line across the lane, white-edged so that it shows on a dark bar.
        const int mark = std::max(2, qRound(unit * 0.006));
        const int x = qRound(row.lane.left() + row.lane.width() * chart.expectedShare(row.bar)) - mark / 2;
        const QRect lane = snapped(row.lane);
        painter.fillRect(QRect(x - edge, lane.top(), mark + 2 * edge, lane.height()), Qt::white);
        painter.fillRect(QRect(x, lane.top(), mark, lane.height()), Qt::black);
        painter.setRenderHint(QPainter::Antialiasing);
    }
    if (dirtyAt(layout.axis)) {
        painter.setPen(QPen(Rule, rule));
        painter.drawLine(layout.axis.topLeft(), layout.axis.topRight());
        for (int i = 0; i < 3; ++i) {
            const qreal x = layout.axis.left() + layout.axis.width() * i / 2;
            painter.drawLine(QPointF(x, layout.axis.top()), QPointF(x, layout.axis.top() + layout.axis.height() * 0.2));
        }
    }

    if (shown.focusItem >= 0 && shown.focusItem < itemCount(layout)) {
        const QRectF focus = itemRect(layout, shown.focusItem).adjusted(rule * 3, rule * 3, -rule * 3, -rule * 3);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, rule * 3));
        painter.drawRect(focus);
        painter.setPen(QPen(Qt::black, rule * 3, Qt::DashLine));
        painter.drawRect(focus);
    }
}

} // namespace lesson
