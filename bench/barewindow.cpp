// The start-up yardstick: the bare window, shown, and the event loop.

#include "barewindow.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    BareWindow window;
    window.show();
    return app.exec();
}
