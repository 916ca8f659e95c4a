#include "ui/start_up.h"

#include "editing/printed_variant.h"

#include "ui/widgets/accessibility.h"
#include "editing/files/recovery_guard.h"
#include "ui/window/main_form.h"
#include "ui/window/graph_intake.h"
#include "ui/window/screen_modes.h"
#include "ui/window/unsaved_work.h"
#include "ui/presentation/presentation.h"
#include "ui/output/variant_sheets.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QPixmapCache>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The handler of Qt's messages before chooseDisplay; set while it watches.
QtMessageHandler s_qtMessages = nullptr;
// Where the platform was to start, for the words of its failure.
QString s_displayNamed;
// Qt's messages while it watches: passed on once the platform has started,
// and left out when it cannot, where they would only say the same in
// Qt's words ("could not connect to display", "could not load the plugin").
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> s_held;

// The key under which QPixmap keeps a picture file it has read: the path, the
// file's time and size and the kind of pixmap, each number as the bytes of its
// value in memory order, a byte as its low and then its high hex digit.
QString pictureFileKey(const QFileInfo &file)
{
    const auto digits = [](const auto value) {
        static const char hex[] = "0123456789abcdef";
        const auto *byte = reinterpret_cast<const unsigned char *>(&value);
        QString text;
        for (std::size_t i = 0; i < sizeof value; ++i)
        {
            text += QLatin1Char(hex[byte[i] & 0xf]);
            text += QLatin1Char(hex[byte[i] >> 4]);
        }
        return text;
    };
    const uint pixmapKind = 0; // a pixmap, not a bitmap
    return QLatin1String("qt_pixmap") + file.absoluteFilePath()
           + digits(uint(file.lastModified().toSecsSinceEpoch())) + digits(quint64(file.size()))
           + digits(pixmapKind);
}

} // namespace

void preloadGroupBoxFrame()
{
    // Fusion draws every group box's frame from this picture. Read without a
    // format, a PNG is first offered to every image plugin (SVG, GIF, ICO,
    // JPEG), which are all loaded for it; read here as PNG, by Qt's own
    // reader, it lies in the pixmap cache where the style looks first. Should
    // the key ever differ, the style reads the file itself, as before.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    const QFileInfo frame(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    if (!frame.exists())
        return;
    QImageReader reader(frame.filePath(), "png");
    reader.setAutoDetectImageFormat(false);
    const QPixmap picture = QPixmap::fromImageReader(&reader);
    if (!picture.isNull())
        QPixmapCache::insert(pictureFileKey(frame), picture);
}

// /dev/null is not a folder, so nothing can be created below it and every attempt to write
// settings there fails.
QString noSettingsFolder()
{
    return QStringLiteral("/dev/null/virlan-keeps-no-settings");
}

// Gives null when the folder holds no Russian texts for Qt; the dialogs then keep their built-in
// ones. On success the translator belongs to the application.
QTranslator *installQtTexts(QCoreApplication &app, const QString &folder)
{
    auto *qtTexts = new QTranslator(&app);
    if (!qtTexts->load(QStringLiteral("qtbase_ru"), folder)) {
        // Otherwise the unused translator would live on as a child of the application.
        delete qtTexts;
        return nullptr;
    }
    QCoreApplication::installTranslator(qtTexts);
    return qtTexts;
}

