#include "ui/start_up.h"

#include "ui/accessibility.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

QString noSettingsFolder()
{
    return QStringLiteral("/dev/null/virlan-keeps-no-settings");
}

QTranslator *installQtTexts(QCoreApplication &app, const QString &folder)
{
    auto *qtTexts = new QTranslator(&app);
    if (!qtTexts->load(QStringLiteral("qtbase_ru"), folder)) {
        delete qtTexts;
        return nullptr;
    }
    QCoreApplication::installTranslator(qtTexts);
    return qtTexts;
}

void prepareApplication(QApplication &app)
{
    // The title names the program on the taskbar and is the error report's caption.
    QApplication::setApplicationName(QStringLiteral("Вирлан"));

    // The program keeps no settings, and Qt keeps none for it: the file
    // dialog would otherwise save its history and view into the user's shared
    // Qt settings file each time it closes.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, noSettingsFolder());

    // The window speaks Russian whatever the desktop's language; so do Qt's
    // own dialogs and menus when their texts are installed.
    installQtTexts(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    accessibility::install();
}
