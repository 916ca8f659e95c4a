// What the program sets up before its window: Qt's own texts in Russian (or
// English when they are missing), no settings file written by Qt's widgets,
// no message bus started when none runs, and a command line answered with
// no display at all.
#include "ui/start_up.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

// Checks the start-up code in two ways: the earlier tests call its functions inside this process,
// on the one QApplication that main() makes, and the last runs the built program as a child and
// reads its exit code, output and files. A slot ending in _data fills a table, and the slot it is
// named after runs once for each row. Nothing here undoes what prepareApplication() does to the
// application, so the order of the tests matters. main() redirects the settings folder before the
// application exists and hands its path to the class, which expects it to stay empty.
class TestStartUp : public QObject
{
    Q_OBJECT

public:
    // Qt's user settings would go to configHome if nothing redirected them.
    explicit TestStartUp(const QString &configHome) : m_configHome(configHome) {}

private slots:
    void init();
    void cleanup();

    // Qt Test runs the slots in the order they are declared, so this one has to stay above those
    // that call prepareApplication().
    void qtTextsFallBackToEnglishWhenMissing();
    void qtTextsAreRussianWhateverTheDesktopLanguage_data();
    void qtTextsAreRussianWhateverTheDesktopLanguage();
    void userSettingsCannotBeWritten_data();
    void userSettingsCannotBeWritten();
    void fileDialogLeavesNoSettingsFile_data();
    void fileDialogLeavesNoSettingsFile();
    void noSessionBusIsStartedWhenNoneRuns_data();
    void noSessionBusIsStartedWhenNoneRuns();
    void commandLine_data();
    void commandLine();
    void commandLineWithoutDisplay_data();
    void commandLineWithoutDisplay();

private:
    // Lives as long as the whole run and is shared by the tests, so a file written there by one
    // test is still seen by a later one.
    QString m_configHome;
    // The environment as each test found it, put back after it.
    QByteArray m_busAddress;
    // Kept beside the value because an empty value alone does not tell a variable set to nothing
    // from one that is not set, and the two must be put back differently.
    bool m_busAddressSet = false;
    QByteArray m_runtimeFolder;
    bool m_runtimeFolderSet = false;
};

// Qt Test calls this before each test function, and again before each row of a table, so a row
// that changes the environment does not affect the next one.
void TestStartUp::init()
{
    m_busAddressSet = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    m_busAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    m_runtimeFolderSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    m_runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
}

// Runs after each row, also after one that failed. The environment is restored before the windows
// are checked, because a failing QVERIFY2 returns from the function at once and would skip
// whatever came after it.
void TestStartUp::cleanup()
{
    const auto restore = [](const char *name, bool set, const QByteArray &value) {
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    };
    restore("DBUS_SESSION_BUS_ADDRESS", m_busAddressSet, m_busAddress);
    restore("XDG_RUNTIME_DIR", m_runtimeFolderSet, m_runtimeFolder);
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(QStringLiteral("still shown: ") + w->metaObject()->className()));
}

// Runs first, before any test has installed Qt's Russian texts.
void TestStartUp::qtTextsFallBackToEnglishWhenMissing()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // The pattern matches whatever text a warning has, so the missing texts must be passed over
    // silently as well as without a crash.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    // The folder is empty, so there is no translation to load; a null result is how the function
    // reports that it installed nothing.
    QCOMPARE(installQtTexts(*qApp, empty.path()), nullptr);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

void TestStartUp::qtTextsAreRussianWhateverTheDesktopLanguage_data()
{
    // The context and the English text together are the key of the lookup. When no translation is
    // found, translate() returns the English text itself, so a row fails if Qt's Russian texts
    // were not installed.
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("english");
    QTest::addColumn<QString>("russian");

    QTest::newRow("dialog button") << QByteArray("QPlatformTheme") << QByteArray("Cancel") << "Отмена";
    QTest::newRow("edit box menu") << QByteArray("QLineEdit") << QByteArray("&Copy") << "&Копировать";
    QTest::newRow("file dialog") << QByteArray("QFileDialog") << QByteArray("Look in:") << "Перейти к:";
}

