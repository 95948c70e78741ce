/*
 * Renders every grid picture through content::paintGridImage onto a magenta canvas and checks the
 * result at the pixel level and against the cell list, the grid's classes and its text
 * alternative. render() and onCanvas() share the Margin offset and the device pixel ratio, so any
 * logical cell rectangle can be turned into the device pixels that hold it; fillOf(), isInk(),
 * distance() and contrast() then read colours from those pixels. phenotypeClass() and
 * expectedCells() give the class of each cell and each class's cell count independently of the
 * painter: from the genotype text and the cross tables of sim. Every data function goes through
 * addPictureRows(), which numbers pictures below content::GridImageCount as table pictures and
 * those up to content::PictureCount as squares built by the engine. The last test checks the
 * window icon's 32 by 32 pixmap on its own.
 */
#include "content/gridimages.h"
#include "content/gridtable.h"
#include "content/gridtext.h"
#include "content/icon.h"
#include "simulation/crosstable.h"
#include "simulation/genetics.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>

using content::GridCell;

namespace {

// The canvas border lets the painting tests catch any stroke that spills past the picture's own
// rectangle, because every border pixel must stay magenta.
constexpr int Margin = 1; // logical pixels of canvas around the picture

// Paints picture `index` at `scale` onto a magenta canvas one pixel larger on each side.
QImage render(int index, int scale)
{
    // The margin is added on both sides in logical pixels and the sum is then scaled, so at 2x a
    // 100 by 50 picture gives a 204 by 104 device image.
    QImage image((content::gridImageSize(index) + QSize(2 * Margin, 2 * Margin)) * scale,
                 QImage::Format_RGB32);
    // With this ratio the painter works in logical coordinates, and the tests multiply by scale
    // themselves wherever they index device pixels.
    image.setDevicePixelRatio(scale);
    // Magenta marks untouched pixels; paintingCoversExactlyThePicture compares against exactly
    // qRgb(255, 0, 255).
    image.fill(Qt::magenta);
    QPainter painter(&image);
    // Shifting by Margin puts the picture's logical origin at (1, 1), the same offset that
    // onCanvas() adds.
    painter.translate(Margin, Margin);
    content::paintGridImage(painter, index);
    return image;
}

// Device rectangle of a logical rectangle of the picture on the canvas of render().
QRect onCanvas(const QRect &logical, int scale)
{
    // Margin is added before scaling, so a logical rectangle at (10, 20) sized 30 by 40 lands at
    // 2x on device (22, 42) sized 60 by 80.
    return QRect((logical.topLeft() + QPoint(Margin, Margin)) * scale, logical.size() * scale);
}

// A cell's fill, read just inside the corner of its edge, away from the centred text.
QRgb fillOf(const QImage &image, const GridCell &cell, int scale)
{
    // Moving the top-left corner in by 2 logical pixels skips the cell's edge; at 2x the sampled
    // device pixel is ((left + 3) * 2, (top + 3) * 2).
    return image.pixel(onCanvas(cell.rect.adjusted(2, 2, 0, 0), scale).topLeft());
}

// Manhattan distance over the three channels, from 0 for equal colours to 765 for black against
// white; white against magenta is 255, all of it in green.
int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
        + std::abs(qBlue(a) - qBlue(b));
}

