#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <string_view>

// Crosses built from the parents' genotypes: each parent's gametes, the Punnett square,
// each cell's genotype and phenotype class, and the classes' shares. Plain values on Qt
// Core.
//
// A genotype is written as a textbook writes it: the alleles of each gene side by side,
// the dominant one first where it has one: "Aa", "AaBb", "A1a1A2a2" (two genes of the
// same effect), "IAi" (the ABO blood groups: IA, IB and i), "XAXa" and "XAY" (a gene on
// the X chromosome; a man has one X and a Y).
namespace sim::genetics {

// How the two alleles of one gene show together.
enum class Dominance {
    Complete,   // Aa looks like AA
    Incomplete, // Aa lies between AA and aa
};

// How the genes make the classes.
enum class Rule {
    // One gene.
    Monohybrid, // by Dominance: A_ and aa, or AA, Aa and aa
    Abo,        // IA and IB co-dominant, both over i: A, B, AB, 0
    XLinked,    // a recessive gene on X: daughters and sons apart, carriers among the daughters
    // Two genes, by the groups A_B_, A_bb, aaB_ and aabb (or by the dominant alleles).
    Independent,         // 9:3:3:1
    Cumulative,          // 9:6:1, A_bb and aaB_ alike
    RecessiveEpistasis,  // 9:3:4, aa hides B
    DominantEpistasis,   // 12:3:1, A hides B
    Complementary,       // 9:7, both dominant alleles needed
    DominantSuppression, // 13:3, A suppresses B
    DuplicateDominant,   // 15:1, either dominant allele enough
    Additive,            // 1:4:6:4:1, by the number of dominant alleles
};

// One cell of a Punnett square.
struct Cell {
    QString genotype; // "AaBb", "XAXa", "IAIB"
    int phenotype = 0; // index into Square::classes
};

// The offspring of two parents. The first parent's gametes head the columns, the
// second's the rows; cells run row by row.
struct Square {
    QStringList columnGametes;
    QStringList rowGametes;
    QList<Cell> cells;
    QStringList classes; // in the order of the chart's bars
    int columns() const { return int(columnGametes.size()); }
    int rows() const { return int(rowGametes.size()); }
    // Cells of class `phenotype`: its share of the square is this over cells.size().
    int cellsOf(int phenotype) const;
    // The cells of each class as a ratio is written: "9:3:3:1".
    QString ratio() const;
};

// The square of `first` × `second` under `rule`, or why there is none (`reason`, in
// Bulgarian): a genotype that is not two alleles of each gene the rule knows, a gene
// named twice, an allele the rule does not know, a man's genotype where a woman's is
// wanted.
std::optional<Square> cross(Rule rule, Dominance dominance, const QString &first, const QString &second,
                            QString &reason);

// The crosses that a class meets, by name: the five variants of the window first, in
// the order of its option buttons (CrossTable), then the monohybrid, test, sex-linked,
// blood-group and interaction crosses of the other lessons.
struct Lesson {
    std::string_view name;   // as a pupil names it: its ratio, with a word where needed
    Rule rule;
    Dominance dominance;
    std::string_view first;  // the mother where the sexes differ
    std::string_view second; // the father
};

inline constexpr Lesson Lessons[] = {
    {"1:4:6:4:1", Rule::Additive, Dominance::Complete, "A1a1A2a2", "A1a1A2a2"},
    {"9:3:3:1", Rule::Independent, Dominance::Complete, "AaBb", "AaBb"},
    {"9:(3+3):1", Rule::Cumulative, Dominance::Complete, "AaBb", "AaBb"},
    {"9:3:(3+1)", Rule::RecessiveEpistasis, Dominance::Complete, "AaBb", "AaBb"},
    {"(9+3):3:1", Rule::DominantEpistasis, Dominance::Complete, "AaBb", "AaBb"},
    {"3:1", Rule::Monohybrid, Dominance::Complete, "Aa", "Aa"},
    {"1:2:1", Rule::Monohybrid, Dominance::Incomplete, "Aa", "Aa"},
    {"1:1", Rule::Monohybrid, Dominance::Complete, "Aa", "aa"},
    {"1:1:1:1 анализиращо", Rule::Independent, Dominance::Complete, "AaBb", "aabb"},
    {"2:1:1 свързано с пола", Rule::XLinked, Dominance::Complete, "XAXa", "XAY"},
    {"1:1:1:1 кръвни групи", Rule::Abo, Dominance::Complete, "IAi", "IBi"},
    {"9:7", Rule::Complementary, Dominance::Complete, "AaBb", "AaBb"},
    {"13:3", Rule::DominantSuppression, Dominance::Complete, "AaBb", "AaBb"},
    {"15:1", Rule::DuplicateDominant, Dominance::Complete, "AaBb", "AaBb"},
};

// The square of a lesson's cross; its parents are always ones the rule takes.
Square squareOf(const Lesson &lesson);

} // namespace sim::genetics
