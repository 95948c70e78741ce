/*
 * Turns each picture index into a grid of texts and colour classes and paints it as a bevelled
 * image. Indices below GridImageCount come from the fixed grids::Pictures tables, which carry
 * their own sizes and cell geometry. The rest are built from the genetics engine's square and laid
 * out here, with a heading above the cells. gridOf and drawnGeometry compute an index's grid and
 * layout on first use and keep them. gridImageCells places each cell with its colours and text,
 * and paintGridImage draws the frame, any heading, then those cells.
 */
#include "content/gridimages.h"

#include "content/gridtable.h"
#include "content/windowfont.h"
#include "simulation/crosstable.h"
#include "simulation/genetics.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace content {

namespace {

// With raised, the light colour takes the top and left sides and the shadow the bottom and right;
// sunken swaps them.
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
    // Each pass draws one ring i pixels inside outer, so a width of 2 gives two nested rings.
    for (int i = 0; i < width; ++i) {
        const QRect r = outer.adjusted(i, i, -i, -i);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), upperLeft);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), upperLeft);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), lowerRight);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), lowerRight);
    }
}

// Emphasis turns on bold, italic and underline all together.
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

    // Digits keep the letter font's style, emphasis included, but are fixed at 10 pixels.
    const QFont letters = cellFont(cell.emphasised);
    QFont digits = letters;
    digits.setPixelSize(SubscriptPixelSize);
    const QFontMetricsF letterMetrics(letters, painter.device());
    const QFontMetricsF digitMetrics(digits, painter.device());

    const auto advance = [&](QChar c) {
        return (c.isDigit() ? digitMetrics : letterMetrics).horizontalAdvance(c);
    };
    // The width is summed with the same per-character font choice as the drawing loop, so the
    // centring matches what is painted.
    qreal width = 0;
    for (QChar c : cell.text)
        width += advance(c);

    // The baseline lies half a capital height below the centre: for an area from y 0 to 20 and a
    // capHeight of 8 it is at y 14.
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

// The size is passed because a string_view need not be null-terminated.
QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

GridClass classOf(char code, const QString &name)
{
    const grids::Swatch &colours = grids::swatch(code);
    return {name, QColor(colours.fill), QColor(colours.ink), utf8(colours.one), utf8(colours.many)};
}

// Texts are Latin-1 with any leading '*' emphasis mark dropped; each cell character is a class
// digit, so '2' gives class 2.
Grid tableGrid(int index)
{
    const Picture &picture = Pictures[index];
    Grid grid;
    grid.rows = int(picture.rows.size());
    grid.columns = int(picture.columns.size());
    for (std::string_view text : picture.texts) {
        if (text.starts_with('*'))
            text.remove_prefix(1);
        grid.texts << QString::fromLatin1(text.data(), qsizetype(text.size()));
    }
    for (char cell : picture.cells)
        grid.cellClasses << cell - '0';
    for (const grids::Class &c : picture.classes)
        grid.classes << classOf(c.swatch, utf8(c.name));
    return grid;
}

// The square of a cross after the five, as the engine builds it.
Grid engineGrid(int index)
{
    // Picture 0 is the start-up picture, so picture i shows cross i - 1.
    const int cross = index - 1;
    const sim::genetics::Lesson &lesson = sim::genetics::Lessons[cross];
    const sim::genetics::Square square = sim::genetics::squareOf(lesson);
    // EngineSwatches counts from the first cross past sim::CrossTable; each of its characters is
    // the swatch code of one phenotype class.
    const std::string_view swatches = grids::EngineSwatches[std::size_t(cross) - sim::CrossTable.size()];
    Grid grid;
    // An extra row and column hold the gametes: the top row is an empty corner then the column
    // gametes, and each later row starts with its gamete before its genotypes.
    grid.rows = square.rows() + 1;
    grid.columns = square.columns() + 1;
    grid.texts << QString() << square.columnGametes;
    for (int row = 0; row < square.rows(); ++row) {
        grid.texts << square.rowGametes[row];
        for (int column = 0; column < square.columns(); ++column) {
            const sim::genetics::Cell &cell = square.cells[row * square.columns() + column];
            grid.texts << cell.genotype;
            // Classes are recorded for body cells only, in the same row-major order as their
            // genotypes.
            grid.cellClasses << cell.phenotype;
        }
    }
    for (int c = 0; c < int(square.classes.size()); ++c)
        grid.classes << classOf(swatches[std::size_t(c)], square.classes[c]);
    const QString first = utf8(lesson.first);
    const QString second = utf8(lesson.second);
    // An X-linked rule labels the top parent as the mother and the left one as the father;
    // otherwise they are the first and second parent.
    const bool sexes = lesson.rule == sim::genetics::Rule::XLinked;
    grid.topParent = (sexes ? QStringLiteral("майката (%1)") : QStringLiteral("първия родител (%1)")).arg(first);
    grid.leftParent = (sexes ? QStringLiteral("бащата (%1)") : QStringLiteral("втория родител (%1)")).arg(second);
    grid.heading = sexes ? QStringLiteral("%1: майка %2 × баща %3").arg(sim::crossName(cross), first, second)
                         : QStringLiteral("%1: %2 × %3").arg(sim::crossName(cross), first, second);
    return grid;
}