// Contrast ratio of two colours as the web's accessibility guidelines define it, from
// 1 (alike) to 21 (black on white); 3 is their least for large text.
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each sRGB channel is linearised, then weighted with green counting most.
    const auto luminance = [](const QColor &colour) {
        const auto linear = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
            + 0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter luminance sits on top, so the ratio never drops below 1; white on black gives (1
    // + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A pixel belongs to the text if it lies nearer to the ink than to the fill.
bool isInk(QRgb pixel, const GridCell &cell)
{
    // A pixel exactly halfway between the two counts as fill, so anti-aliased edges add ink only
    // once they are nearer the ink colour.
    return distance(pixel, cell.ink.rgb()) < distance(pixel, cell.fill.rgb());
}

// Phenotype class, as counted by the chart's bars, of a genotype in picture `picture`.
// The dihybrid crosses differ only in how they merge the groups A_B_, A_bb, aaB_, aabb.
int phenotypeClass(int picture, const QString &genotype)
{
    // Rows follow picture - 2 for the four dihybrid pictures; columns follow the group index
    // worked out below, and each entry is the bar that group joins.
    static constexpr int ClassOfGroup[4][4] = {
        {0, 1, 2, 3}, // 9:3:3:1
        {0, 1, 1, 2}, // 9:(3+3):1
        {0, 1, 2, 2}, // 9:3:(3+1)
        {0, 0, 1, 2}, // (9+3):3:1
    };
    // In the sex picture a genotype holding Y belongs to class 1, and a genotype without Y to
    // class 0.
    if (picture == 0)
        return genotype.contains(u'Y') ? 1 : 0;
    // Only letters can be capitals, so gene numbers are not counted: A1A1A2a2 has 3 dominant
    // alleles.
    const auto dominant = std::ranges::count_if(genotype, [](QChar c) { return c.isUpper(); });
    // In the polymery picture the class counts down from the most dominant alleles: 4 capitals
    // give class 0 and none give class 4.
    if (picture == 1)
        return 4 - int(dominant);
    // A missing capital A adds 2 and a missing capital B adds 1, so aaBb gives group 2 (aaB_) and
    // aabb gives 3; in the 9:(3+3):1 row groups 1 and 2 then share class 1.
    const int group = (genotype.contains(u'A') ? 0 : 2) + (genotype.contains(u'B') ? 0 : 1);
    return ClassOfGroup[picture - 2][group];
}

// Cells of each class that the picture must show: as many as its cross's square has, or
// two of each sex.
QList<int> expectedCells(int picture)
{
    // The sex square has two cells of each sex, which the cross tables do not hold.
    if (picture == 0)
        return {2, 2};
    const sim::Cross &cross = sim::crossAt(picture - 1);
    QList<int> cells;
    // Hidden bars are skipped, so the list has one entry per class that is shown, and
    // phenotypeClass() and classOf() index into it.
    for (int i = 0; i < sim::ClassCount; ++i)
        if (!cross.barHidden[std::size_t(i)])
            cells.append(sim::cellsOfClass(cross, i));
    return cells;
}

// A gamete's alleles: a letter, then the gene number if there is one.
QStringList alleles(const QString &gamete)
{
    // A digit is joined to the allele before it, so A1a2 splits into A1 and a2, while Ab splits
    // into A and b.
    QStringList result;
    for (QChar c : gamete) {
        if (c.isDigit())
            result.last() += c;
        else
            result.append(QString(c));
    }
    return result;
}

// FromTables stops at content::GridImageCount, the pictures whose cells phenotypeClass() can
// classify from their text.
enum class Pictures { FromTables, All };

// One row per picture, or per picture and scale for the tests that read pixels: the
// pictures drawn from tables, or those and the squares that the cross engine builds.
void addPictureRows(bool atBothScales = true, Pictures which = Pictures::All)
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("scale");
    // Table pictures take the low indices; the squares the engine builds follow them up to
    // content::PictureCount.
    const int count = which == Pictures::All ? content::PictureCount : content::GridImageCount;
    for (int picture = 0; picture < count; ++picture) {
        // Picture 0 is the sex square; every other picture takes its row name from the cross at
        // picture - 1, which is how expectedCells() and the lesson lookup index them too.
        const char *name = picture == 0 ? "sex" : sim::crossCaption(picture - 1).data();
        if (!atBothScales)
            QTest::newRow(name) << picture << 1;
        else
            for (int scale : {1, 2})
                QTest::addRow("%s at %dx", name, scale) << picture << scale;
    }
}

} // namespace

