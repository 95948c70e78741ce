/*
 * Builds the window font with a fixed pixel size and a serif fallback.
 */
#include "content/windowfont.h"

namespace content {

QFont windowFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(16);
    return font;
}

} // namespace content
