#include "content/gridtext.h"

#include "content/gridimages.h"
#include "content/gridtable.h"
#include "simulation/crosstable.h"

#include <QStringList>

#include <algorithm>

namespace content {

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// "A, B и C".
QString enumeration(QStringList items)
{
    const QString last = items.takeLast();
    return items.isEmpty() ? last : items.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
}

// "двете", "четирите": how many cells, with the article; a figure beyond the words.
QString definiteCount(qsizetype count)
{
    static const QString Words[] = {QStringLiteral("двете"), QStringLiteral("трите"), QStringLiteral("четирите")};
    return count >= 2 && count < 2 + qsizetype(std::size(Words)) ? Words[count - 2]
                                                                  : QString::number(count) + QStringLiteral("-те");
}

// A gamete's alleles, gene by gene: a letter and its gene number, if any ("A1", "a2").
QStringList alleles(const QString &gamete)
{
    QStringList result;
    for (QChar c : gamete) {
        if (c.isDigit() && !result.isEmpty())
            result.last() += c;
        else
            result.append(QString(c));
    }
    return result;
}

// The genotype of a parent that forms these gametes: gene by gene its two alleles, the
// capital first, one written twice where the gametes show only one.
QString parentGenotype(const QStringList &gametes)
{
    QList<QStringList> genes;
    for (const QString &gamete : gametes) {
        const QStringList a = alleles(gamete);
        genes.resize(std::max(genes.size(), a.size()));
        for (qsizetype gene = 0; gene < a.size(); ++gene) {
            if (!genes[gene].contains(a[gene]))
                genes[gene].append(a[gene]);
        }
    }
    QString genotype;
    for (QStringList &gene : genes) {
        std::ranges::sort(gene);
        genotype += gene.first() + gene.last();
    }
    return genotype;
}

// "Отгоре са гаметите на майката (XX) – X и X, а отляво ..." or, where both parents are
// alike, one sentence for both.
QString gameteSentence(int index, const QList<GridCell> &cells)
{
    QStringList top;
    QStringList left;
    for (const GridCell &cell : cells) {
        if (cell.row == 0 && cell.column > 0)
            top << cell.text;
        else if (cell.column == 0 && cell.row > 0)
            left << cell.text;
    }
    const Grid &grid = gridOf(index);
    if (!grid.topParent.isEmpty()) {
        return QStringLiteral("Отгоре са гаметите на %1 – %2, а отляво са гаметите на %3 – %4.")
            .arg(grid.topParent, enumeration(top), grid.leftParent, enumeration(left));
    }
    const grids::Picture &picture = grids::Pictures[index];
    if (picture.topParent.empty()) {
        return QStringLiteral("Отгоре и отляво са гаметите на двамата родители с генотип %1: %2.")
            .arg(parentGenotype(top), enumeration(top));
    }
    return QStringLiteral("Отгоре са гаметите на %1 (%2) – %3, а отляво са гаметите на %4 (%5) – %6.")
        .arg(text(picture.topParent), parentGenotype(top), enumeration(top), text(picture.leftParent),
             parentGenotype(left), enumeration(left));
}

// "От 16-те клетки 9 са оранжеви (A_B_), ... и 1 е лилава (aabb)."
QString classSentence(const Grid &grid)
{
    QStringList classes;
    for (int i = 0; i < int(grid.classes.size()); ++i) {
        const GridClass &c = grid.classes[i];
        const int cells = grid.cellsOf(i);
        const QString counted = cells == 1 ? QStringLiteral("%1 е %2").arg(cells).arg(c.colourOne)
                                           : QStringLiteral("%1 са %2").arg(cells).arg(c.colourMany);
        classes << QStringLiteral("%1 (%2)").arg(counted, c.name);
    }
    return QStringLiteral("От %1-те клетки %2.").arg(grid.innerCells()).arg(enumeration(classes));
}

// "Удебелени, наклонени и подчертани са четирите клетки с bb (AAbb, двете Aabb и aabb)
// – ...": each genotype once, in the order of the rows, with how many cells show it.
QString emphasisSentence(const grids::Picture &picture, const QList<GridCell> &cells)
{
    QStringList genotypes;
    QList<qsizetype> counts;
    qsizetype total = 0;
    for (const GridCell &cell : cells) {
        if (!cell.emphasised)
            continue;
        ++total;
        const qsizetype seen = genotypes.indexOf(cell.text);
        if (seen < 0) {
            genotypes << cell.text;
            counts << 1;
        } else {
            ++counts[seen];
        }
    }
    if (total == 0)
        return {};
    QStringList named;
    for (qsizetype i = 0; i < genotypes.size(); ++i)
        named << (counts[i] == 1 ? genotypes[i] : definiteCount(counts[i]) + QLatin1Char(' ') + genotypes[i]);
    return QStringLiteral(" Удебелени, наклонени и подчертани са %1 клетки %2 (%3) – %4.")
        .arg(definiteCount(total), text(picture.emphasisGroup), enumeration(named), text(picture.emphasisNote));
}

} // namespace

QString gridImageName(int index)
{
    return QStringLiteral("Решетка на Пънет: ") + (index == 0 ? text(grids::Pictures[0].subject) : sim::crossName(index - 1));
}

QString gridImageDescription(int index)
{
    const Grid &grid = gridOf(index);
    const QList<GridCell> cells = gridImageCells(index);
    const QString cellsSentence = QStringLiteral(
        " В останалите клетки са генотиповете на потомците: всяка съчетава гаметата от своя ред "
        "с гаметата от своята колона. ");
    if (index >= GridImageCount)
        return gameteSentence(index, cells) + cellsSentence + classSentence(grid);
    const grids::Picture &picture = grids::Pictures[index];
    return gameteSentence(index, cells) + cellsSentence + text(picture.notation) + QLatin1Char(' ')
         + classSentence(grid) + emphasisSentence(picture, cells);
}

QString gridClassName(int picture, int index)
{
    const QList<GridClass> &classes = gridOf(picture).classes;
    return index < int(classes.size()) ? classes[index].name : QString();
}

} // namespace content
