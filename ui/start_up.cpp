#include "ui/start_up.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include <sys/stat.h>
#include <unistd.h>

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

QByteArray sessionBusAddress(const QByteArray &address, const QString &runtimeFolder)
{
    if (!address.isEmpty())
        return address;
    // libdbus's own rule: the user's bus is the socket "bus" in the runtime
    // folder, when that socket is the user's.
    if (!runtimeFolder.isEmpty()) {
        struct stat bus {};
        if (::stat(QFile::encodeName(runtimeFolder + QStringLiteral("/bus")).constData(), &bus) == 0
            && S_ISSOCK(bus.st_mode) && bus.st_uid == ::getuid())
            return QByteArray();
    }
    return QByteArrayLiteral("disabled:");
}

void keepSessionBusUnstarted()
{
    const QByteArray set = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray address = sessionBusAddress(set, qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (address != set)
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

void prepareApplication(QApplication &app)
{
    keepSessionBusUnstarted();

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
}
