/*
 * Crosses two parent genotypes under a rule of inheritance into a Punnett square. allelesOf turns
 * text into alleles, parentOf groups the alleles into two-allele genes, and gametesOf expands each
 * parent into its distinct gametes. cross() pairs every father gamete (row) with every mother
 * gamete (column), names each cell's genotype and class by the rule, then drops the classes no
 * cell has. Each refusal returns nullopt and leaves a message naming the genotype in reason.
 */
#include "simulation/genetics.h"

#include <algorithm>
#include <array>

namespace sim::genetics {

namespace {

// One allele as written, and the gene it belongs to.
struct Allele {
    QString text;    // "A", "a1", "IA", "i", "XA", "Y"
    // This is the key parentOf groups alleles by; for letters it is the allele's text in upper
    // case.
    QString gene;    // "A", "A1", "I", "X"
    int rank = 0;    // higher shows over lower: 1 dominant, 0 recessive; IA and IB both 1
    bool y = false;  // the Y chromosome, no allele of the gene
};

// parentOf requires exactly this many genes, and cross() reads a second gene only when this is 2.
int geneCount(Rule rule)
{
    switch (rule) {
    case Rule::Monohybrid:
    case Rule::Abo:
    case Rule::XLinked:
        return 1;
    default:
        return 2;
    }
}

// The alleles of `genotype` in their order, or why they are none the rule knows.
std::optional<QList<Allele>> allelesOf(Rule rule, const QString &genotype, QString &reason)
{
    QList<Allele> alleles;
    // Each branch consumes one allele and advances i by its length, so the loop ends exactly at
    // the string's end.
    for (qsizetype i = 0; i < genotype.size();) {
        const QChar c = genotype[i];
        Allele allele;
        if (rule == Rule::Abo) {
            if (genotype.mid(i, 2) == QLatin1String("IA") || genotype.mid(i, 2) == QLatin1String("IB")) {
                allele = {genotype.mid(i, 2), QStringLiteral("I"), 1, false};
                i += 2;
            } else if (c == QLatin1Char('i')) {
                allele = {QStringLiteral("i"), QStringLiteral("I"), 0, false};
                ++i;
            } else {
                reason = QStringLiteral("кръвните групи AB0 имат алелите IA, IB и i, а генотипът „%1“ има друг").arg(genotype);
                return std::nullopt;
            }
        } else if (rule == Rule::XLinked) {
            // Y counts as an allele of gene X with rank 0, so a man's X allele and his Y form one
            // gene.
            if (c == QLatin1Char('Y')) {
                allele = {QStringLiteral("Y"), QStringLiteral("X"), 0, true};
                ++i;
            } else if (c == QLatin1Char('X') && i + 1 < genotype.size() && genotype[i + 1].isLetter()) {
                const QChar letter = genotype[i + 1];
                allele = {genotype.mid(i, 2), QStringLiteral("X"), letter.isUpper() ? 1 : 0, false};
                i += 2;
            } else {
                reason = QStringLiteral("ген в X хромозомата се пише XA, Xa или Y, а генотипът „%1“ не е такъв").arg(genotype);
                return std::nullopt;
            }
        } else {
            // X and Y are refused outside the X-linked rule, and so is a leading digit.
            if (!c.isLetter() || c == QLatin1Char('X') || c == QLatin1Char('Y')) {
                reason = QStringLiteral("в генотипа „%1“ има знак, който не е алел: „%2“").arg(genotype, QString(c));
                return std::nullopt;
            }
            qsizetype end = i + 1;
            // Trailing digits join the allele, so 'a1' is one allele of gene 'A1' and ranks 0 by
            // its lower-case letter.
            while (end < genotype.size() && genotype[end].isDigit())
                ++end;
            const QString text = genotype.mid(i, end - i);
            allele = {text, text.toUpper(), c.isUpper() ? 1 : 0, false};
            i = end;
        }
        alleles << allele;
    }
    return alleles;
}

// A parent's genes, each its two alleles (a man's X gene: his X allele and Y), in the
// order they are written.
struct Parent {
    QList<QList<Allele>> genes;
};

std::optional<Parent> parentOf(Rule rule, const QString &genotype, QString &reason)
{
    const auto alleles = allelesOf(rule, genotype, reason);
    if (!alleles)
        return std::nullopt;
    Parent parent;
    QStringList names;
    for (const Allele &allele : *alleles) {
        // Genes are numbered by first appearance, so 'ABab' groups as A: A, a and B: B, b, just
        // like 'AaBb'.
        const qsizetype gene = names.indexOf(allele.gene);
        if (gene < 0) {
            names << allele.gene;
            parent.genes.append({allele});
        } else if (parent.genes[gene].size() == 2) {
            reason = QStringLiteral("в генотипа „%1“ генът %2 е даден два пъти").arg(genotype, allele.gene);
            return std::nullopt;
        } else {
            parent.genes[gene] << allele;
        }
    }
    // Each gene needs exactly two alleles: 'AaB' is refused for its lone B.
    for (qsizetype g = 0; g < parent.genes.size(); ++g) {
        if (parent.genes[g].size() != 2) {
            reason = QStringLiteral("в генотипа „%1“ генът %2 има един алел, а трябва да има два").arg(genotype, names[g]);
            return std::nullopt;
        }
    }
    // This is checked after the pairs, so 'AaBb' under a one-gene rule fails here on its gene
    // count.
    if (parent.genes.size() != geneCount(rule)) {
        reason = geneCount(rule) == 1
            ? QStringLiteral("кръстосването е по един ген, а генотипът „%1“ има %2").arg(genotype).arg(parent.genes.size())
            : QStringLiteral("кръстосването е по два гена, а генотипът „%1“ има %2").arg(genotype).arg(parent.genes.size());
        return std::nullopt;
    }
    return parent;
}

// Each distinct gamete of a parent: one allele of every gene, the first gene's first
// allele leading, as a textbook lists them (AB, Ab, aB, ab).
QList<QList<Allele>> gametesOf(const Parent &parent)
{
    // Starts from one empty gamete and multiplies by each gene's distinct alleles: AaBb goes to 1,
    // then 2, then 4 gametes.
    QList<QList<Allele>> gametes{{}};
    for (const QList<Allele> &gene : parent.genes) {
        QList<Allele> distinct;
        for (const Allele &allele : gene) {
            // Duplicates compare by text, so a homozygous gene adds one allele. AABb gives only AB
            // and Ab, and the square shrinks.
            if (std::none_of(distinct.begin(), distinct.end(), [&](const Allele &a) { return a.text == allele.text; }))
                distinct << allele;
        }
        QList<QList<Allele>> next;
        for (const QList<Allele> &gamete : gametes) {
            for (const Allele &allele : distinct)
                next.append(gamete + QList<Allele>{allele});
        }
        gametes = next;
    }
    return gametes;
}

QString textOf(const QList<Allele> &alleles)
{
    QString text;
    for (const Allele &allele : alleles)
        text += allele.text;
    return text;
}

// The two alleles of a gene in a zygote as a textbook writes them: the one that shows
// first (AB before i), X before Y.
QString pairText(Allele a, Allele b)
{
    // Y goes second and a higher rank goes first. For gene I, equal ranks sort by text, so IB with
    // IA reads IAIB; other ties keep column-then-row order.
    if (a.y || (!b.y && b.rank > a.rank) || (!b.y && b.rank == a.rank && b.text < a.text && a.gene == QLatin1String("I")))
        std::swap(a, b);
    return a.text + b.text;
}

// The phenotype groups of two genes: 0 A_B_, 1 A_bb, 2 aaB_, 3 aabb.
int groupOf(int dominantFirst, int dominantSecond)
{
    // The arguments count dominant alleles, 0 to 2: groupOf(1, 0) is 1, A_bb.
    return (dominantFirst > 0 ? 0 : 2) + (dominantSecond > 0 ? 0 : 1);
}

} // namespace

// Counts the cells of one class; crosstable scales these counts to weights.
int Square::cellsOf(int phenotype) const
{
    return int(std::count_if(cells.begin(), cells.end(), [phenotype](const Cell &c) { return c.phenotype == phenotype; }));
}

// AaBb x AaBb under Rule::Independent gives '9:3:3:1'.
QString Square::ratio() const
{
    QStringList counts;
    for (int c = 0; c < classes.size(); ++c)
        counts << QString::number(cellsOf(c));
    return counts.join(QLatin1Char(':'));
}

std::optional<Square> cross(Rule rule, Dominance dominance, const QString &first, const QString &second,
                            QString &reason)
{
    if (dominance == Dominance::Incomplete && rule != Rule::Monohybrid) {
        reason = QStringLiteral("непълно доминиране се задава само за един ген");
        return std::nullopt;
    }
    const auto mother = parentOf(rule, first, reason);
    if (!mother)
        return std::nullopt;
    const auto father = parentOf(rule, second, reason);
    if (!father)
        return std::nullopt;
    // Gene order must match in both parents, compared by each gene's first allele. The ABO and
    // X-linked rules have one gene of a fixed name, so they skip this check.
    if (geneCount(rule) == 2 || rule == Rule::Monohybrid) {
        for (qsizetype g = 0; g < mother->genes.size(); ++g) {
            if (mother->genes[g].first().gene != father->genes[g].first().gene) {
                reason = QStringLiteral("родителите „%1“ и „%2“ нямат едни и същи гени в един и същи ред").arg(first, second);
                return std::nullopt;
            }
        }
    }
    if (rule == Rule::XLinked) {
        const auto isMale = [](const Parent &p) { return p.genes[0][0].y || p.genes[0][1].y; };
        const auto isBoth = [](const Parent &p) { return p.genes[0][0].y && p.genes[0][1].y; };
        // The mother may carry no Y and the father exactly one: XAXa with XaY passes, while a
        // father XAXa or YY is refused.
        if (isMale(*mother) || isBoth(*father) || !isMale(*father)) {
            reason = QStringLiteral("при свързано с пола унаследяване първият родител е майката (XX), а вторият – бащата (XY)");
            return std::nullopt;
        }
    }

    // The mother's gametes head the columns and the father's head the rows.
    const QList<QList<Allele>> columnGametes = gametesOf(*mother);
    const QList<QList<Allele>> rowGametes = gametesOf(*father);
    Square square;
    for (const auto &gamete : columnGametes)
        square.columnGametes << textOf(gamete);
    for (const auto &gamete : rowGametes)
        square.rowGametes << textOf(gamete);

    // The classes of the rule, all of them; those that no cell has are dropped below.
    const QString a = mother->genes[0][0].gene;
    // Empty for one-gene rules, whose class names use only the first gene.
    const QString b = geneCount(rule) == 2 ? mother->genes[1][0].gene : QString();
    const QString A_ = a + QLatin1Char('_'), aa = a.toLower() + a.toLower();
    const QString B_ = b + QLatin1Char('_'), bb = b.toLower() + b.toLower();
    QStringList classes;
    // Maps groupOf's four results to class indices; the rules that override this merge groups into
    // one class.
    std::array<int, 4> groups{0, 1, 2, 3};
    switch (rule) {
    case Rule::Monohybrid:
        classes = dominance == Dominance::Complete
            ? QStringList{A_, aa}
            : QStringList{a + a, a + a.toLower(), aa};
        break;
    case Rule::Abo:
        classes = {QStringLiteral("група A"), QStringLiteral("група B"), QStringLiteral("група AB"), QStringLiteral("група 0")};
        break;
    case Rule::XLinked:
        classes = {QStringLiteral("здрави дъщери"), QStringLiteral("болни дъщери"), QStringLiteral("здрави синове"),
                   QStringLiteral("болни синове")};
        break;
    case Rule::Independent:
        classes = {A_ + B_, A_ + bb, aa + B_, aa + bb};
        break;
    case Rule::Cumulative:
        classes = {A_ + B_, A_ + bb + QStringLiteral(" и ") + aa + B_, aa + bb};
        // For AaBb x AaBb this merges 3 + 3 cells, giving 9:6:1.
        groups = {0, 1, 1, 2};
        break;
    case Rule::RecessiveEpistasis:
        classes = {A_ + B_, A_ + bb, aa + B_ + QStringLiteral(" и ") + aa + bb};
        // aaB_ and aabb merge, giving 9:3:4 for AaBb x AaBb.
        groups = {0, 1, 2, 2};
        break;
    case Rule::DominantEpistasis:
        classes = {A_ + B_ + QStringLiteral(" и ") + A_ + bb, aa + B_, aa + bb};
        // Gives 12:3:1 for AaBb x AaBb.
        groups = {0, 0, 1, 2};
        break;
    case Rule::Complementary:
        classes = {A_ + B_, A_ + bb + QStringLiteral(", ") + aa + B_ + QStringLiteral(" и ") + aa + bb};
        // Gives 9:7 for AaBb x AaBb.
        groups = {0, 1, 1, 1};
        break;
    case Rule::DominantSuppression:
        classes = {A_ + B_ + QStringLiteral(", ") + A_ + bb + QStringLiteral(" и ") + aa + bb, aa + B_};
        // Only aaB_ stands apart, giving 13:3 for AaBb x AaBb.
        groups = {0, 0, 1, 0};
        break;
    case Rule::DuplicateDominant:
        classes = {A_ + B_ + QStringLiteral(", ") + A_ + bb + QStringLiteral(" и ") + aa + B_, aa + bb};
        // Only aabb stands apart, giving 15:1.
        groups = {0, 0, 0, 1};
        break;
    case Rule::Additive:
        classes = {QStringLiteral("с 4 доминантни алела"), QStringLiteral("с 3 доминантни алела"),
                   QStringLiteral("с 2 доминантни алела"), QStringLiteral("с 1 доминантен алел"),
                   QStringLiteral("без доминантни алели")};
        break;
    }

    QList<int> phenotypes;
    // Rows run outside and columns inside, so cells holds the square row by row.
    for (const auto &row : rowGametes) {
        for (const auto &column : columnGametes) {
            Cell cell;
            std::array<int, 2> dominant{};
            bool male = false, ia = false, ib = false;
            for (qsizetype g = 0; g < column.size(); ++g) {
                cell.genotype += pairText(column[g], row[g]);
                // The rank sum counts gene g's dominant alleles in the cell, 0 to 2; a Y adds
                // nothing.
                dominant[std::size_t(g)] = column[g].rank + row[g].rank;
                male = male || column[g].y || row[g].y;
                ia = ia || column[g].text == QLatin1String("IA") || row[g].text == QLatin1String("IA");
                ib = ib || column[g].text == QLatin1String("IB") || row[g].text == QLatin1String("IB");
            }
            int phenotype = 0;
            switch (rule) {
            case Rule::Monohybrid:
                // Incomplete dominance gives AA 0, Aa 1 and aa 2, matching the three classes.
                phenotype = dominance == Dominance::Complete ? (dominant[0] > 0 ? 0 : 1) : 2 - dominant[0];
                break;
            case Rule::Abo:
                // Any IA with any IB gives AB; otherwise either one alone decides, and ii is group
                // 0.
                phenotype = ia && ib ? 2 : ia ? 0 : ib ? 1 : 3;
                break;
            case Rule::XLinked:
                // Daughters take 0 and 1, sons 2 and 3. A son's lone X decides his class, since Y
                // adds no rank.
                phenotype = (male ? 2 : 0) + (dominant[0] > 0 ? 0 : 1);
                break;
            case Rule::Additive:
                // Four dominant alleles give class 0, and none gives class 4.
                phenotype = 4 - (dominant[0] + dominant[1]);
                break;
            default:
                phenotype = groups[std::size_t(groupOf(dominant[0], dominant[1]))];
            }
            cell.phenotype = phenotype;
            square.cells << cell;
        }
    }
    // Only the classes that the square has, in their order.
    QList<int> renumbered(classes.size(), -1);
    // Classes no cell has are dropped: aa x aa under complete dominance keeps only aa, which is
    // renumbered from 1 to 0.
    for (int c = 0; c < classes.size(); ++c) {
        if (std::any_of(square.cells.begin(), square.cells.end(), [c](const Cell &cell) { return cell.phenotype == c; })) {
            renumbered[c] = int(square.classes.size());
            square.classes << classes[c];
        }
    }
    // Every cell's class was found above, so no cell gets -1.
    for (Cell &cell : square.cells)
        cell.phenotype = renumbered[cell.phenotype];
    return square;
}

// Expects the lesson's genotypes to cross; the refusal reason is discarded.
Square squareOf(const Lesson &lesson)
{
    QString reason;
    return *cross(lesson.rule, lesson.dominance, QString::fromUtf8(lesson.first.data(), qsizetype(lesson.first.size())),
                  QString::fromUtf8(lesson.second.data(), qsizetype(lesson.second.size())), reason);
}

} // namespace sim::genetics