// How a drawn square is laid out: a sunken one-pixel frame, the heading, then the cells
// as the dihybrid pictures draw theirs, each column as wide as its widest text needs.
constexpr int DrawnFrame = 1;
constexpr int DrawnGap = 3;
constexpr int DrawnRowHeight = 21;
constexpr int DrawnHeadingLine = 17;
// The widest picture that fits between the grid box's place and the cross buttons' frame;
// a wider heading goes on two lines.
constexpr int DrawnMostWidth = 340;
constexpr int DrawnPadding = 4;
constexpr int DrawnCellPadding = 14;
constexpr int DrawnMinColumn = 40;

QFont headingFont()
{
    QFont font = windowFont();
    font.setBold(true);
    return font;
}

struct DrawnGeometry {
    QSize size;
    QRect heading;
    QString headingText; // with a line break where one line would not fit
    QPoint cellsOrigin;
    QList<int> columnWidths;
};

// Computed once per index and kept, so the returned reference stays valid. A 3 by 3 square with a
// one-line heading has 3*21 + 2*3 = 69 pixels of cells and is 2 + 4 + 17 + 4 + 69 + 4 = 100 pixels
// tall.
const DrawnGeometry &drawnGeometry(int index)
{
    static std::array<std::optional<DrawnGeometry>, PictureCount> cache;
    std::optional<DrawnGeometry> &kept = cache[std::size_t(index)];
    if (kept)
        return *kept;
    const Grid &grid = gridOf(index);
    const QFontMetricsF letters(cellFont(false));
    DrawnGeometry g;
    int cellsWidth = 0;
    // Widths are measured in the unemphasised letter font: a widest text of 30.2 px gives ceil 31
    // + 14 = 45, and no column is narrower than 40.
    for (int column = 0; column < grid.columns; ++column) {
        qreal widest = 0;
        for (int row = 0; row < grid.rows; ++row)
            widest = std::max(widest, letters.horizontalAdvance(grid.text(row, column)));
        g.columnWidths << std::max(DrawnMinColumn, int(std::ceil(widest)) + DrawnCellPadding);
        cellsWidth += g.columnWidths.last() + (column > 0 ? DrawnGap : 0);
    }
    const int cellsHeight = grid.rows * DrawnRowHeight + (grid.rows - 1) * DrawnGap;
    const QFontMetricsF headingMetrics(headingFont());
    // The heading may use 340 minus frame and padding on both sides, 330 pixels; a wider one
    // breaks after every ': '.
    const int room = DrawnMostWidth - 2 * DrawnFrame - 2 * DrawnPadding;
    g.headingText = grid.heading;
    if (headingMetrics.horizontalAdvance(g.headingText) > room)
        g.headingText.replace(QStringLiteral(": "), QStringLiteral(":\n"));
    const int lines = int(g.headingText.count(QLatin1Char('\n'))) + 1;
    const QRectF headingBox = headingMetrics.boundingRect(QRectF(0, 0, room, 100), Qt::AlignLeft, g.headingText);
    const int headingWidth = int(std::ceil(headingBox.width()));
    // The picture is as wide as the wider of heading and cells, plus padding on both sides.
    const int inner = std::max(cellsWidth, headingWidth) + 2 * DrawnPadding;
    const int headingHeight = lines * DrawnHeadingLine;
    g.size = QSize(inner + 2 * DrawnFrame,
                   2 * DrawnFrame + DrawnPadding + headingHeight + DrawnPadding + cellsHeight + DrawnPadding);
    g.heading = QRect(DrawnFrame + DrawnPadding, DrawnFrame + DrawnPadding, inner - 2 * DrawnPadding, headingHeight);
    // Cells are centred in the inner width, one padding below the heading: with inner 208 and
    // cells 126 wide, x is 1 + 41 = 42.
    g.cellsOrigin = QPoint(DrawnFrame + (inner - cellsWidth) / 2, g.heading.bottom() + 1 + DrawnPadding);
    kept = g;
    return *kept;
}