// Gives the value the bus address variable should have. An address already set is returned as it
// is. An empty result means that libdbus will find the user's socket by itself, for instance
// /run/user/1000/bus for the runtime folder /run/user/1000. Failing both, the result is an address
// that cannot be connected to, which keeps libdbus from starting a bus of its own.
QByteArray sessionBusAddress(const QByteArray &address, const QString &runtimeFolder)
{
    if (!address.isEmpty())
        return address;
    // libdbus's own rule: the user's bus is the socket "bus" in the runtime
    // folder, when that socket is the user's.
    if (!runtimeFolder.isEmpty()) {
        struct stat bus {};
        // All three must hold: the path exists, it is a socket, and it belongs to the user running
        // the program.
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
    // An unset variable reads as empty, so an empty result leaves it unset instead of setting it
    // to nothing.
    if (address != set)
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

void prepareApplication(QApplication &app)
{
    keepSessionBusUnstarted();
    // The platform has started: from now on a fatal message is a fault of the
    // program, and aborts as Qt has it.
    if (s_qtMessages) {
        qInstallMessageHandler(s_qtMessages);
        for (const HeldMessage &held : std::as_const(s_held))
            s_qtMessages(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category.constData()), held.text);
        s_held.clear();
        s_qtMessages = nullptr;
    }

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
    preloadGroupBoxFrame();
}

namespace {

// The options that every Qt program takes and that the application, its
// widgets or the xcb platform read themselves, with one dash or two: those
// followed by a value, then those alone.
const char *const QtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                          "qwindowgeometry", "geometry", "qwindowtitle", "title",
                                          "qwindowicon", "icon", "session", "display", "name",
                                          "visual", "style", "stylesheet", "qmljsdebugger"};
const char *const QtFlags[] = {"reverse", "testability", "widgetcount", "nograb", "dograb"};

bool isOneOf(const QString &name, const char *const *first, const char *const *last)
{
    return std::any_of(first, last, [&name](const char *known) { return name == QLatin1String(known); });
}

// The words that follow a refusal of the command line.
QString unknownOption(const QString &argument)
{
    return QStringLiteral("Неизвестный параметр: %1").arg(argument);
}

void validate(StartOptions &options, const QHash<QString, QString> &values)
{
    if (values.contains(QStringLiteral("scale"))) {
        const QString given = values.value(QStringLiteral("scale"));
        bool number = false;
        const int percent = given.toInt(&number);
        if (!number || !Presentation::scaleSteps().contains(percent)) {
            options.error =
                QStringLiteral("Масштаб может быть 100, 125, 150, 175, 200, 250 или 300, а не «%1».").arg(given);
            return;
        }
        options.scalePercent = percent;
    }
    if (values.contains(QStringLiteral("seed"))) {
        const QString given = values.value(QStringLiteral("seed"));
        bool number = false;
        const quint64 seed = given.toULongLong(&number);
        if (!number) {
            options.error =
                QStringLiteral("Начальное число должно быть целым от 0 до 18446744073709551615, а не «%1».").arg(given);
            return;
        }
        options.seed = seed;
    }
    if (values.contains(QStringLiteral("variant"))) {
        QString refusal;
        const int number = variants::readNumber(values.value(QStringLiteral("variant")), &refusal);
        if (number < 0) {
            options.error = refusal;
            return;
        }
        if (!options.seed) {
            options.error = QStringLiteral("--variant задаёт номер варианта и нужен вместе с --seed <число>.");
            return;
        }
        if (!options.file.isEmpty() || values.contains(QStringLiteral("variants"))) {
            options.error =
                QStringLiteral("--variant открывает вариант в окне: ни файл, ни --variants вместе с ним не нужны.");
            return;
        }
        options.variant = number;
    }
    const bool output = values.contains(QStringLiteral("output"));
    if (values.contains(QStringLiteral("variants"))) {
        const QString given = values.value(QStringLiteral("variants"));
        bool number = false;
        const int count = given.toInt(&number);
        if (!number || count < variants::FewestVariants || count > variants::MostVariants) {
            options.error = QStringLiteral("Число вариантов должно быть целым от %1 до %2, а не «%3».")
                                .arg(variants::FewestVariants)
                                .arg(variants::MostVariants)
                                .arg(given);
            return;
        }
        if (!output || values.value(QStringLiteral("output")).isEmpty()) {
            options.error = QStringLiteral("Для вариантов нужен файл: --output <файл.pdf>.");
            return;
        }
        options.variants = count;
        options.output = values.value(QStringLiteral("output"));
    } else if (output) {
        options.error = QStringLiteral("--output задаёт файл вариантов и нужен только вместе с --variants <число>.");
    }
}

// The text is converted to the locale's encoding, which the terminal expects, and flushed at once.
void print(FILE *to, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

QStringList argumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

StartOptions parseOptions(const QStringList &arguments)
{
    StartOptions options;
    QHash<QString, QString> values; // of the options with a value; the last one given counts
    QStringList files;
    bool onlyFiles = false;
    // Every argument is looked at, also after an error, so that --help
    // anywhere on the line is answered.
    const auto refuse = [&options](const QString &error) {
        if (options.error.isEmpty())
            options.error = error;
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (onlyFiles || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            files << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            onlyFiles = true;
            continue;
        }
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            options.help = true;
            continue;
        }
        if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            options.version = true;
            continue;
        }
        const QString bare = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (isOneOf(bare, std::begin(QtOptionsWithValue), std::end(QtOptionsWithValue))) {
            ++i; // its value, if any
            continue;
        }
        if (isOneOf(bare, std::begin(QtFlags), std::end(QtFlags)) || bare.startsWith(QLatin1String("style="))
            || bare.startsWith(QLatin1String("stylesheet=")) || bare.startsWith(QLatin1String("qmljsdebugger=")))
            continue;
        if (!argument.startsWith(QLatin1String("--"))) {
            refuse(unknownOption(argument));
            continue;
        }
        const qsizetype equals = bare.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? bare : bare.left(equals);
        if (name == QLatin1String("fill-screen")) {
            if (equals >= 0)
                refuse(QStringLiteral("--fill-screen не принимает значения: %1").arg(argument));
            options.fillScreen = true;
        } else if (name == QLatin1String("scale") || name == QLatin1String("seed") || name == QLatin1String("variants")
                   || name == QLatin1String("output") || name == QLatin1String("variant")) {
            if (equals >= 0)
                values.insert(name, bare.mid(equals + 1));
            else if (i + 1 < arguments.size())
                values.insert(name, arguments.at(++i));
            else
                refuse(QStringLiteral("После --%1 нужно значение.").arg(name));
        } else {
            refuse(unknownOption(QStringLiteral("--") + name));
        }
    }
    if (files.size() > 1)
        refuse(QStringLiteral("Лишний аргумент: %1").arg(files.at(1)));
    if (!files.isEmpty())
        options.file = files.first();
    if (options.error.isEmpty())
        validate(options, values);
    return options;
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
        "  --output <файл>       Файл PDF для --variants (без расширения имя получит\n"
        "                        «.pdf»); файл с этим именем заменяется.\n"
        "  --variant <номер>     С --seed: начать с графа этого варианта контрольной\n"
        "                        (от 1 до 200), как на его листе.\n"
        "  файл                  Файл списка рёбер: открыть при запуске, как\n"
        "                        «Загрузить».\n"
        "\n"
        "Код выхода: 0 — готово, 1 — не удалось (нет дисплея, файл не записан),\n"
        "2 — неверная командная строка.\n"
        "Клавиши в окне — F1.\n");
}

