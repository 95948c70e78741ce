#pragma once

#include <QLocale>
#include <QString>

// A count with its neuter noun, in Bulgarian: the singular for exactly one, the plural for
// every other number ("1 теглене", "0 тегления", "21 тегления"); the number is written as
// `locale` writes it.
inline QString bulgarianCount(int count, const QLocale &locale, const QString &singular, const QString &plural)
{
    return QStringLiteral("%1 %2").arg(locale.toString(count), count == 1 ? singular : plural);
}
