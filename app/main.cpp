#include "morvadel.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(MORVADEL_APP_ID));
    setUpQt(app);
    Morvadel window;
    window.show();
    return app.exec();
}