// Each test runs on the rows its _data function adds; rows at both scales run the pixel tests at
// 1x and 2x.
class TestGridImages : public QObject {
    Q_OBJECT

private slots:
    // Layout depends on logical coordinates only, so one scale is enough.
    void cellsFormASquareGrid_data() { addPictureRows(false); }
    void cellsFormASquareGrid();
    void genotypesJoinTheGametesOfTheirRowAndColumn_data() { addPictureRows(false, Pictures::FromTables); }
    void genotypesJoinTheGametesOfTheirRowAndColumn();
    void paintingCoversExactlyThePicture_data() { addPictureRows(); }
    void paintingCoversExactlyThePicture();
    void cellColoursCountTheClassWeights_data() { addPictureRows(); }
    void cellColoursCountTheClassWeights();
    void textsAreLegibleAndStayInTheirCells_data() { addPictureRows(); }
    void textsAreLegibleAndStayInTheirCells();
    void emphasisMarksTheRecessiveSecondGene_data() { addPictureRows(true, Pictures::FromTables); }
    void emphasisMarksTheRecessiveSecondGene();
    void descriptionCountsTheColoursAsPainted_data() { addPictureRows(false); }
    void descriptionCountsTheColoursAsPainted();
    void descriptionExplainsTheGrid_data();
    void descriptionExplainsTheGrid();
    void descriptionNamesTheEmphasisedCells_data() { addPictureRows(false); }
    void descriptionNamesTheEmphasisedCells();
    void drawnSquaresFitTheGridBoxAndNameTheirCross_data() { addPictureRows(true); }
    void drawnSquaresFitTheGridBoxAndNameTheirCross();
    void iconIsAHamburgerWithClearEdges();
};

// Checks that the cells come in row-major order and sit inside the picture, with every cell
// aligned to its neighbours and spaced apart by 3 to 5 pixels.
void TestGridImages::cellsFormASquareGrid()
{
    QFETCH(int, picture);
    const QList<GridCell> cells = content::gridImageCells(picture);
    const int side = content::gridOf(picture).columns;
    // A missing or extra cell would shift the row and column expected of each later index.
    QCOMPARE(cells.size(), side * content::gridOf(picture).rows);

    // A 2 pixel inset keeps each cell clear of the picture's own edge.
    const QRect inside = QRect(QPoint(0, 0), content::gridImageSize(picture)).adjusted(2, 2, -2, -2);
    for (int i = 0; i < cells.size(); ++i) {
        const GridCell &cell = cells[i];
        QVERIFY2(inside.contains(cell.rect), qPrintable(cell.text));
        QCOMPARE(cell.row, i / side);
        QCOMPARE(cell.column, i % side);
        if (cell.column > 0) {
            const QRect left = cells[i - 1].rect;
            QCOMPARE(cell.rect.top(), left.top());
            QCOMPARE(cell.rect.height(), left.height());
            // right() is left + width - 1, so the 1 subtracted here makes the gap count only the
            // pixels strictly between the cells; touching cells give 0.
            const int gap = cell.rect.left() - left.right() - 1;
            QVERIFY2(gap >= 3 && gap <= 5, qPrintable(QString::number(gap)));
        }
        if (cell.row > 0) {
            const QRect above = cells[i - side].rect;
            QCOMPARE(cell.rect.left(), above.left());
            QCOMPARE(cell.rect.width(), above.width());
            const int gap = cell.rect.top() - above.bottom() - 1;
            QVERIFY2(gap >= 3 && gap <= 5, qPrintable(QString::number(gap)));
        }
    }
}