void TestStartUp::qtTextsAreRussianWhateverTheDesktopLanguage()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, english);
    QFETCH(QString, russian);

    // Without this file the lookups would give English whatever the program does, so the row is
    // skipped rather than failed.
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm")))
        QSKIP("Qt's Russian texts are not installed");
    // With the C locale, Russian texts cannot come from the desktop's language. From the second
    // row on prepareApplication() has already run, so this also requires it to leave the default
    // locale as it was.
    QCOMPARE(QLocale().language(), QLocale::C); // the suite runs under LC_ALL=C.UTF-8

    // Called again for each row and by later tests on the same application, so it has to bear
    // being repeated.
    prepareApplication(*qApp);
    QCOMPARE(QCoreApplication::translate(context.constData(), english.constData()), russian);
}

void TestStartUp::userSettingsCannotBeWritten_data()
{
    // The format travels through the table as an int and is cast back to the enum in the test.
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("organization");

    QTest::newRow("Qt's own, native format") << int(QSettings::NativeFormat) << "QtProject";
    QTest::newRow("Qt's own, INI format") << int(QSettings::IniFormat) << "QtProject";
    QTest::newRow("the program's") << int(QSettings::NativeFormat) << "Вирлан";
}

void TestStartUp::userSettingsCannotBeWritten()
{
    QFETCH(int, format);
    QFETCH(QString, organization);

    prepareApplication(*qApp);
    QSettings settings(QSettings::Format(format), QSettings::UserScope, organization);
    // The slash is part of the prefix, so that a folder whose name merely begins like
    // noSettingsFolder() does not pass.
    QVERIFY2(settings.fileName().startsWith(noSettingsFolder() + QLatin1Char('/')), qPrintable(settings.fileName()));
    QVERIFY(!settings.isWritable());
    // setValue() changes only the copy in memory; it is sync() that tries to write the file, so
    // the error can be expected only after it.
    settings.setValue(QStringLiteral("key"), 1);
    settings.sync();
    QCOMPARE(settings.status(), QSettings::AccessError);
    // The failed write must not have created the folder either: once it existed, later writes
    // could succeed.
    QVERIFY(!QFileInfo::exists(noSettingsFolder()));
}

void TestStartUp::fileDialogLeavesNoSettingsFile_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("open dialog") << int(QFileDialog::AcceptOpen);
    QTest::newRow("save dialog") << int(QFileDialog::AcceptSave);
}