bool drawn(int index)
{
    return index >= GridImageCount;
}

} // namespace

static_assert(PictureCount == 1 + sim::CrossCount, "a picture for the start-up and one per cross");

// Each grid is built on first request and kept for the process, so the reference stays valid;
// index must be below PictureCount.
const Grid &gridOf(int index)
{
    static std::array<std::optional<Grid>, PictureCount> grids;
    std::optional<Grid> &kept = grids[std::size_t(index)];
    if (!kept)
        kept = drawn(index) ? engineGrid(index) : tableGrid(index);
    return *kept;
}

QSize gridImageSize(int index)
{
    return drawn(index) ? drawnGeometry(index).size : Pictures[index].size;
}

QList<GridCell> gridImageCells(int index)
{
    if (drawn(index)) {
        const Grid &grid = gridOf(index);
        const DrawnGeometry &g = drawnGeometry(index);
        QList<GridCell> cells;
        int y = g.cellsOrigin.y();
        for (int row = 0; row < grid.rows; ++row) {
            int x = g.cellsOrigin.x();
            for (int column = 0; column < grid.columns; ++column) {
                // The first row and column are gamete headers in the header swatch; body cells
                // take their class's fill and ink, and none is emphasised.
                const bool header = row == 0 || column == 0;
                const GridClass *cls = header ? nullptr : &grid.classes[grid.classOf(row, column)];
                const grids::Swatch &white = grids::swatch(grids::HeaderSwatch);
                cells.append({row, column, QRect(x, y, g.columnWidths[column], DrawnRowHeight),
                              cls ? cls->fill : QColor(white.fill), cls ? cls->ink : QColor(white.ink),
                              grid.text(row, column), false});
                x += g.columnWidths[column] + DrawnGap;
            }
            y += DrawnRowHeight + DrawnGap;
        }
        return cells;
    }
    const Picture &picture = Pictures[index];
    // Half of padding()'s figure for each axis goes between the frame and the first column or row.
    const int left = picture.frameWidth + padding(picture.size.width(), picture, picture.columns) / 2;
    const int top = picture.frameWidth + padding(picture.size.height(), picture, picture.rows) / 2;

    QList<GridCell> cells;
    int y = top;
    for (int row = 0; row < int(picture.rows.size()); ++row) {
        int x = left;
        for (int column = 0; column < int(picture.columns.size()); ++column) {
            const auto i = std::size_t(row) * picture.columns.size() + std::size_t(column);
            std::string_view text = picture.texts[i];
            // A leading '*' marks an emphasised cell and is not shown.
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
    const QRect whole(QPoint(0, 0), gridImageSize(index));
    // Drawn pictures always have raised cells; table pictures say for themselves.
    const bool cellsRaised = drawn(index) || Pictures[index].cellsRaised;
    // save and restore keep the font and pen set here from reaching the caller's painter.
    painter.save();
    painter.fillRect(whole, Qt::white);
    // A drawn picture gets a sunken one-pixel frame and its left-aligned heading; a table
    // picture's frame has its own width and relief.
    if (drawn(index)) {
        paintBevel(painter, whole, DrawnFrame, false);
        painter.setFont(headingFont());
        painter.setPen(Qt::black);
        painter.drawText(drawnGeometry(index).heading, Qt::AlignLeft | Qt::AlignVCenter,
                         drawnGeometry(index).headingText);
    } else {
        paintBevel(painter, whole, Pictures[index].frameWidth, Pictures[index].frameRaised);
    }
    for (const GridCell &cell : gridImageCells(index)) {
        paintBevel(painter, cell.rect, 1, cellsRaised);
        // Fill and text go inside the cell's one-pixel bevel, so the text is centred within it.
        const QRect inside = cell.rect.adjusted(1, 1, -1, -1);
        painter.fillRect(inside, cell.fill);
        paintCellText(painter, inside, cell);
    }
    painter.restore();
}

} // namespace content
