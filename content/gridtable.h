#pragma once

// The six grid pictures as data: how each is drawn, which of its cells make up which
// phenotype class, the colours and names of the classes, and the words of its text
// alternative. gridimages.cpp paints the pictures from this table and gridtext.cpp
// words them; nothing else holds these facts.

#include "content/gridimages.h"
#include "simulation/crosstable.h"

#include <QRgb>
#include <QSize>

#include <algorithm>
#include <span>
#include <string_view>

namespace content::grids {

// A cell colour, by the one-letter code the classes use, with its Bulgarian name for
// one cell ("1 е лилава") and for several ("3 са зелени").
struct Swatch {
    char code;
    QRgb fill;
    QRgb ink;
    std::string_view one;  // UTF-8
    std::string_view many; // UTF-8
};

inline constexpr Swatch Swatches[] = {
    {'W', qRgb(255, 255, 255), qRgb(0, 0, 0), "бяла", "бели"}, // also every header cell
    {'O', qRgb(255, 102, 0), qRgb(70, 0, 0), "оранжева", "оранжеви"},
    {'G', qRgb(51, 153, 102), qRgb(0, 0, 0), "зелена", "зелени"},
    {'B', qRgb(0, 0, 255), qRgb(255, 255, 255), "синя", "сини"},
    {'P', qRgb(160, 56, 108), qRgb(0, 0, 0), "лилава", "лилави"},
    {'M', qRgb(58, 4, 4), qRgb(255, 255, 255), "тъмнокафява", "тъмнокафяви"},
    {'N', qRgb(146, 76, 14), qRgb(0, 0, 0), "кафява", "кафяви"},
    {'R', qRgb(157, 104, 86), qRgb(0, 0, 0), "розовокафява", "розовокафяви"},
    {'T', qRgb(204, 154, 110), qRgb(0, 0, 0), "светлобежова", "светлобежови"},
    {'Y', qRgb(255, 214, 10), qRgb(0, 0, 0), "жълта", "жълти"},
    {'D', qRgb(200, 16, 46), qRgb(255, 255, 255), "червена", "червени"},
    {'K', qRgb(255, 170, 200), qRgb(0, 0, 0), "розова", "розови"},
};
inline constexpr char HeaderSwatch = 'W';

constexpr bool isSwatch(char code)
{
    return std::ranges::any_of(Swatches, [code](const Swatch &s) { return s.code == code; });
}

// The swatch of a known code (isSwatch).
constexpr const Swatch &swatch(char code)
{
    return *std::ranges::find(Swatches, code, &Swatch::code);
}

// A class of a picture: the colour of its cells and its name, which is also the name
// of the chart class (bar) of the same index.
struct Class {
    char swatch;
    std::string_view name; // UTF-8
};

// A picture is a table that fills it: an outer bevelled frame, white padding, then the
// cells `gap` pixels apart; the padding takes what the cells leave, split evenly.
// Texts run row by row, header cells included; a text starting with '*' is emphasised
// (the '*' is not drawn), and a digit in a text is drawn as a subscript. `cells` gives
// the class of each inner cell, row by row, as the digit of its index in `classes`.
//
// The text alternative (gridtext.cpp) reads the gametes from the header cells, names the
// parents whose gametes they are, counts the cells of each class by colour and lists the
// emphasised cells; the words it cannot find in the cells are here, in UTF-8.
struct Picture {
    QSize size;
    int frameWidth;
    bool frameRaised;
    bool cellsRaised;
    int gap;
    std::span<const int> columns;
    std::span<const int> rows;
    std::span<const std::string_view> texts;
    std::string_view cells;
    std::span<const Class> classes;
    std::string_view subject;     // what the grid shows, where it belongs to no cross
    // Whose gametes head the columns and whose the rows ("майката", "бащата"); both empty
    // where the two parents are alike and so are the two headers.
    std::string_view topParent;
    std::string_view leftParent;
    std::string_view notation;    // what the letters and the colours stand for
    // What the emphasised cells have in common: "с bb", then who they are.
    std::string_view emphasisGroup;
    std::string_view emphasisNote;
};

inline constexpr int SexColumns[] = {70, 85, 89};
inline constexpr int SexRows[] = {20, 20, 20};
inline constexpr std::string_view SexTexts[] = {
    "",  "X",  "X",
    "X", "XX", "XX",
    "Y", "XY", "XY",
};
inline constexpr Class SexClasses[] = {{'O', "XX – момичета"}, {'B', "XY – момчета"}};

inline constexpr int PolymericColumns[] = {46, 73, 69, 69, 65};
inline constexpr int PolymericRows[] = {22, 22, 22, 22, 28};
inline constexpr std::string_view PolymericTexts[] = {
    "",     "A1A2",     "A1a2",     "a1A2",     "a1a2",
    "A1A2", "A1A1A2A2", "A1A1A2a2", "A1a1A2A2", "A1a1A2a2",
    "A1a2", "A1A1A2a2", "A1A1a2a2", "A1a1A2a2", "A1a1a2a2",
    "a1A2", "A1a1A2A2", "A1a1A2a2", "a1a1A2A2", "a1a1A2a2",
    "a1a2", "A1a1A2a2", "A1a1a2a2", "a1a1A2a2", "a1a1a2a2",
};
// By the number of dominant alleles, darkest for four.
inline constexpr Class PolymericClasses[] = {
    {'M', "с 4 доминантни алела"}, {'N', "с 3 доминантни алела"}, {'R', "с 2 доминантни алела"},
    {'T', "с 1 доминантен алел"},  {'W', "без доминантни алели"},
};

// Rows and columns in the order AB, Ab, aB, ab. The genotypes homozygous recessive in
// the second gene are emphasised.
inline constexpr int DihybridColumns[] = {63, 62, 62, 59, 54};
inline constexpr int DihybridRows[] = {21, 21, 21, 21, 21};
inline constexpr std::string_view DihybridTexts[] = {
    "",   "AB",   "Ab",    "aB",   "ab",
    "AB", "AABB", "AABb",  "AaBB", "AaBb",
    "Ab", "AABb", "*AAbb", "AaBb", "*Aabb",
    "aB", "AaBB", "AaBb",  "aaBB", "aaBb",
    "ab", "AaBb", "*Aabb", "aaBb", "*aabb",
};
// A_B_ orange, A_bb green, aaB_ blue, aabb purple; the merged crosses join some of these.
inline constexpr Class Classes9331[] = {{'O', "A_B_"}, {'G', "A_bb"}, {'B', "aaB_"}, {'P', "aabb"}};
inline constexpr Class Classes9_33_1[] = {{'O', "A_B_"}, {'G', "A_bb и aaB_"}, {'P', "aabb"}};
inline constexpr Class Classes93_31[] = {{'O', "A_B_"}, {'G', "A_bb"}, {'P', "aaB_ и aabb"}};
inline constexpr Class Classes_93_31[] = {{'O', "A_B_ и A_bb"}, {'G', "aaB_"}, {'P', "aabb"}};

inline constexpr std::string_view DihybridNotation =
    "Чертата в A_ заменя втория алел: A_ означава поне един доминантен алел A (AA или Aa), а aa – нито един. "
    "Същото важи за B_ и bb.";
inline constexpr std::string_view DihybridEmphasis = "с bb";
inline constexpr std::string_view DihybridEmphasisNote = "рецесивните хомозиготи по втория ген";

inline constexpr Picture Pictures[GridImageCount] = {
    {{268, 85}, 4, true, false, 4, SexColumns, SexRows, SexTexts,
     "00"
     "11",
     SexClasses, "определяне на пола", "майката", "бащата",
     "X и Y са половите хромозоми; всяка гамета носи една от тях.", "", ""},
    {{340, 135}, 1, true, false, 3, PolymericColumns, PolymericRows, PolymericTexts,
     "0112"
     "1223"
     "1223"
     "2334",
     PolymericClasses, "", "", "",
     "Двата гена са полимерни, с еднакво, сумиращо се действие: A1 и A2 са доминантните им алели, a1 и a2 – "
     "рецесивните. Цветът на клетката зависи от броя на доминантните алели в генотипа: колкото повече са те, "
     "толкова по-тъмна е клетката.",
     "", ""},
    {{318, 123}, 1, false, true, 3, DihybridColumns, DihybridRows, DihybridTexts,
     "0000"
     "0101"
     "0022"
     "0123",
     Classes9331, "", "", "", DihybridNotation, DihybridEmphasis, DihybridEmphasisNote},
    {{318, 121}, 1, false, true, 3, DihybridColumns, DihybridRows, DihybridTexts,
     "0000"
     "0101"
     "0011"
     "0112",
     Classes9_33_1, "", "", "", DihybridNotation, DihybridEmphasis, DihybridEmphasisNote},
    {{316, 121}, 1, false, true, 3, DihybridColumns, DihybridRows, DihybridTexts,
     "0000"
     "0101"
     "0022"
     "0122",
     Classes93_31, "", "", "", DihybridNotation, DihybridEmphasis, DihybridEmphasisNote},
    {{319, 122}, 1, false, true, 3, DihybridColumns, DihybridRows, DihybridTexts,
     "0000"
     "0000"
     "0011"
     "0012",
     Classes_93_31, "", "", "", DihybridNotation, DihybridEmphasis, DihybridEmphasisNote},
};

// The class of the inner cell at (row, column) of `picture`, both counted from 1, past
// the header row and column.
constexpr int classOfCell(const Picture &picture, int row, int column)
{
    return picture.cells[std::size_t(row - 1) * (picture.columns.size() - 1) + std::size_t(column - 1)] - '0';
}

// Inner cells of class `index` in `picture`.
constexpr int cellsOfClass(const Picture &picture, int index)
{
    return int(std::ranges::count(picture.cells, char('0' + index)));
}

// Room left for the padding along one side of the picture, both ends together.
constexpr int padding(int length, const Picture &picture, std::span<const int> cells)
{
    const int gaps = picture.gap * (int(cells.size()) - 1);
    int sum = 0;
    for (int cell : cells)
        sum += cell;
    return length - 2 * picture.frameWidth - sum - gaps;
}

// Whether the header row and the header column name the same gametes in the same order.
constexpr bool headersAlike(const Picture &picture)
{
    const auto columns = picture.columns.size();
    if (picture.rows.size() != columns)
        return false;
    for (std::size_t i = 1; i < columns; ++i) {
        if (picture.texts[i] != picture.texts[i * columns])
            return false;
    }
    return true;
}

constexpr bool isConsistent(const Picture &picture)
{
    const auto columns = picture.columns.size();
    const auto rows = picture.rows.size();
    const bool emphasis = std::ranges::any_of(picture.texts, [](std::string_view t) { return t.starts_with('*'); });
    const auto ofAClass = [&](char c) { return c >= '0' && c < char('0' + picture.classes.size()); };
    return picture.texts.size() == columns * rows && picture.cells.size() == (columns - 1) * (rows - 1)
        && std::ranges::all_of(picture.cells, ofAClass)
        && std::ranges::all_of(picture.classes, [](const Class &c) { return isSwatch(c.swatch); })
        && padding(picture.size.width(), picture, picture.columns) >= 2
        && padding(picture.size.height(), picture, picture.rows) >= 2
        && (picture.topParent.empty() == picture.leftParent.empty())
        && (!picture.topParent.empty() || headersAlike(picture))
        && emphasis == !picture.emphasisGroup.empty() && emphasis == !picture.emphasisNote.empty();
}
static_assert(std::ranges::all_of(Pictures, isConsistent),
              "every picture needs a text per cell, a class of a known colour per inner cell, room for its "
              "cells, its parents named where their gametes differ, and words for its emphasised cells");

// The colours of the classes of the crosses that the cross engine draws, one code per
// class in the order of its classes, for the crosses after the five in
// sim::genetics::Lessons: seeds yellow and green, flowers red, pink and white, daughters
// orange and sons blue (as in the start-up grid) with the colour-blind sons purple, the
// blood groups, purple and white flowers, white and coloured hens, triangular and oval pods.
inline constexpr std::string_view EngineSwatches[] = {
    "YG", "DKW", "YG", "OGBP", "OBP", "OGBW", "PW", "WN", "GT",
};
static_assert(std::ranges::all_of(EngineSwatches, [](std::string_view codes) {
                  return std::ranges::all_of(codes, isSwatch);
              }),
              "every class of a drawn square needs a known colour");

// The cross whose grid picture `picture` is; -1 for the start-up picture.
constexpr int crossOf(int picture)
{
    for (int i = 0; i < int(sim::CrossTable.size()); ++i) {
        if (sim::CrossTable[std::size_t(i)].picture == picture)
            return i;
    }
    return -1;
}

// The grid of a cross is its picture, which no other cross shows. Its classes are the
// cross's classes, the bars it shows, in their order, each with as many cells as its
// weight.
constexpr bool showsItsCross(const sim::Cross &cross, int index)
{
    if (cross.picture < 1 || cross.picture >= GridImageCount || crossOf(cross.picture) != index)
        return false;
    const Picture &picture = Pictures[cross.picture];
    for (int i = 0; i < sim::ClassCount; ++i) {
        const bool hasClass = i < int(picture.classes.size());
        if (hasClass == cross.barHidden[std::size_t(i)])
            return false;
        if (hasClass && cellsOfClass(picture, i) != cross.weights[std::size_t(i)])
            return false;
    }
    return true;
}
constexpr bool crossesMatchTheirGrids()
{
    for (int i = 0; i < int(sim::CrossTable.size()); ++i) {
        if (!showsItsCross(sim::CrossTable[std::size_t(i)], i))
            return false;
    }
    return true;
}
static_assert(crossesMatchTheirGrids(),
              "each cross must have a grid picture of its own, with a class for each bar it shows "
              "and as many cells of each as its weight");

} // namespace content::grids
