#pragma once

class QCoreApplication;

// Makes Qt's own texts (the text boxes' context menus, for instance) Bulgarian whatever
// the system language, from Debian's Qt translations. Numbers keep the user's locale.
// Returns false, leaving Qt's English, when the translations are not installed.
bool installBulgarianQtTexts(QCoreApplication &app);
