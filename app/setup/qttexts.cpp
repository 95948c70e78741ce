/*
 * Installs Qt's Bulgarian qtbase catalog from Qt's translations directory.
 */
#include "setup/qttexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installBulgarianQtTexts(QCoreApplication &app)
{
    // Parented to the application, so it lives as long; deleted on a failed load.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Bulgarian, QLocale::Bulgaria), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