// Header cells hold gametes and inner cells genotypes; every inner genotype must be exactly the
// union of its row's and column's gametes.
void TestGridImages::genotypesJoinTheGametesOfTheirRowAndColumn()
{
    QFETCH(int, picture);
    const QList<GridCell> cells = content::gridImageCells(picture);
    // A side of 3 is one header plus two gametes in the sex square; a side of 5 is one header plus
    // four gametes.
    const int side = picture == 0 ? 3 : 5;
    // The top-left corner is neither a row header nor a column header.
    QVERIFY(cells.first().text.isEmpty());

    QSet<QString> rowGametes;
    // Row headers are the cells of column 0 from row 1 down; each column header must be one of
    // them.
    for (int i = 1; i < side; ++i)
        rowGametes.insert(cells[i * side].text);
    for (int i = 1; i < side; ++i)
        QVERIFY2(rowGametes.contains(cells[i].text), qPrintable(cells[i].text));

    for (const GridCell &cell : cells) {
        if (cell.row == 0 || cell.column == 0)
            continue;
        // Gene by gene, the allele from the row's gamete and the one from the column's,
        // the capital first.
        const QStringList fromRow = alleles(cells[cell.row * side].text);
        // The column headers sit in row 0, so the header of column c is cells[c].
        const QStringList fromColumn = alleles(cells[cell.column].text);
        QCOMPARE(fromRow.size(), fromColumn.size());
        QString genotype;
        for (qsizetype gene = 0; gene < fromRow.size(); ++gene)
            genotype += std::min(fromRow[gene], fromColumn[gene])
                + std::max(fromRow[gene], fromColumn[gene]);
        QCOMPARE(cell.text, genotype);
    }
}

