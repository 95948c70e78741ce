/*
 * Gives each lesson after the window's crosses a text built from three parts: a fixed classic
 * example, the gametes and square size that the cross engine reports, and a fixed reason with the
 * square's ratio put in. The Extra table is indexed by a lesson's position after sim::CrossTable,
 * and its size is the number of such lessons. explanation() maps a lesson index to its entry, asks
 * sim::genetics for the lesson's square, and joins the three parts with single spaces.
 */
#include "words/crosswords.h"

#include "simulation/crosstable.h"
#include "simulation/genetics.h"

#include <QStringList>

#include <array>

namespace crosswords {

namespace {

// What the square cannot say: the example and the reason, in UTF-8. `%gametes` and
// `%ratio` are filled in from the square.
struct Words {
    // UTF-8 text of the cross's classic example and parents, placed first in the explanation.
    const char *example;
    // UTF-8 text of why the ratio comes out as it does; each "%ratio" in it is replaced with the
    // square's ratio.
    const char *reason;
};

// In the order of the lessons after the window's five.
constexpr std::array<Words, std::size(sim::genetics::Lessons) - sim::CrossTable.size()> Extra{{
    {"Монохибридно кръстосване с пълно доминиране: цветът на семената при граха. Жълтият цвят (A) "
     "е доминантен над зеления (a); кръстосват се два хетерозиготни жълти родителя, Aa × Aa.",
     "Три от четирите клетки имат поне един алел A и семената им са жълти, една (aa) е зелена: "
     "по фенотип %ratio, по генотип 1:2:1 (AA, Aa, aa). Това е законът на Мендел за разпадането."},
    {"Непълно доминиране: цветът на цветовете при нощната красавица. Червено (AA) × бяло (aa) дава "
     "розово (Aa); тук се кръстосват два розови родителя, Aa × Aa.",
     "Хетерозиготата Aa има междинен белег, затова всеки генотип има свой фенотип: червени (AA), "
     "розови (Aa) и бели (aa) в отношение %ratio."},
    {"Анализиращо кръстосване: грах с жълти семена, чийто генотип не знаем (AA или Aa), се кръстосва "
     "с рецесивна хомозигота със зелени семена, Aa × aa.",
     "Рецесивният родител дава само гамети a, затова всяка гамета на изследвания родител се вижда в "
     "потомството: Aa (жълти) и aa (зелени) в отношение %ratio. Ако изследваният родител беше AA, "
     "всички потомци щяха да са жълти."},
    {"Анализиращо кръстосване по два гена: грах с жълти гладки семена (AaBb) × грах със зелени "
     "набръчкани семена (aabb).",
     "Рецесивният родител дава само гамети ab, затова четирите вида гамети на дихетерозиготата "
     "дават четири фенотипа поравно, %ratio: двата гена се унаследяват независимо."},
    {"Свързано с пола унаследяване: далтонизмът се дължи на рецесивен алел (Xa) в X хромозомата. "
     "Майката е носителка (XAXa) и вижда нормално; бащата вижда нормално (XAY).",
     "Дъщерите получават XA от бащата и са здрави, половината от тях носителки (XAXa); синовете "
     "получават Y от бащата и X от майката, затова половината са далтонисти (XaY). Здрави дъщери, "
     "здрави синове и болни синове са в отношение %ratio."},
    {"Кръвните групи от системата AB0: един ген с три алела (множествен алелизъм). IA и IB са "
     "кодоминантни, проявяват се и двата, а i е рецесивен и към двата. Родители: група A (IAi) × "
     "група B (IBi).",
     "Всяка от четирите комбинации дава друга кръвна група: AB (IAIB), A (IAi), B (IBi) и 0 (ii), "
     "по една четвърт: %ratio."},
    {"Комплементарни гени: цветът на цветовете при ароматния грах. Цветовете са пурпурни само когато "
     "има поне по един доминантен алел и от двата гена (A_B_), иначе са бели. Родители AaBb × AaBb.",
     "От 16-те клетки 9 имат A_B_ и са пурпурни, а 3 + 3 + 1 = 7 са бели: %ratio."},
    {"Доминантно потискане (епистаза): цветът на перата при кокошките. Доминантният алел A потиска "
     "оцветяването, което B дава; кокошките са цветни само при aaB_. Родители AaBb × AaBb.",
     "Цветни са само 3-те клетки aaB_; в останалите 9 + 3 + 1 = 13 или има A, или няма B, и "
     "кокошките са бели: %ratio."},
    {"Некумулативна полимерия: формата на шушулките при овчарската торбичка. Един доминантен алел "
     "на който и да е от двата гена е достатъчен за триъгълни шушулки; яйцевидни са само при aabb. "
     "Родители AaBb × AaBb.",
     "15 от 16-те клетки имат поне един доминантен алел и шушулките им са триъгълни, само aabb са "
     "яйцевидни: %ratio."},
}};

} // namespace

QString explanation(int lesson)
{
    // Lessons numbered below the crosses table's size are the window's own crosses. If that table
    // held five crosses, lesson 5 would give extra 0 and the first entry of Extra, and lesson 4
    // would give extra −1.
    const int extra = lesson - int(sim::CrossTable.size());
    // Both the window's lessons and any index past the table return an empty string, so Extra is
    // never read outside its bounds.
    if (extra < 0 || extra >= int(Extra.size()))
        return {};
    const sim::genetics::Square square = sim::genetics::squareOf(sim::genetics::Lessons[lesson]);
    const Words &words = Extra[std::size_t(extra)];
    // For the sex-linked cross the columns are the mother's gametes and the rows the father's, so
    // the sentence names the parents that way. Every other cross speaks of the first and second
    // parent.
    const bool sexes = sim::genetics::Lessons[lesson].rule == sim::genetics::Rule::XLinked;
    // The two gamete lists are filled in by one arg() call and the column and row counts by two
    // more. With two gametes on each side, the sentence ends "Решетката на Пънет е 2 × 2."
    const QString gametes = (sexes ? QStringLiteral("Гамети на майката: %1; на бащата: %2. Решетката на Пънет е %3 × %4.")
                                   : QStringLiteral("Гамети на първия родител: %1; на втория: %2. Решетката на Пънет е %3 × %4."))
                                .arg(square.columnGametes.join(QStringLiteral(", ")),
                                     square.rowGametes.join(QStringLiteral(", ")))
                                .arg(square.columns())
                                .arg(square.rows());
    // Only the reason's "%ratio" is replaced; the example text goes in unchanged.
    return QString::fromUtf8(words.example) + QLatin1Char(' ') + gametes + QLatin1Char(' ')
         + QString::fromUtf8(words.reason).replace(QStringLiteral("%ratio"), square.ratio());
}

} // namespace crosswords
