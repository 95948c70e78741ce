#include "quoting/quoting.h"

namespace quoting {

namespace {

// One code point as a message shows it: itself, or an escape for what a terminal would
// obey (C0 and C1 controls, DEL) or what would hide or reorder text (format characters
// such as the bidirectional overrides, line and paragraph separators).
QString shown(char32_t c)
{
    switch (c) {
    case U'\a': return QStringLiteral("\\a");
    case U'\b': return QStringLiteral("\\b");
    case U'\t': return QStringLiteral("\\t");
    case U'\n': return QStringLiteral("\\n");
    case U'\v': return QStringLiteral("\\v");
    case U'\f': return QStringLiteral("\\f");
    case U'\r': return QStringLiteral("\\r");
    case U'\x1b': return QStringLiteral("\\e");
    case U'\\': return QStringLiteral("\\\\");
    default: break;
    }
    if (c < 0x20 || (c >= 0x7f && c < 0xa0))
        return QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return QStringLiteral("\\u{%1}").arg(uint(c), 4, 16, QLatin1Char('0'));
    default:
        return QString::fromUcs4(&c, 1);
    }
}

} // namespace

QString printable(const QString &text, int limit)
{
    QString out;
    int characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone surrogate stays itself, to be shown escaped.
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const QString piece = shown(c);
        // An escape is ASCII; a character shown as itself is one, if in two UTF-16 units.
        const int width = piece == QString::fromUcs4(&c, 1) ? 1 : int(piece.size());
        if (characters + width > limit)
            return out + QStringLiteral("…");
        out += piece;
        characters += width;
    }
    return out;
}

QString quoted(const QString &text)
{
    return QStringLiteral("„%1“").arg(printable(text, MaxQuoted));
}

} // namespace quoting
