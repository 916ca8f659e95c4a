// What the application needs before the main window is made: its title, Qt's
// own texts (dialog buttons, file dialogs, context menus) in Russian, and no
// settings file that Qt's widgets could write for it.
#pragma once

#include <QString>

class QApplication;
class QCoreApplication;
class QTranslator;

void prepareApplication(QApplication &app);

// Where this process's user settings would go: a place under /dev/null, which
// is no folder, so nothing can ever be created there.
QString noSettingsFolder();

// Installs Qt's own Russian texts from folder; the translator, owned by app,
// or nullptr (and Qt's English) when the folder holds none.
QTranslator *installQtTexts(QCoreApplication &app, const QString &folder);