void TestStartUp::fileDialogLeavesNoSettingsFile()
{
    QFETCH(int, mode);

    prepareApplication(*qApp);
    {
        // Qt's widget dialog saves its history and view when it is destroyed.
        QFileDialog dialog;
        // A native dialog would be drawn by the platform and would not go through the widget code
        // whose saving of settings is tested here.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptMode(mode));
        dialog.setDirectory(QDir::tempPath());
        dialog.show();
        // The dialog must really have been on screen, so that it has a state to save when it goes.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.reject();
    }
    // Looked at only after the block above has ended, since the dialog writes from its destructor.
    // Hidden entries and folders count too, and anything an earlier test left here would also fail
    // this.
    QCOMPARE(QDir(m_configHome).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TestStartUp::noSessionBusIsStartedWhenNoneRuns_data()
{
    QTest::addColumn<QByteArray>("address"); // null: not set
    QTest::addColumn<QString>("runtimeFolder"); // none, empty, bus socket, bus file
    QTest::addColumn<QByteArray>("expected"); // null: still not set

    // A default-made QByteArray is null and stands for a variable that is not set, while
    // QByteArray("") is empty but not null and stands for one set to nothing. The rows below
    // depend on that difference.
    const QByteArray unset;
    const QByteArray disabled("disabled:");
    // The runtime folder holds no bus here, so the address has to be kept because it is set, not
    // because a bus was found.
    QTest::newRow("a set bus is kept") << QByteArray("unix:path=/run/user/1000/bus") << "empty"
                                       << QByteArray("unix:path=/run/user/1000/bus");
    QTest::newRow("none set, no runtime folder") << unset << "none" << disabled;
    QTest::newRow("set empty, which counts as none") << QByteArray("") << "empty" << disabled;
    QTest::newRow("none set, no bus in the runtime folder") << unset << "empty" << disabled;
    QTest::newRow("none set, a file named bus is no bus") << unset << "bus file" << disabled;
    // The only row where the variable stays unset: the socket in the runtime folder is enough, and
    // nothing needs to be turned off.
    QTest::newRow("none set, the user's bus in the runtime folder") << unset << "bus socket" << unset;
}

void TestStartUp::noSessionBusIsStartedWhenNoneRuns()
{
    QFETCH(QByteArray, address);
    QFETCH(QString, runtimeFolder);
    QFETCH(QByteArray, expected);

    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const QByteArray bus = QFile::encodeName(runtime.filePath(QStringLiteral("bus")));
    // Stays -1 in the rows without a socket, which tells the end of the test that there is nothing
    // to close.
    int socketFd = -1;
    if (runtimeFolder == QLatin1String("bus socket")) {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(socketFd >= 0);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        // Strictly less, because the path needs a closing zero byte: the structure starts out
        // zeroed, and the copy below brings only the characters of the path.
        QVERIFY(size_t(bus.size()) < sizeof where.sun_path);
        std::memcpy(where.sun_path, bus.constData(), size_t(bus.size()));
        // Binding makes the socket file in the runtime folder. Nobody listens on it, so it is a
        // socket by type but would not answer a connection.
        QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr *>(&where), sizeof where), 0);
    } else if (runtimeFolder == QLatin1String("bus file")) {
        // An ordinary file under the same name as the socket: the name alone must not be taken for
        // a bus.
        QFile file(QFile::decodeName(bus));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (runtimeFolder == QLatin1String("none"))
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // isNull() and not isEmpty(): the row with an empty address must reach qputenv(), so that the
    // variable exists with no value.
    if (address.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    // The socket is still open during the call and is closed only afterwards.
    keepSessionBusUnstarted();
    if (socketFd >= 0)
        ::close(socketFd);

    // Checked apart from the value, because a null and an empty QByteArray compare equal, and the
    // next line alone would accept a variable set to nothing where none is expected.
    QCOMPARE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), !expected.isNull());
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), expected.isNull() ? QByteArray() : expected);
}

void TestStartUp::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("fillScreen");
    QTest::addColumn<QString>("seed"); // "" for none
    QTest::addColumn<QString>("error"); // words the error holds, "" for none
    // In the rows that expect an error the scale, screen and seed columns are only fillers, as the
    // test returns before comparing them.
    QTest::newRow("nothing") << QStringList {} << 100 << false << "" << "";
    QTest::newRow("--scale 150") << QStringList {"--scale", "150"} << 150 << false << "" << "";
    QTest::newRow("--scale=300") << QStringList {"--scale=300"} << 300 << false << "" << "";
    QTest::newRow("--fill-screen") << QStringList {"--fill-screen"} << 100 << true << "" << "";
    // The seed is 2 to the power of 64 less 1, the largest unsigned 64-bit number, so a parser
    // that went through a signed or a floating type would lose it.
    QTest::newRow("--seed and a scale")
        << QStringList {"--seed", "18446744073709551615", "--scale", "125"} << 125 << false << "18446744073709551615"
        << "";
    QTest::newRow("a scale between the steps") << QStringList {"--scale", "130"} << 100 << false << ""
                                                << "Масштаб может быть";
    QTest::newRow("a scale that is no number") << QStringList {"--scale", "big"} << 100 << false << ""
                                                << "Масштаб может быть";
    QTest::newRow("a seed below 0") << QStringList {"--seed", "-1"} << 100 << false << "" << "Начальное число";
    QTest::newRow("an unknown option") << QStringList {"--colour"} << 100 << false << "" << "colour";
    QTest::newRow("a file to open") << QStringList {"--scale", "125", "graph.txt"} << 125 << false << "" << "";
    QTest::newRow("two files") << QStringList {"a.txt", "b.txt"} << 100 << false << "" << "Лишний аргумент: b.txt";
    // The values "fusion" and "xcb" belong to the options before them, and -reverse takes none.
    // Were either value counted as a file, graph.txt would be one argument too many.
    QTest::newRow("Qt's own options are the application's")
        << QStringList {"-style", "fusion", "--platform", "xcb", "-reverse", "--scale", "150", "graph.txt"} << 150
        << false << "" << "";
    QTest::newRow("a file named like an option, after --")
        << QStringList {"--scale", "125", "--", "graph.txt"} << 125 << false << "" << "";
    QTest::newRow("a long option with one dash") << QStringList {"-scale", "150"} << 100 << false << ""
                                                 << "Неизвестный параметр: -scale";
    QTest::newRow("a value for --fill-screen") << QStringList {"--fill-screen=yes"} << 100 << false << ""
                                               << "--fill-screen не принимает значения";
    QTest::newRow("--scale with no value") << QStringList {"--scale"} << 100 << false << ""
                                           << "После --scale нужно значение.";
}

