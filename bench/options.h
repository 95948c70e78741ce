#pragma once

#include <QStringList>

// The value that follows `name` among a benchmark's arguments ("--runs 1000"), or
// `fallback` where the option is not given.
inline QString optionValue(const QStringList &arguments, const QString &name, const QString &fallback = {})
{
    const qsizetype i = arguments.indexOf(name);
    return i >= 0 && i + 1 < arguments.size() ? arguments[i + 1] : fallback;
}