// Every pixel of the picture's rectangle must be painted and every pixel of the border left
// magenta.
void TestGridImages::paintingCoversExactlyThePicture()
{
    QFETCH(int, picture);
    QFETCH(int, scale);
    const QImage image = render(picture, scale);
    const QRect drawn = onCanvas(QRect(QPoint(0, 0), content::gridImageSize(picture)), scale);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // A painted pixel that is itself exact magenta would read as untouched, so the test
            // also depends on no picture using that colour.
            const bool untouched = image.pixel(x, y) == qRgb(255, 0, 255);
            // An untouched pixel inside the rectangle and a painted one outside it both fail here.
            if (untouched == drawn.contains(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
}

// Compares each inner cell's sampled fill to the class its genotype or grid cell belongs to.
void TestGridImages::cellColoursCountTheClassWeights()
{
    QFETCH(int, picture);
    QFETCH(int, scale);
    const QImage image = render(picture, scale);
    const QList<int> weights = expectedCells(picture);

    // The sets gather every fill seen per class, so a class that is painted in two shades ends
    // with a size above 1.
    QList<QSet<QRgb>> coloursOfClass(weights.size());
    QList<int> cellsOfClass(weights.size());
    for (const GridCell &cell : content::gridImageCells(picture)) {
        const QRgb fill = fillOf(image, cell, scale);
        // Header cells must stay white so that no gamete reads as a phenotype.
        if (cell.row == 0 || cell.column == 0) {
            QCOMPARE(fill, qRgb(255, 255, 255));
            continue;
        }
        const int phenotype = picture < content::GridImageCount ? phenotypeClass(picture, cell.text)
                                                                : content::gridOf(picture).classOf(cell.row, cell.column);
        coloursOfClass[phenotype].insert(fill);
        ++cellsOfClass[phenotype];
    }
    // The per-class counts must equal the weights, e.g. 9, 3, 3 and 1 cells for a 9:3:3:1 cross.
    QCOMPARE(cellsOfClass, weights);
    for (qsizetype i = 0; i < weights.size(); ++i) {
        QCOMPARE(coloursOfClass[i].size(), 1);
        for (qsizetype j = 0; j < i; ++j) {
            const int apart = distance(*coloursOfClass[i].begin(), *coloursOfClass[j].begin());
            // 80 is the least channel distance allowed between any two classes' fills.
            QVERIFY2(apart >= 80, qPrintable(QStringLiteral("classes %1 and %2").arg(j).arg(i)));
        }
    }
}

// Checks the contrast of each cell's ink on its fill, that text leaves enough ink inside its cell,
// and that nothing but white lies in the ground round the cells.
void TestGridImages::textsAreLegibleAndStayInTheirCells()
{
    QFETCH(int, picture);
    QFETCH(int, scale);
    const QImage image = render(picture, scale);
    const QList<GridCell> cells = content::gridImageCells(picture);

    // The union of all cell rectangles bounds the region whose gaps are checked below.
    QRect block;
    for (const GridCell &cell : cells) {
        block |= cell.rect;
        // 3 is the guidelines' least contrast for large text.
        QVERIFY2(contrast(cell.ink, cell.fill) >= 3, qPrintable(cell.text));

        // The 1 pixel inset keeps the cell's own edge from counting as ink.
        const QRect inside = onCanvas(cell.rect.adjusted(1, 1, -1, -1), scale);
        int ink = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                ink += isInk(image.pixel(x, y), cell);
        // Even a small gene number makes some 10 pixels of ink at 1x; a capital twice that.
        if (cell.text.isEmpty())
            QCOMPARE(ink, 0);
        else
            QVERIFY2(ink >= 8 * cell.text.size() * scale * scale, qPrintable(cell.text));
    }

    // The white ground between the cells and round them takes no text.
    const QRect ground = onCanvas(block.adjusted(-1, -1, 1, 1), scale);
    // The ground is the block grown by one logical pixel, covering the outer border as well as the
    // gaps between cells.
    for (int y = ground.top(); y <= ground.bottom(); ++y)
        for (int x = ground.left(); x <= ground.right(); ++x) {
            // Integer division maps each device pixel back to its logical one; at 2x the device
            // pixels 4 and 5 both fall on logical 2 - 1 = 1.
            const QPoint logical(x / scale - Margin, y / scale - Margin);
            const bool inCell = std::ranges::any_of(
                cells, [&](const GridCell &cell) { return cell.rect.contains(logical); });
            if (!inCell && image.pixel(x, y) != qRgb(255, 255, 255))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
}

// Only inner cells of the dihybrid pictures whose genotype ends in bb may be emphasised, and only
// emphasised cells may show an underline.
void TestGridImages::emphasisMarksTheRecessiveSecondGene()
{
    QFETCH(int, picture);
    QFETCH(int, scale);
    const QImage image = render(picture, scale);
    for (const GridCell &cell : content::gridImageCells(picture)) {
        // Pictures 0 and 1 take no emphasis, since their genotypes lack a second gene named B.
        const bool recessiveSecondGene = picture >= 2 && cell.row > 0 && cell.column > 0
            && cell.text.endsWith(QStringLiteral("bb"));
        QCOMPARE(cell.emphasised, recessiveSecondGene);

        // Only an underline makes a run of ink as long as most of the text.
        const QRect inside = onCanvas(cell.rect.adjusted(1, 1, -1, -1), scale);
        // The longest horizontal run of ink pixels in the cell is tracked; an ink gap resets the
        // count to 0.
        int longestRun = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            int run = 0;
            for (int x = inside.left(); x <= inside.right(); ++x) {
                run = isInk(image.pixel(x, y), cell) ? run + 1 : 0;
                longestRun = std::max(longestRun, run);
            }
        }
        // 25 logical pixels of unbroken ink count as an underline, which is scaled so that both
        // rows use the same logical length.
        const bool underlined = longestRun >= 25 * scale;
        QVERIFY2(underlined == cell.emphasised,
                 qPrintable(QStringLiteral("%1: run %2").arg(cell.text).arg(longestRun)));
    }
}

// Each colour of the painted cells is named in the text alternative with as many cells as
// the picture has of it, and the name of the class that it marks.
void TestGridImages::descriptionCountsTheColoursAsPainted()
{
    // Counts inner cells by the fill the cell asks for, not by pixels, and checks the
    // description's opening count and one phrase per colour.
    QFETCH(int, picture);
    const QString description = content::gridImageDescription(picture);
    QMap<QRgb, int> cellsOfColour;
    int inner = 0;
    for (const GridCell &cell : content::gridImageCells(picture)) {
        if (cell.row > 0 && cell.column > 0) {
            ++cellsOfColour[cell.fill.rgb()];
            ++inner;
        }
    }
    // The phrase holds the number of inner cells, e.g. 16 in a 5 by 5 square.
    QVERIFY2(description.contains(QStringLiteral("От %1-те клетки ").arg(inner)), qPrintable(description));

    const QList<content::GridClass> &classes = content::gridOf(picture).classes;
    // There must be exactly as many classes as distinct fills, so two classes sharing a colour, or
    // a class with no cell, fails here.
    QCOMPARE(classes.size(), cellsOfColour.size());
    for (auto [fill, cells] : cellsOfColour.asKeyValueRange()) {
        // Every fill must be a known swatch, whose names give the colour's singular and plural
        // wording.
        const auto swatch = std::ranges::find(content::grids::Swatches, fill, &content::grids::Swatch::fill);
        QVERIFY(swatch != std::end(content::grids::Swatches));
        const auto cls = std::ranges::find_if(classes, [&](const content::GridClass &c) { return c.fill.rgb() == fill; });
        QVERIFY(cls != classes.end());
        const auto utf8 = [](std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); };
        // A single cell takes the swatch's singular form with the verb е; more cells take its
        // plural with са, the count coming first.
        const QString counted = cells == 1
            ? QStringLiteral("1 е %1 (%2)").arg(utf8(swatch->one), cls->name)
            : QStringLiteral("%1 са %2 (%3)").arg(cells).arg(utf8(swatch->many), cls->name);
        QVERIFY2(description.contains(counted), qPrintable(counted + QStringLiteral(" in ") + description));
    }
}

// Each row gives the description's opening sentence, which must be followed by a space, and
// phrases that must appear anywhere in it.
void TestGridImages::descriptionExplainsTheGrid_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("gametes"); // the first sentence
    QTest::addColumn<QStringList>("mentions");
    const QString cells = "В останалите клетки са генотиповете на потомците: всяка съчетава гаметата от своя ред "
                          "с гаметата от своята колона.";
    QTest::newRow("sex: the mother's gametes on top, the father's on the left")
        << 0 << "Отгоре са гаметите на майката (XX) – X и X, а отляво са гаметите на бащата (XY) – X и Y."
        << QStringList{cells, "половите хромозоми"};
    QTest::newRow("1:4:6:4:1: the colour follows the dominant alleles")
        << 1 << "Отгоре и отляво са гаметите на двамата родители с генотип A1a1A2a2: A1A2, A1a2, a1A2 и a1a2."
        << QStringList{cells, "A1 и A2 са доминантните им алели, a1 и a2 – рецесивните",
                       "Цветът на клетката зависи от броя на доминантните алели в генотипа"};
    // The captions of the four dihybrid pictures, indexed by picture - 2.
    static constexpr const char *Dihybrid[] = {"9:3:3:1", "9:(3+3):1", "9:3:(3+1)", "(9+3):3:1"};
    for (int picture = 2; picture < content::GridImageCount; ++picture) {
        QTest::addRow("%s: what A_ means", Dihybrid[picture - 2])
            << picture << "Отгоре и отляво са гаметите на двамата родители с генотип AaBb: AB, Ab, aB и ab."
            << QStringList{cells, "A_ означава поне един доминантен алел A (AA или Aa), а aa – нито един",
                           "Същото важи за B_ и bb."};
    }
    QTest::newRow("2:1:1 sex-linked: the mother's gametes on top")
        << 10 << "Отгоре са гаметите на майката (XAXa) – XA и Xa, а отляво са гаметите на бащата (XAY) – XA и Y."
        << QStringList{cells, "От 4-те клетки 2 са оранжеви (здрави дъщери), 1 е синя (здрави синове) и 1 е лилава (болни синове)."};
    QTest::newRow("1:1:1:1 test cross: the parents apart")
        << 9 << "Отгоре са гаметите на първия родител (AaBb) – AB, Ab, aB и ab, а отляво са гаметите на втория родител (aabb) – ab."
        << QStringList{cells, "От 4-те клетки 1 е оранжева (A_B_), 1 е зелена (A_bb), 1 е синя (aaB_) и 1 е лилава (aabb)."};
}