void TestStartUp::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, scale);
    QFETCH(bool, fillScreen);
    QFETCH(QString, seed);
    QFETCH(QString, error);
    // The program's own name goes first, as in argv, so the parser has to pass over it and not
    // take it for a file.
    const StartOptions options = parseOptions(QStringList {QStringLiteral("virlan")} + arguments);
    if (!error.isEmpty()) {
        QVERIFY2(options.error.contains(error), qPrintable(options.error));
        return;
    }
    QVERIFY2(options.error.isEmpty(), qPrintable(options.error));
    QCOMPARE(options.scalePercent, scale);
    QCOMPARE(options.fillScreen, fillScreen);
    // The table has no column for the file; the expected one is worked out from the arguments, so
    // a row that should open a file has to name it graph.txt.
    QCOMPARE(options.file, arguments.contains(QStringLiteral("graph.txt")) ? QStringLiteral("graph.txt") : QString());
    QCOMPARE(options.seed.has_value(), !seed.isEmpty());
    // Compared as text, since the table holds the seed as a string; "" there means that no seed
    // may be present at all, which is different from a seed of 0.
    if (options.seed)
        QCOMPARE(QString::number(*options.seed), seed);
    // --help and --version need no window; the help names every option.
    for (const char *option : {"--scale", "--fill-screen", "--seed", "--help", "--version"})
        QVERIFY(helpText().contains(QLatin1String(option)));
}

