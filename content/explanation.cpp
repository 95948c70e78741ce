/*
 * Reads the teaching text from a Qt resource as UTF-8, or an empty string.
 */
#include "content/explanation.h"

#include <QFile>

namespace content {

QString explanationText()
{
    QFile file(QStringLiteral(":/content/explanation.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace content