StartOptions commandLineOptions(int argc, char *argv[])
{
    const StartOptions options = parseOptions(argumentList(argc, argv));
    if (options.help) {
        print(stdout, helpText());
        std::exit(0);
    }
    if (options.version) {
        print(stdout, QStringLiteral("virlan " VIRLAN_VERSION "\n"));
        std::exit(0);
    }
    if (!options.error.isEmpty()) {
        print(stderr, options.error + QStringLiteral("\nПодробнее: virlan --help\n"));
        std::exit(ExitUsage);
    }
    return options;
}

// Lets the variants be written where there is no display. It has to run before the application
// object is made, because Qt chooses its platform then.
void useOffscreenForVariants(int argc, char *argv[])
{
    bool variants = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        // A platform named on the command line wins, wherever it stands: with "--variants 5
        // -platform xcb" the environment is left alone.
        if (argument == "-platform" || argument == "--platform" || argument.startsWith("-platform=")
            || argument.startsWith("--platform="))
            return;
        if (argument == "--variants" || argument.startsWith("--variants="))
            variants = true;
    }
    // A value that only begins with "offscreen" is kept too, as it may carry parameters for the
    // platform.
    if (variants && !qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

namespace {

void endAtPlatformFailure(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        s_held.append({type, QByteArray(context.category), message});
        return;
    }
    // Qt's own words for this (no platform plugin could be initialized) would
    // be followed by an abort; the reason is the display.
    print(stderr, QStringLiteral("Окно показать негде: %1.\n").arg(s_displayNamed));
    std::_Exit(ExitFailure);
}

QString displayNamed(int argc, char *argv[])
{
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-platform" || argument == "--platform")
            return QStringLiteral("не удалось запустить платформу «%1»").arg(QString::fromLocal8Bit(argv[i + 1]));
    }
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return QStringLiteral("не удалось запустить платформу «%1» (QT_QPA_PLATFORM)")
            .arg(qEnvironmentVariable("QT_QPA_PLATFORM"));
    QStringList displays;
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            displays << QStringLiteral("%1=%2").arg(QLatin1String(variable), qEnvironmentVariable(variable));
    }
    if (displays.isEmpty())
        return QStringLiteral("нет дисплея (не заданы ни DISPLAY, ни WAYLAND_DISPLAY); без дисплея работают "
                              "--help, --version и --variants");
    return QStringLiteral("не удалось подключиться к дисплею (%1)").arg(displays.join(QStringLiteral(", ")));
}

} // namespace

void chooseDisplay(int argc, char *argv[], const StartOptions &options)
{
    if (options.variants)
        useOffscreenForVariants(argc, argv);
    s_displayNamed = displayNamed(argc, argv);
    s_qtMessages = qInstallMessageHandler(endAtPlatformFailure);
}

namespace {

// Whether path names a regular file; stat follows links and opens nothing.
bool isRegularFile(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// The file the variants go to: ".pdf" is added to a name without an
// extension, unless something other than a regular file (a folder, a pipe, a
// device) has that name: that is refused under the name given.
QString pdfPathFor(const QString &given)
{
    const QString name = QFileInfo(given).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.lastIndexOf(QLatin1Char('.')) > 0)
        return given;
    struct stat info {};
    if (::stat(QFile::encodeName(given).constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return given;
    return given + QStringLiteral(".pdf");
}

} // namespace

int writeVariants(const StartOptions &options)
{
    const QString path = pdfPathFor(options.output);
    // A command line asks no question: a file there is replaced, and the run says so.
    const bool replacing = isRegularFile(path);
    const int code = variants::writeFromCommandLine(path, *options.variants, options.seed);
    if (code != 0)
        return ExitFailure;
    if (replacing)
        print(stdout, QStringLiteral("Файл «%1» заменён.\n").arg(QDir::toNativeSeparators(path)));
    return 0;
}

void applyOptions(TfrmMain &window, const StartOptions &options)
{
    if (options.seed)
        window.intake().setSeed(*options.seed);
    if (options.variant)
        window.intake().openVariant(*options.seed, *options.variant);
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