// In these rows exit code 2 goes with a command line that is itself wrong, and 1 with one that is
// well formed but cannot be carried out, such as a window with no display or a file in a missing
// folder.
void TestStartUp::commandLineWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");  // DISPLAY for the run, "" for none
    QTest::addColumn<QString>("existing"); // a file there before the run, "" for none
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");     // words standard output holds, "" for nothing
    QTest::addColumn<QString>("err");     // words standard error holds, "" for nothing
    QTest::addColumn<QString>("written"); // the PDF file made, "" for none

    const QString none;
    QTest::newRow("--help") << QStringList {"--help"} << none << none << 0 << "Использование: virlan" << none << none;
    QTest::newRow("--version") << QStringList {"-v"} << none << none << 0 << "virlan " << none << none;
    // Asking for help wins over the unknown option before it: the exit code is 0 and the help goes
    // to standard output.
    QTest::newRow("--help after a wrong option, beside Qt's own")
        << QStringList {"--frobnicate", "-style", "fusion", "--help"} << none << none << 0 << "--variants" << none
        << none;
    QTest::newRow("a scale between the steps")
        << QStringList {"--scale", "123"} << none << none << 2 << none << "Масштаб может быть 100" << none;
    QTest::newRow("an unknown option") << QStringList {"--frobnicate"} << none << none << 2 << none
                                       << "Неизвестный параметр: --frobnicate\nПодробнее: virlan --help" << none;
    QTest::newRow("two files") << QStringList {"a.txt", "b.txt"} << none << none << 2 << none
                               << "Лишний аргумент: b.txt" << none;
    QTest::newRow("--output without --variants")
        << QStringList {"--output", "v.pdf"} << none << none << 2 << none << "вместе с --variants" << none;
    QTest::newRow("--output with no file") << QStringList {"--output"} << none << none << 2 << none
                                           << "После --output нужно значение." << none;
    QTest::newRow("a seed that is no number")
        << QStringList {"--seed", "abc"} << none << none << 2 << none << "Начальное число" << none;
    QTest::newRow("variants with no file")
        << QStringList {"--variants", "2"} << none << none << 2 << none << "--output <файл.pdf>" << none;
    QTest::newRow("the window, no display")
        << QStringList {"--scale", "150"} << none << none << 1 << none << "Окно показать негде: нет дисплея" << none;
    // Here DISPLAY is set, so the program has something to try, and its message must name the
    // display that failed.
    QTest::newRow("the window, a display that does not answer")
        << QStringList {} << ":5999" << none << 1 << none
        << "Окно показать негде: не удалось подключиться к дисплею (DISPLAY=:5999)" << none;

    // Ends with --output, so that each row only adds the file name. The extension .pdf is added to
    // a name that has none: "sheets" gives sheets.pdf, while "sheets.v2" stays as it is.
    const QStringList one {"--variants", "1", "--seed", "7", "--output"};
    QTest::newRow("variants to a name without an extension")
        << one + QStringList {"sheets"} << none << none << 0 << none << none << "sheets.pdf";
    QTest::newRow("variants to a name with another extension")
        << one + QStringList {"sheets.v2"} << none << none << 0 << none << none << "sheets.v2";
    QTest::newRow("variants beside a file without an extension, which stays")
        << one + QStringList {"sheets"} << none << "sheets" << 0 << none << none << "sheets.pdf";
    QTest::newRow("variants over a file, which is replaced")
        << one + QStringList {"old.pdf"} << none << "old.pdf" << 0 << "Файл «old.pdf» заменён." << none << "old.pdf";
    // The name is completed before the file is looked for: "old" becomes old.pdf, which exists, so
    // the message about replacing names old.pdf.
    QTest::newRow("variants over a file named without an extension")
        << one + QStringList {"old"} << none << "old.pdf" << 0 << "Файл «old.pdf» заменён." << none << "old.pdf";
    QTest::newRow("variants into a missing folder") << one + QStringList {"missing/v.pdf"} << none << none << 1
                                                    << none << "«missing/v.pdf»: нет такой папки" << none;
    QTest::newRow("variants into a folder")
        << one + QStringList {"."} << none << none << 1 << none << "это папка, а не файл" << none;
    // The message keeps the name as it was given, with no .pdf added, unlike the row for
    // /proc/self/mem below.
    QTest::newRow("variants to a device, named without an extension")
        << one + QStringList {"/dev/null"} << none << none << 1 << none << "«/dev/null»: это не обычный файл" << none;
    // /proc/self/mem is a regular file by stat, and no file can be made beside it.
    QTest::newRow("variants into the program's memory")
        << one + QStringList {"/proc/self/mem"} << none << none << 1 << none << "«/proc/self/mem.pdf»: это папка ядра"
        << none;
}

