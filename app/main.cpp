#include "morvadel.h"
#include "qttexts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(MORVADEL_APP_ID));
    // One look on every desktop: the colour-filled buttons need a style that paints
    // the palette's button colour across the face.
    QApplication::setStyle(QStringLiteral("Fusion"));
    installBulgarianQtTexts(app);
    Morvadel window;
    window.show();
    return app.exec();
}
