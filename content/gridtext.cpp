#include "gridtext.h"

#include "gridimages.h"

namespace content {

namespace {

struct GridText {
    const char *name;
    const char *description;
};

constexpr const char *DihybridGametes = "Гаметите на двамата родители са AB, Ab, aB и ab. ";
constexpr const char *DihybridEmphasis =
    " Клетките AAbb, Aabb и aabb, хомозиготни рецесивни по втория ген, са с удебелен, наклонен и подчертан шрифт.";

constexpr GridText Texts[GridImageCount] = {
    {"Решетка на Пънет: определяне на пола",
     "Гаметите на майката са X и X, а на бащата – X и Y. Две клетки XX (женски потомци) са оранжеви, "
     "две клетки XY (мъжки потомци) са сини."},
    {"Решетка на Пънет: 1:4:6:4:1",
     "Два полимерни гена с еднакво, сумиращо се действие; гаметите на двамата родители са A1A2, A1a2, a1A2 и "
     "a1a2. От 16 клетки 1 е тъмнокафява, с 4 доминантни алела, 4 са кафяви, с 3 доминантни алела, 6 са "
     "розовокафяви, с 2 доминантни алела, 4 са светлобежови, с 1 доминантен алел, и 1 е бяла, без "
     "доминантни алели."},
    {"Решетка на Пънет: 9:3:3:1",
     "От 16 клетки 9 са оранжеви (A_B_), 3 са зелени (A_bb), 3 са сини (aaB_) и 1 е лилава (aabb)."},
    {"Решетка на Пънет: 9:(3+3):1",
     "От 16 клетки 9 са оранжеви (A_B_), 6 са зелени (A_bb и aaB_) и 1 е лилава (aabb)."},
    {"Решетка на Пънет: 9:3:(3+1)",
     "От 16 клетки 9 са оранжеви (A_B_), 3 са зелени (A_bb) и 4 са лилави (aaB_ и aabb)."},
    {"Решетка на Пънет: (9+3):3:1",
     "От 16 клетки 12 са оранжеви (A_B_ и A_bb), 3 са зелени (aaB_) и 1 е лилава (aabb)."},
};

} // namespace

QString gridImageName(int index)
{
    return QString::fromUtf8(Texts[index].name);
}

QString gridImageDescription(int index)
{
    const QString text = QString::fromUtf8(Texts[index].description);
    if (index < 2)
        return text;
    return QString::fromUtf8(DihybridGametes) + text + QString::fromUtf8(DihybridEmphasis);
}

} // namespace content
