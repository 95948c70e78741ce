#include "morvadel.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // One look on every desktop: the colour-filled buttons need a style that paints
    // the palette's button colour across the face.
    QApplication::setStyle(QStringLiteral("Fusion"));
    Morvadel window;
    window.show();
    return app.exec();
}
