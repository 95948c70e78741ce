#include "gridimages.h"

#include "windowfont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <numeric>
#include <span>
#include <string_view>

namespace content {

namespace {

// Cell colours by the one-letter codes of the fill tables below.
struct Swatch {
    char code;
    QRgb fill;
    QRgb ink;
};

static constexpr Swatch Swatches[] = {
    {'W', qRgb(255, 255, 255), qRgb(0, 0, 0)},       // white, also every header cell
    {'O', qRgb(255, 102, 0), qRgb(70, 0, 0)},        // orange
    {'G', qRgb(51, 153, 102), qRgb(0, 0, 0)},        // green
    {'B', qRgb(0, 0, 255), qRgb(255, 255, 255)},     // blue
    {'P', qRgb(160, 56, 108), qRgb(0, 0, 0)},        // purple
    {'M', qRgb(58, 4, 4), qRgb(255, 255, 255)},      // dark maroon
    {'N', qRgb(146, 76, 14), qRgb(0, 0, 0)},         // brown
    {'R', qRgb(157, 104, 86), qRgb(0, 0, 0)},        // rosy brown
    {'T', qRgb(204, 154, 110), qRgb(0, 0, 0)},       // light tan
};

static constexpr QRgb EdgeShadow = qRgb(166, 167, 161);
static constexpr QRgb EdgeLight = qRgb(232, 231, 224);

// A picture is a table that fills it: an outer bevelled frame, white padding, then the
// cells `gap` pixels apart; the padding takes what the cells leave, split evenly.
// Texts and fills run row by row; a text starting with '*' is emphasised (the '*' is
// not drawn), and a digit in a text is drawn as a subscript.
struct Picture {
    QSize size;
    int frameWidth;
    bool frameRaised;
    bool cellsRaised;
    int gap;
    std::span<const int> columns;
    std::span<const int> rows;
    std::span<const std::string_view> texts;
    std::string_view fills;
};

static constexpr int SexColumns[] = {70, 85, 89};
static constexpr int SexRows[] = {20, 20, 20};
static constexpr std::string_view SexTexts[] = {
    "",  "X",  "X",
    "X", "XX", "XX",
    "Y", "XY", "XY",
};

static constexpr int PolymericColumns[] = {46, 73, 69, 69, 65};
static constexpr int PolymericRows[] = {22, 22, 22, 22, 28};
static constexpr std::string_view PolymericTexts[] = {
    "",     "A1A2",     "A1a2",     "a1A2",     "a1a2",
    "A1A2", "A1A1A2A2", "A1A1A2a2", "A1a1A2A2", "A1a1A2a2",
    "A1a2", "A1A1A2a2", "A1A1a2a2", "A1a1A2a2", "A1a1a2a2",
    "a1A2", "A1a1A2A2", "A1a1A2a2", "a1a1A2A2", "a1a1A2a2",
    "a1a2", "A1a1A2a2", "A1a1a2a2", "a1a1A2a2", "a1a1a2a2",
};

// The genotypes homozygous recessive in the second gene are emphasised.
static constexpr int DihybridColumns[] = {63, 62, 62, 59, 54};
static constexpr int DihybridRows[] = {21, 21, 21, 21, 21};
static constexpr std::string_view DihybridTexts[] = {
    "",   "AB",   "Ab",    "aB",   "ab",
    "AB", "AABB", "AABb",  "AaBB", "AaBb",
    "Ab", "AABb", "*AAbb", "AaBb", "*Aabb",
    "aB", "AaBB", "AaBb",  "aaBB", "aaBb",
    "ab", "AaBb", "*Aabb", "aaBb", "*aabb",
};

static constexpr Picture Pictures[GridImageCount] = {
    {{268, 85}, 4, true, false, 4, SexColumns, SexRows, SexTexts,
     "WWW"
     "WOO"
     "WBB"},
    // Coloured by the number of dominant alleles, darkest for four.
    {{340, 135}, 1, true, false, 3, PolymericColumns, PolymericRows, PolymericTexts,
     "WWWWW"
     "WMNNR"
     "WNRRT"
     "WNRRT"
     "WRTTW"},
    // Rows and columns in the order AB, Ab, aB, ab: A_B_ orange, A_bb green, aaB_ blue,
    // aabb purple; the other crosses merge some of these groups.
    {{318, 123}, 1, false, true, 3, DihybridColumns, DihybridRows, DihybridTexts,
     "WWWWW"
     "WOOOO"
     "WOGOG"
     "WOOBB"
     "WOGBP"},
    {{318, 121}, 1, false, true, 3, DihybridColumns, DihybridRows, DihybridTexts,
     "WWWWW"
     "WOOOO"
     "WOGOG"
     "WOOGG"
     "WOGGP"},
    {{316, 121}, 1, false, true, 3, DihybridColumns, DihybridRows, DihybridTexts,
     "WWWWW"
     "WOOOO"
     "WOGOG"
     "WOOPP"
     "WOGPP"},
    {{319, 122}, 1, false, true, 3, DihybridColumns, DihybridRows, DihybridTexts,
     "WWWWW"
     "WOOOO"
     "WOOOO"
     "WOOGG"
     "WOOGP"},
};

// Room left for the padding along one side of the picture, both ends together.
constexpr int padding(int length, const Picture &picture, std::span<const int> cells)
{
    const int gaps = picture.gap * (int(cells.size()) - 1);
    return length - 2 * picture.frameWidth - std::accumulate(cells.begin(), cells.end(), 0) - gaps;
}

constexpr bool isConsistent(const Picture &picture)
{
    const auto cellCount = picture.columns.size() * picture.rows.size();
    const auto known = [](char code) {
        return std::ranges::any_of(Swatches, [code](const Swatch &s) { return s.code == code; });
    };
    return picture.texts.size() == cellCount && picture.fills.size() == cellCount
        && std::ranges::all_of(picture.fills, known)
        && padding(picture.size.width(), picture, picture.columns) >= 2
        && padding(picture.size.height(), picture, picture.rows) >= 2;
}
static_assert(std::ranges::all_of(Pictures, isConsistent),
              "every picture needs a text and a known fill per cell, and its cells must fit");

const Swatch &swatch(char code)
{
    return *std::ranges::find(Swatches, code, &Swatch::code);
}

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
            const Swatch &colours = swatch(picture.fills[i]);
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
