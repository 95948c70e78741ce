#pragma once

#include <QLocale>
#include <QString>

// A count with its neuter noun, in Bulgarian: the singular for exactly one, the plural for
// every other number ("1 теглене", "0 тегления", "21 тегления"); the number in the
// digits 0-9 whatever the locale, as the count box shows it.
inline QString bulgarianCount(long long count, const QLocale &, const QString &singular, const QString &plural)
{
    return QStringLiteral("%1 %2").arg(QString::number(count), count == 1 ? singular : plural);
}
