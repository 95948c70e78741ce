#include "content/icon.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <string_view>

namespace content {

namespace {

static constexpr int IconSize = 32;

// One character per pixel; the index of a code in this table is its palette index.
struct PaletteEntry {
    char code;
    QRgb colour;
};

static constexpr PaletteEntry Palette[] = {
    {'.', qRgba(0, 0, 0, 0)},      // clear
    {'k', qRgb(62, 31, 12)},       // outline
    {'1', qRgb(255, 222, 150)},    // bun, lit
    {'2', qRgb(240, 180, 90)},     // bun
    {'3', qRgb(218, 142, 55)},     // bun, turning away
    {'4', qRgb(176, 104, 38)},     // bun, in shadow
    {'s', qRgb(255, 248, 225)},    // sesame
    {'g', qRgb(130, 205, 70)},     // lettuce
    {'G', qRgb(60, 145, 45)},      // lettuce, folds
    {'y', qRgb(255, 212, 50)},     // cheese
    {'Y', qRgb(235, 165, 25)},     // cheese, drips
    {'p', qRgb(150, 88, 50)},      // patty, top
    {'P', qRgb(110, 60, 32)},      // patty
    {'q', qRgb(75, 38, 20)},       // patty, charred
    {'r', qRgb(225, 55, 40)},      // tomato
    {'R', qRgb(165, 30, 25)},      // tomato, seeds
};

static constexpr std::string_view Pixels[IconSize] = {
    "................................",
    "................................",
    "................................",
    "............kkkkkkkk............",
    ".........kkk11112222kkk.........",
    ".......kk111122ss222222kk.......",
    "......k11ss222222222ss222k......",
    ".....k11222222222222222223k.....",
    "....k2222222ss2222222233333k....",
    "...k22ss2222222222ss3333ss33k...",
    "..k22222222222223333333333333k..",
    "..k222222ss2223ss3333ss333444k..",
    "..k22222222333333333333444444k..",
    "..k22222333333333333344444444k..",
    ".kggggggggggggggggggggggggggggk.",
    ".kggGGggGGggGGggGGggGGggGGggGGk.",
    "..kyyGyyyGyyyGyyyGyyyGyyyGyyyk..",
    "..kyyyyyyyyyyyyyyyyyyyyyyyyyyk..",
    "...kpppYYppppppppYYppppppYppk...",
    "..kPPPPPPPPPPPPPPPPPPPPPPPPPPk..",
    "..kPPqPPqPPqPPqPPqPPqPPqPPqPPk..",
    "..kPPPPPPPPPPPPPPPPPPPPPPPPPPk..",
    "...kqqqqqqqqqqqqqqqqqqqqqqqqk...",
    "...krRrrrrRrrrrRrrrrRrrrrRrrk...",
    "...k222222222222222222222222k...",
    "...k333333333333333333333333k...",
    "...k333333333333333333333333k...",
    "...k444444444444444444444444k...",
    "....k4444444444444444444444k....",
    ".....kkkkkkkkkkkkkkkkkkkkkk.....",
    "................................",
    "................................",
};

constexpr int paletteIndex(char code)
{
    return int(std::ranges::find(Palette, code, &PaletteEntry::code) - std::begin(Palette));
}

constexpr bool isWellFormed(std::string_view row)
{
    return row.size() == IconSize
        && std::ranges::all_of(row, [](char c) { return paletteIndex(c) < int(std::size(Palette)); });
}
static_assert(std::ranges::all_of(Pixels, isWellFormed), "each row: 32 codes from the palette");

} // namespace

QIcon windowIcon()
{
    // Straight into the format that the pixmap keeps, a row at a time: every colour is
    // opaque but the clear one, which is zero premultiplied as well.
    static constexpr auto Colours = [] {
        std::array<QRgb, 256> colours{};
        for (const PaletteEntry &entry : Palette)
            colours[std::size_t(static_cast<unsigned char>(entry.code))] = entry.colour;
        return colours;
    }();
    QImage image(IconSize, IconSize, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < IconSize; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < IconSize; ++x)
            row[x] = Colours[std::size_t(static_cast<unsigned char>(Pixels[y][x]))];
    }
    return QIcon(QPixmap::fromImage(std::move(image)));
}

} // namespace content
