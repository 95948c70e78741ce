#include "morvadel.h"
#include "qttexts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(MORVADEL_APP_ID));
    // One look on every desktop; the colour-filled buttons paint their flat faces over
    // the same Fusion.
    QApplication::setStyle(QStringLiteral("Fusion"));
    installBulgarianQtTexts(app);
    // The window is a fixed left-to-right drawing: its tool tips and menus read the same
    // way, whatever -reverse or a right-to-left catalog of Qt's texts would make of them.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    Morvadel window;
    window.show();
    return app.exec();
}
