#include "startup.h"

#include "qttexts.h"

#include <QApplication>

void setUpQt(QApplication &app)
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    installBulgarianQtTexts(app);
    // Set explicitly, a direction is no longer worked out again when a catalog is
    // installed; painters take it too, so text is laid out left to right in every widget.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}