// Checks the opening sentence and the phrases, then checks that every header cell's gamete is
// named in its half of that sentence.
void TestGridImages::descriptionExplainsTheGrid()
{
    QFETCH(int, picture);
    QFETCH(QString, gametes);
    QFETCH(QStringList, mentions);
    const QString description = content::gridImageDescription(picture);
    QVERIFY2(description.startsWith(gametes + QLatin1Char(' ')), qPrintable(description));
    for (const QString &mention : mentions)
        QVERIFY2(description.contains(mention), qPrintable(mention + QStringLiteral(" in ") + description));

    // The sentence names every gamete that heads a column or a row, in the order drawn.
    for (const GridCell &cell : content::gridImageCells(picture)) {
        // Skips the corner, where both are zero, and the inner cells, where neither is.
        if ((cell.row == 0) == (cell.column == 0))
            continue;
        // Column headers, in row 0, are looked up in the first half of the sentence, and row
        // headers in the second.
        const int side = cell.row == 0 ? 0 : 1;
        static const QRegularExpression halves(QStringLiteral(", а отляво"));
        const QStringList parts = gametes.split(halves);
        // When the sentence has no second half, both kinds of header are looked up in the only
        // half there is.
        const QString named = parts.value(side, parts.first());
        // Word boundaries stop X from matching inside XX, so each gamete has to be named as a word
        // of its own.
        QVERIFY2(named.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(cell.text))),
                 qPrintable(cell.text + QStringLiteral(" in ") + named));
    }
}

