// Build-time tool: writes the window icon as a PNG for the hicolor icon theme, so the
// installed icon can never drift from the one the window shows.
//
// Usage: morvadel-icon SIZE FILE
//   SIZE  edge in pixels; a whole multiple of the icon's own edge (32), so every source
//         pixel becomes a square block and the pixel art stays sharp, or a whole fraction
//         of it (16 for Windows's small icons), each block of source pixels averaged
//   FILE  PNG to write
// Needs a QGuiApplication for QPixmap; run it with QT_QPA_PLATFORM=offscreen.

#include "content/icon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: morvadel-icon SIZE FILE\n");
        return 2;
    }

    const QIcon icon = content::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty()) {
        std::fprintf(stderr, "morvadel-icon: the window icon has no pixmap\n");
        return 1;
    }
    const QImage source = icon.pixmap(sizes.last()).toImage();

    bool ok = false;
    const int size = args.at(1).toInt(&ok);
    const bool enlarged = ok && size >= source.width() && size % source.width() == 0;
    const bool reduced = ok && size > 0 && size < source.width() && source.width() % size == 0;
    if (!(enlarged || reduced) || source.width() != source.height()) {
        std::fprintf(stderr, "morvadel-icon: SIZE must be a whole multiple or fraction of %d\n",
                     source.width());
        return 2;
    }

    const QImage scaled = source.convertToFormat(QImage::Format_ARGB32)
                              .scaled(size, size, Qt::IgnoreAspectRatio,
                                      enlarged ? Qt::FastTransformation : Qt::SmoothTransformation);
    if (!scaled.save(args.at(2), "PNG")) {
        std::fprintf(stderr, "morvadel-icon: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