// The real program, as a command line runs it on a machine with no display
// and no platform chosen: it answers with its own words and exit code, and
// is never ended by Qt's abort.
void TestStartUp::commandLineWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(QString, existing);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QString, written);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray old("an old file\n");
    // The file object ends with this block, which closes it and puts its text on disk before the
    // program starts.
    if (!existing.isEmpty()) {
        QFile file(folder.filePath(existing));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A display or a platform inherited from whoever runs the tests could let the program open its
    // window, and the rows that expect it to fail would not.
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(variable));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    // A sanitizer build knows the system libraries' leaks as the real-program checks do.
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       QStringLiteral("suppressions=" VIRLAN_TEST_DATA "/../x11/lsan_suppressions.txt:"
                                      "print_suppressions=0"));
    QProcess program;
    program.setProcessEnvironment(environment);
    // The relative names in the rows are resolved here, so what the program writes lands in the
    // temporary folder.
    program.setWorkingDirectory(folder.path());
    // Should the test be ended, the program goes with it.
    program.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    program.start(QStringLiteral(VIRLAN_PROGRAM), arguments);
    QVERIFY2(program.waitForStarted(60000), qPrintable(program.errorString()));
    // The result is kept and checked only after kill(), because a failing QVERIFY2 leaves the
    // function and would leave the program running.
    const bool finished = program.waitForFinished(60000);
    if (!finished)
        program.kill();
    QVERIFY2(finished, "the program did not end within a minute");
    const QString stdOut = QString::fromUtf8(program.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(program.readAllStandardError());
    const QString said = QStringLiteral("\nstdout: %1\nstderr: %2").arg(stdOut, stdErr);

    // Comes before the check of the exit code, which means something only when the program ended
    // by itself and not by a signal.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("ended by a signal") + said));
    // Pieces of the messages Qt itself prints before it aborts for want of a display; finding one
    // means the program did not notice the missing display first.
    for (const char *qtAbort : {"Qt platform plugin", "could not connect to display"})
        QVERIFY2(!stdErr.contains(QLatin1String(qtAbort), Qt::CaseInsensitive), qPrintable(said));
    QVERIFY2(program.exitCode() == exitCode,
             qPrintable(QStringLiteral("exit code %1, not %2").arg(program.exitCode()).arg(exitCode) + said));
    // Standard output must be completely silent when the row names no words for it.
    if (out.isEmpty())
        QVERIFY2(stdOut.isEmpty(), qPrintable(said));
    else
        QVERIFY2(stdOut.contains(out), qPrintable(said));
    // Standard error is held to less: when the row names no words, other text may appear there,
    // and a successful run is only refused if it reports that something failed.
    if (!err.isEmpty())
        QVERIFY2(stdErr.contains(err), qPrintable(said));
    else if (exitCode == 0)
        QVERIFY2(!stdErr.contains(QLatin1String("Не удалось")), qPrintable(said));

    if (!written.isEmpty()) {
        QFile pdf(folder.filePath(written));
        QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(written));
        // The old file's text does not begin with these five bytes, so in the rows that replace a
        // file this also proves that it was rewritten.
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    }
    // What was there before is replaced only when it is the file named.
    if (!existing.isEmpty() && existing != written) {
        QFile file(folder.filePath(existing));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }
    // Nothing else is left in the folder: no hidden file of a write.
    QStringList expected {existing, written};
    // Rows without one of the two names leave an empty string, and a replaced file is named twice.
    // So "old.pdf" and "old.pdf" become one entry, "sheets" and "sheets.pdf" stay two, and a row
    // with neither expects an empty folder.
    expected.removeAll(QString());
    expected.removeDuplicates();
    // entryList() returns the names sorted, and the lists are compared in order.
    expected.sort();
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             expected);
}

int main(int argc, char **argv)
{
    // Were Qt's user settings not redirected, they would land here, where the
    // test can see them, and not in the home folder of whoever runs it.
    QTemporaryDir configHome;
    if (!configHome.isValid())
        return 1;
    // Set before the QApplication is made, so that Qt does not see the real folder first. The
    // program run as a child inherits it too.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));

    QApplication app(argc, argv);
    // Built by hand and not by QTEST_MAIN, since the class needs the folder's path. The folder was
    // declared first, so it is removed last, after the test and the application are gone.
    TestStartUp test(configHome.path());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_start_up.moc"