// The emphasised cells are named, each genotype with how many cells show it, and their
// number; a picture without them says nothing of emphasis.
void TestGridImages::descriptionNamesTheEmphasisedCells()
{
    // Compares the emphasised cells counted per genotype with the genotypes and number words
    // listed in the description's emphasis sentence.
    QFETCH(int, picture);
    const QString description = content::gridImageDescription(picture);
    QMap<QString, int> painted;
    int total = 0;
    for (const GridCell &cell : content::gridImageCells(picture)) {
        if (cell.emphasised) {
            ++painted[cell.text];
            ++total;
        }
    }
    // Group 1 captures the number word for the total; group 2 captures the parenthesised list of
    // genotypes.
    static const QRegularExpression sentence(
        QStringLiteral("Удебелени, наклонени и подчертани са (\\S+) клетки с bb \\(([^)]*)\\) – "
                       "рецесивните хомозиготи по втория ген\\."));
    const QRegularExpressionMatch match = sentence.match(description);
    // With no emphasised cells, the description must not contain the stem of the underline wording
    // at all.
    if (total == 0) {
        QVERIFY2(!description.contains(QStringLiteral("одчертан")), qPrintable(description));
        return;
    }
    QVERIFY2(match.hasMatch(), qPrintable(description));
    static const QMap<QString, int> Words{{"двете", 2}, {"трите", 3}, {"четирите", 4}};
    // value() returns 0 for a word missing from Words, so an unknown number word fails the
    // comparison.
    QCOMPARE(Words.value(match.captured(1)), total);

    QMap<QString, int> named;
    int count = 1;
    // Splits at a comma and space, or at an optional comma with a space and an optional joining
    // word, so that both enumeration forms separate items.
    static const QRegularExpression separators(QStringLiteral(",? (и )?|, "));
    // A number word sets the count of the genotype right after it, and every other genotype counts
    // 1; e.g. AAbb, двете Aabb и aabb gives AAbb 1, Aabb 2 and aabb 1.
    for (const QString &word : match.captured(2).split(separators)) {
        if (Words.contains(word)) {
            count = Words.value(word);
        } else {
            named[word] += count;
            count = 1;
        }
    }
    QCOMPARE(named, painted);
}

