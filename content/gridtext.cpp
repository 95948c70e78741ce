#include "gridtext.h"

#include "gridtable.h"

#include <QStringList>

namespace content {

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

const grids::Swatch &swatch(char code)
{
    return *std::ranges::find(grids::Swatches, code, &grids::Swatch::code);
}

// "От 16 клетки 9 са оранжеви (A_B_), ... и 1 е лилава (aabb)."
QString classSentence(const grids::Picture &picture)
{
    QStringList classes;
    for (int i = 0; i < int(picture.classes.size()); ++i) {
        const grids::Class &c = picture.classes[std::size_t(i)];
        const int cells = grids::cellsOfClass(picture, i);
        const grids::Swatch &colour = swatch(c.swatch);
        const QString counted = cells == 1 ? QStringLiteral("%1 е %2").arg(cells).arg(text(colour.one))
                                           : QStringLiteral("%1 са %2").arg(cells).arg(text(colour.many));
        classes << text(picture.classFormat).arg(counted, text(c.name));
    }
    const QString last = classes.takeLast();
    return QStringLiteral("От %1 клетки ").arg(picture.cells.size()) + classes.join(QStringLiteral(", "))
        + text(picture.lastJoin) + last + QLatin1Char('.');
}

} // namespace

QString gridImageName(int index)
{
    const grids::Picture &picture = grids::Pictures[index];
    const std::string_view subject =
        picture.cross < 0 ? picture.subject : sim::CrossTable[std::size_t(picture.cross)].caption;
    return QStringLiteral("Решетка на Пънет: ") + text(subject);
}

QString gridImageDescription(int index)
{
    const grids::Picture &picture = grids::Pictures[index];
    QString description = text(picture.intro);
    if (!picture.classFormat.empty())
        description += classSentence(picture);
    return description + text(picture.outro);
}

QString gridClassName(int picture, int index)
{
    const std::span<const grids::Class> classes = grids::Pictures[picture].classes;
    return index < int(classes.size()) ? text(classes[std::size_t(index)].name) : QString();
}

} // namespace content
