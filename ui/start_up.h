// What the program does before its main window is made: the command line,
// read before any display is needed; the application's title, Qt's own texts
// (dialog buttons, file dialogs, context menus) in Russian, no settings file
// that Qt's widgets could write for it, and no message bus started for it
// when the desktop runs none.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QApplication;
class QCoreApplication;
class QTranslator;
class TfrmMain;

// To be called first in main, before the QApplication is made. When no
// D-Bus session bus is set, libdbus (asked by Qt's accessibility bridge and
// its desktop integration) would start one: dbus-launch and a dbus-daemon
// that write under the home folder and outlive the program. Then this sets
// DBUS_SESSION_BUS_ADDRESS to "disabled:", an address of no transport, so
// that connecting fails at once and nothing is started. A bus that is set,
// or that libdbus finds in the runtime folder, is used as before.
void keepSessionBusUnstarted();

// What DBUS_SESSION_BUS_ADDRESS must be for keepSessionBusUnstarted: the
// address that is set (libdbus takes an empty one as none); empty (left
// unset) when the user's bus listens at runtimeFolder/bus, where libdbus
// finds it; otherwise "disabled:".
QByteArray sessionBusAddress(const QByteArray &address, const QString &runtimeFolder);

// Also calls keepSessionBusUnstarted, for a program that made its
// QApplication first: Qt asks for the bus only after that; and ends the
// watch that chooseDisplay set on the platform's start.
void prepareApplication(QApplication &app);

// Puts the picture the style draws group boxes' frames with into Qt's pixmap
// cache, read as the PNG it is, so that the first paint loads no image plugin;
// prepareApplication calls it.
void preloadGroupBoxFrame();

// Where this process's user settings would go: a place under /dev/null, which
// is no folder, so nothing can ever be created there.
QString noSettingsFolder();

// Installs Qt's own Russian texts from folder; the translator, owned by app,
// or nullptr (and Qt's English) when the folder holds none.
QTranslator *installQtTexts(QCoreApplication &app, const QString &folder);

// What the command line asks for. The program keeps no settings: a scale
// or a seed lasts as long as the run.
struct StartOptions
{
    int scalePercent = 100;     // --scale: 100, 125, 150, 175, 200, 250 or 300
    bool fillScreen = false;    // --fill-screen: for a projector
    std::optional<quint64> seed; // --seed: the same practice graphs for a whole class
    std::optional<int> variants; // --variants: printed variants of a test, made without a window
    std::optional<int> variant;  // --variant: variant k of --seed's test, in the edit list at start
    QString output;              // --output: the PDF file the variants go to, as given
    QString file;                // an edge list file to load at start
    bool help = false;          // -h, --help
    bool version = false;       // -v, --version
    QString error;              // what was wrong with the command line; empty when nothing
};

// Reads the options from arguments (the program's name first). The options
// that the application reads itself (-platform, -style, -display and the
// others every Qt program takes) are passed over.
StartOptions parseOptions(const QStringList &arguments);

// "Использование: virlan [параметры]" and the options.
QString helpText();

// The exit codes of a run: a wrong command line, and a run that could not
// do what it was asked (no display for the window, a file not written).
enum ExitCode { ExitFailure = 1, ExitUsage = 2 };

// To be called first, before any application is made, so that it needs no
// display: the options of argv. --help and --version print their text on
// standard output and end the program with 0; a wrong command line prints
// its error on standard error and ends it with ExitUsage.
StartOptions commandLineOptions(int argc, char *argv[]);

// Before the application is made: a run that makes variants opens no window
// and needs no display, so it takes Qt's offscreen platform, unless a
// -platform argument asks for another. A QT_QPA_PLATFORM of the desktop
// session is replaced; one that names the offscreen platform is kept.
void useOffscreenForVariants(int argc, char *argv[]);

// Right before the QApplication is made: the offscreen platform for
// variants (useOffscreenForVariants); and, until prepareApplication, a
// platform that cannot start (no display, or one that does not answer) ends
// the program with its reason in Russian and ExitFailure instead of Qt's
// abort.
void chooseDisplay(int argc, char *argv[], const StartOptions &options);

// The run of --variants: the file named by --output, with ".pdf" added to a
// name without an extension, is written or replaced (the run says so); the
// process's exit code, 0 or ExitFailure with the reason on standard error.
int writeVariants(const StartOptions &options);

// The window as the options ask, before it is first shown. Once it is shown,
// it offers a graph kept from a run ended with unsaved work, then loads the
// file named, if any.
void applyOptions(TfrmMain &window, const StartOptions &options);

// SIGTERM and SIGHUP keep the window's unsaved graph in the recovery file
// before the program ends.
void guardUnsavedWork(TfrmMain &window);