// A square that the engine builds fits where the grid box stands, left of the cross
// buttons' frame, and its heading names the cross and its parents in ink above the cells.
void TestGridImages::drawnSquaresFitTheGridBoxAndNameTheirCross()
{
    // Table pictures must carry no heading; engine-built squares must fit within 340 by 150 and
    // show a heading in dark ink above their cells.
    QFETCH(int, picture);
    QFETCH(int, scale);
    const content::Grid &grid = content::gridOf(picture);
    if (picture < content::GridImageCount) {
        QVERIFY(grid.heading.isEmpty());
        return;
    }
    // Lessons are indexed like the crosses, at picture - 1.
    const sim::genetics::Lesson &lesson = sim::genetics::Lessons[picture - 1];
    // The heading starts with the lesson's name followed by a colon and then names both parents.
    QVERIFY2(grid.heading.startsWith(QString::fromUtf8(lesson.name.data()) + QLatin1Char(':')), qPrintable(grid.heading));
    QVERIFY(grid.heading.contains(QString::fromUtf8(lesson.first.data())));
    QVERIFY(grid.heading.contains(QString::fromUtf8(lesson.second.data())));
    const QSize size = content::gridImageSize(picture);
    QVERIFY2(size.width() <= 340 && size.height() <= 150, qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));

    const QImage image = render(picture, scale);
    // The topmost cell edge bounds the heading region from below.
    int top = size.height();
    for (const GridCell &cell : content::gridImageCells(picture))
        top = std::min(top, cell.rect.top());
    int ink = 0;
    // Rows run from the device row of logical y 2 down to, but not including, the row of the
    // topmost cell.
    for (int y = onCanvas(QRect(2, 2, size.width() - 4, top - 2), scale).top();
         y < onCanvas(QRect(0, top, 1, 1), scale).top(); ++y)
        for (int x = 2 * scale; x < (size.width() - 2) * scale; ++x)
            ink += qGray(image.pixel(x, y)) < 100;
    // At least 100 logical pixels of ink, scaled by area, so that an empty heading band fails.
    QVERIFY2(ink >= 100 * scale * scale, qPrintable(QString::number(ink)));
}

// The icon's 32 by 32 pixmap must be transparent at its border and cut corners, fully opaque in
// its middle, and made of 8 to 256 colours.
void TestGridImages::iconIsAHamburgerWithClearEdges()
{
    const QIcon icon = content::windowIcon();
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    // ARGB32 gives an alpha channel to read, whatever format the pixmap comes in.
    const QImage image = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(32, 32));

    QSet<QRgb> colours;
    int opaqueMiddle = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = image.pixel(x, y);
            colours.insert(pixel);
            const bool edge = x == 0 || y == 0 || x == 31 || y == 31;
            // Pixels whose distances to the nearest two edges add up to less than 4 form a corner
            // triangle; (1, 2) gives 3 and must be clear, while (2, 2) gives 4 and need not.
            const bool corner = std::min(x, 31 - x) + std::min(y, 31 - y) < 4;
            if (edge || corner)
                QVERIFY2(qAlpha(pixel) == 0, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            // The middle 16 by 16 square must have every pixel fully opaque.
            if (x >= 8 && x < 24 && y >= 8 && y < 24)
                opaqueMiddle += qAlpha(pixel) == 255;
        }
    // 256 opaque pixels means the whole middle square is covered.
    QCOMPARE(opaqueMiddle, 16 * 16);
    // At most 256 distinct colours, counting transparent pixels as one of them.
    QVERIFY(colours.size() <= 256);
    QVERIFY2(colours.size() >= 8, "a drawing, not a blank");
}

// QTEST_MAIN rather than the GUI-less form, since render() paints with fonts and the icon is made
// into a QPixmap.
QTEST_MAIN(TestGridImages)
#include "tst_gridimages.moc"
