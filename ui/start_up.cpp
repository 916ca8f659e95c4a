#include "ui/start_up.h"

#include "ui/widgets/accessibility.h"
#include "editing/files/recovery_guard.h"
#include "ui/window/main_form.h"
#include "ui/window/graph_intake.h"
#include "ui/window/screen_modes.h"
#include "ui/window/unsaved_work.h"
#include "ui/presentation/presentation.h"
#include "ui/output/variant_sheets.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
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

    accessibility::install();
}

namespace {

struct Parser
{
    QCommandLineParser parser;
    QCommandLineOption help {{QStringLiteral("h"), QStringLiteral("help")},
                             QStringLiteral("Показать эту справку и выйти.")};
    QCommandLineOption version {{QStringLiteral("v"), QStringLiteral("version")},
                                QStringLiteral("Показать версию и выйти.")};
    QCommandLineOption scale {QStringLiteral("scale"),
                              QStringLiteral("Масштаб окна в процентах: 100, 125, 150, 175, 200, 250 или 300."),
                              QStringLiteral("проценты")};
    QCommandLineOption fillScreen {QStringLiteral("fill-screen"),
                                   QStringLiteral("Окно во весь экран, в наибольшем масштабе, какой помещается "
                                                  "(для проектора).")};
    QCommandLineOption seed {QStringLiteral("seed"),
                             QStringLiteral("Случайные графы из этого числа: у всего класса одни и те же."),
                             QStringLiteral("число")};

    QCommandLineOption variants {QStringLiteral("variants"),
                                 QStringLiteral("Записать столько вариантов для контрольной (от 1 до 200) в файл PDF "
                                                "и выйти, без окна."),
                                 QStringLiteral("число")};
    QCommandLineOption output {QStringLiteral("output"), QStringLiteral("Файл PDF для --variants."),
                               QStringLiteral("файл")};

    Parser()
    {
        parser.addOptions({help, version, scale, fillScreen, seed, variants, output});
        parser.addPositionalArgument(QStringLiteral("файл"), QStringLiteral("Файл списка рёбер, открыть при запуске."),
                                     QStringLiteral("[файл]"));
    }
};

StartOptions readOptions(Parser &p, const QStringList &arguments)
{
    StartOptions options;
    if (!p.parser.parse(arguments)) {
        options.error = p.parser.errorText();
        return options;
    }
    options.help = p.parser.isSet(p.help);
    options.version = p.parser.isSet(p.version);
    const QStringList files = p.parser.positionalArguments();
    if (files.size() > 1) {
        options.error = QStringLiteral("Лишний аргумент: %1").arg(files.at(1));
        return options;
    }
    if (!files.isEmpty())
        options.file = files.first();
    if (p.parser.isSet(p.scale)) {
        bool number = false;
        const int percent = p.parser.value(p.scale).toInt(&number);
        if (!number || !Presentation::scaleSteps().contains(percent)) {
            options.error = QStringLiteral("Масштаб может быть 100, 125, 150, 175, 200, 250 или 300, а не «%1».")
                                .arg(p.parser.value(p.scale));
            return options;
        }
        options.scalePercent = percent;
    }
    options.fillScreen = p.parser.isSet(p.fillScreen);
    if (p.parser.isSet(p.seed)) {
        bool number = false;
        const quint64 seed = p.parser.value(p.seed).toULongLong(&number);
        if (!number) {
            options.error = QStringLiteral("Начальное число должно быть целым от 0 до 18446744073709551615, а не «%1».")
                                .arg(p.parser.value(p.seed));
            return options;
        }
        options.seed = seed;
    }
    if (p.parser.isSet(p.variants)) {
        bool number = false;
        const QString given = p.parser.value(p.variants);
        const int count = given.toInt(&number);
        if (!number || count < variants::FewestVariants || count > variants::MostVariants) {
            options.error = QStringLiteral("Число вариантов должно быть целым от %1 до %2, а не «%3».")
                                .arg(variants::FewestVariants)
                                .arg(variants::MostVariants)
                                .arg(given);
            return options;
        }
        if (!p.parser.isSet(p.output) || p.parser.value(p.output).isEmpty()) {
            options.error = QStringLiteral("Для вариантов нужен файл: --output <файл.pdf>.");
            return options;
        }
        options.variants = count;
        options.output = p.parser.value(p.output);
    } else if (p.parser.isSet(p.output)) {
        options.error = QStringLiteral("--output задаёт файл вариантов и нужен только вместе с --variants <число>.");
        return options;
    }
    return options;
}

void print(FILE *to, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

} // namespace

StartOptions parseOptions(const QStringList &arguments)
{
    Parser p;
    return readOptions(p, arguments);
}

QString helpText()
{
    return QStringLiteral(
        "Использование: virlan [параметры] [файл]\n"
        "Учебная программа: четыре представления неориентированного графа и пошаговое\n"
        "преобразование одного в другое.\n"
        "\n"
        "Параметры:\n"
        "  -h, --help            Показать эту справку и выйти.\n"
        "  -v, --version         Показать версию и выйти.\n"
        "  --scale <проценты>    Масштаб окна: 100, 125, 150, 175, 200, 250 или 300.\n"
        "  --fill-screen         Окно во весь экран, в наибольшем масштабе, какой\n"
        "                        помещается (для проектора).\n"
        "  --seed <число>        Случайные графы из этого числа: у всего класса одни\n"
        "                        и те же.\n"
        "  --variants <число>    Записать столько вариантов для контрольной (от 1\n"
        "                        до 200) с ответами в файл PDF и выйти, без окна;\n"
        "                        вариант k — k-й случайный граф того же --seed.\n"
        "  --output <файл>       Файл PDF для --variants.\n"
        "  файл                  Файл списка рёбер: открыть при запуске, как\n"
        "                        «Загрузить».\n"
        "\n"
        "Клавиши в окне — F1.\n");
}

void answerHelpAndVersion(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Only these two: the window system's own options are read later, by the application.
    for (const QString &argument : std::as_const(arguments).mid(1)) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            print(stdout, helpText());
            std::exit(0);
        }
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            print(stdout, QStringLiteral("virlan " VIRLAN_VERSION "\n"));
            std::exit(0);
        }
    }
}

void useOffscreenForVariants(int argc, char *argv[])
{
    bool variants = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-platform" || argument == "--platform" || argument.startsWith("-platform=")
            || argument.startsWith("--platform="))
            return;
        if (argument == "--variants" || argument.startsWith("--variants="))
            variants = true;
    }
    if (variants && !qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

StartOptions startOptions(QApplication &app)
{
    Parser p;
    const StartOptions options = readOptions(p, app.arguments());
    if (!options.error.isEmpty()) {
        print(stderr, options.error + QStringLiteral("\nПодробнее: virlan --help\n"));
        std::exit(1);
    }
    return options;
}

void applyOptions(TfrmMain &window, const StartOptions &options)
{
    if (options.seed)
        window.intake().setSeed(*options.seed);
    window.presentation().setScalePercent(options.scalePercent);
    if (options.fillScreen)
        window.screenModes().setFillScreen(true);
    QTimer::singleShot(0, &window, [&window, file = options.file] { window.openAtStart(file); });
}

void guardUnsavedWork(TfrmMain &window)
{
    auto *guard = new RecoveryGuard(&window);
    guard->unsavedEdges = [&window] { return window.unsavedWork().edgesToKeep(); };
    guard->install();
}
