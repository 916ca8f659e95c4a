// Printed variants of a test: the command line that asks for them, the
// graphs (the window's random graphs of the same seed), the answer key (the
// conversion's own tables) and the PDF file, written whole or not at all.
#include "editing/practice_graph.h"
#include "fake_modal_world.h"
#include "test_graphs.h"
#include "ui/window/main_form.h"
#include "ui/dialogs/keys_help.h"
#include "ui/window/graph_intake.h"
#include "ui/start_up.h"
#include "ui/output/variant_sheets.h"
#include "ui/dialogs/variants_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashSeed>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Everything in a folder, hidden files too, so that a file left behind shows.
QStringList entriesOf(const QString &folder)
{
    // System brings in broken links and pipes, which the failure tests put in the folder and
    // expect to find afterwards. Sorting by name lets two listings be compared as lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A file that cannot be opened gives empty content, so the comparison that follows fails instead
// of the read.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held. A write that takes fewer bytes than given counts as a failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int pagesOf(const QByteArray &pdf)
{
    // The look-ahead leaves out /Type /Pages, the node of the page tree, which would otherwise add
    // to the count. Latin-1 turns each byte into one character, so the binary parts of the PDF do
    // not disturb the search.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-z])"));
    int pages = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++pages;
    return pages;
}

// A word of a PDF page and its box in points from the page's top left
// corner, as poppler reads them.
struct Word
{
    // The text as pdftotext prints it. Words are compared only between two files read the same
    // way, so its escapes need no decoding.
    QString text;
    QRectF box;
};

// Runs pdftotext on a single page, as both -f and -l name it, and reads its standard output. If
// the program does not start, fails or takes over a minute the list is empty, so callers must
// check that they got words.
QList<Word> wordsOf(const QString &pdf, int page)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                               QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return {};
    // Groups 1 to 4 are the left, top, right and bottom edges, group 5 the word itself; the box
    // below is built from them in that order.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (auto it = word.globalMatch(QString::fromUtf8(reader.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.captured(5),
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// The creation date in a PDF's information, "D:…" as written.
QByteArray creationDateOf(const QByteArray &pdf)
{
    // Without a date in the file there is no match and the result is empty. The brackets around
    // the date are left out, the leading D: is kept.
    static const QRegularExpression date(QStringLiteral("/CreationDate \\((D:[^)]*)\\)"));
    return date.match(QString::fromLatin1(pdf)).captured(1).toLatin1();
}

// Whether the table of places at the file's end points at each object.
bool objectPlacesAreTrue(const QByteArray &pdf)
{
    // The last startxref is the one in force. The number on the line after it, 9 characters on, is
    // the byte offset of the table; 32 bytes from there are enough for the heading with the number
    // of objects.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype xref = pdf.mid(startxref + 9).trimmed().split('\n').value(0).toLongLong();
    static const QRegularExpression head(QStringLiteral("^xref\\n0 ([0-9]+)\\n"));
    const QRegularExpressionMatch m = head.match(QString::fromLatin1(pdf.mid(xref, 32)));
    if (startxref < 0 || !m.hasMatch())
        return false;
    const int objects = m.captured(1).toInt();
    // Entry 0 heads the list of free objects and points at none, so checking starts at 1.
    for (int i = 1; i < objects; ++i) {
        // Entries are exactly 20 bytes: ten digits of offset, a space, five of generation, a
        // space, the letter n or f, and a two-byte line end. So entry i starts i * 20 bytes after
        // the heading, and its letter is at 10 + 1 + 5 + 1 = 17.
        const QByteArray line = pdf.mid(xref + m.capturedLength(0) + i * 20, 20);
        if (line.size() != 20)
            return false;
        const qsizetype at = line.left(10).toLongLong();
        // An entry in use must lead to the very start of its object: the offset of entry 3 has to
        // land on "3 0 obj". One byte off, and a PDF reader would look in the wrong place.
        if (line.at(17) == 'n' && !pdf.mid(at).startsWith(QByteArray::number(i) + " 0 obj"))
            return false;
    }
    // A table with entry 0 alone has had nothing checked, so it does not pass.
    return objects > 1;
}

// While alive, no file of this process grows beyond limit bytes, and a write
// past the limit fails with EFBIG instead of ending the process.
class FileSizeLimit
{
public:
    // The signal is ignored before the limit comes down. The other way round, a write in between
    // could end the process, which is what SIGXFSZ does by default.
    explicit FileSizeLimit(rlim_t limit)
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &m_savedAction);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Starts from the limits as found, so the hard limit stays. Only the soft one is lowered,
        // and a process without privileges may raise that again.
        rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undone in reverse order: the limit goes back up while the signal is still ignored.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        ::sigaction(SIGXFSZ, &m_savedAction, nullptr);
    }
    // A copy would put the saved limit and signal action back a second time, perhaps in the middle
    // of another limit's life.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved {};
    struct sigaction m_savedAction {};
};

// The tables of a graph by their definitions: the incidence matrix " 1" where
// a vertex ends an edge, else " 0"; the adjacency matrix " X" for joined
// vertices, " O" on the diagonal, else empty; the neighbours in ascending order.
variants::Variant tablesByDefinition(const QStringList &edges)
{
    // Worked out from the edges alone, without the conversion, so that agreement with the answer
    // key means something. For 0;2 1;2 2;5 7;9, row 2 gets the incidence cells 1 1 1 0, an X under
    // 0, 1 and 5 with O under 2, and the list V0 V1 V5.
    variants::Variant v;
    v.edges = edges;
    for (int row = 0; row < Vertices; ++row) {
        QStringList incidence;
        QStringList adjacency(Vertices, QString());
        adjacency[row] = token::Diagonal;
        for (const QString &edge : edges) {
            const int a = edgeitem::first(edge);
            const int b = edgeitem::second(edge);
            // One cell per edge, in the edges' order, so the row is as long as the list of edges.
            incidence << (a == row || b == row ? token::One : token::Zero);
            // Both ends are tested because a row may be either end of an edge; so every edge marks
            // two rows, and the matrix comes out symmetric.
            if (a == row)
                adjacency[b] = token::Joined;
            if (b == row)
                adjacency[a] = token::Joined;
        }
        QStringList lists;
        // Walking the columns from 0 up sorts the neighbours whatever the order of the edges, and
        // names a vertex once even if two edges lead to it.
        for (int col = 0; col < Vertices; ++col)
            if (adjacency.at(col) == token::Joined)
                lists << token::vertex(col);
        // Padded with empty cells to the width of the lists' grid without its first column,
        // because the key's lists have that length and are compared whole.
        while (lists.size() < GraphState::ListsColCount - 1)
            lists << QString();
        v.incidence << incidence;
        v.adjacency << adjacency;
        v.lists << lists;
    }
    return v;
}

} // namespace

// Every test works in a fresh folder and with the environment variables it needs. The window tests
// run the real form against a FakeModalWorld, which records each request for variants and each
// message, and answers with what the test has queued, so no dialog waits for a user.
class TestVariants : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandLine_data();
    void commandLine();
    void variantsTakeTheOffscreenPlatform_data();
    void variantsTakeTheOffscreenPlatform();
    void variantsAreTheWindowsRandomGraphs();
    void answerKeyIsWhatTheConversionShows_data();
    void answerKeyIsWhatTheConversionShows();
    void pdfHasAPagePerVariantThenTheAnswers_data();
    void pdfHasAPagePerVariantThenTheAnswers();
    void printerGetsTheSamePages_data();
    void printerGetsTheSamePages();
    void pdfIsTheSameBytesForTheSameSeed_data();
    void pdfIsTheSameBytesForTheSameSeed();
    void writeReplacesTheFileThroughALink();
    void writeFailsWithWordsAndLeavesNothing_data();
    void writeFailsWithWordsAndLeavesNothing();
    void variantsButtonWritesWhatWasChosen_data();
    void variantsButtonWritesWhatWasChosen();
    void variantsProposeTheWindowsSeed();
    void variantsButtonBelongsToEditing();
    void dialogReadsCountAndSeed_data();
    void dialogReadsCountAndSeed();

private:
    // Made anew in init, which also drops the folder of the test before with all it holds.
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_platform;
    // Null when TZ was not set at all, which cleanup must tell from a TZ set to nothing.
    QByteArray m_zone;
};

// Qt Test runs this before every row, not once per test method.
void TestVariants::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_platform = qgetenv("QT_QPA_PLATFORM");
    m_zone = qgetenv("TZ");
    // A build environment may have this variable set, and it would fix the creation date in tests
    // that expect the present time.
    qunsetenv("SOURCE_DATE_EPOCH");
}

void TestVariants::cleanup()
{
    qputenv("QT_QPA_PLATFORM", m_platform);
    // Writing back a null value would leave TZ set but empty, which is not the same as unset: the
    // C library then takes UTC instead of the machine's zone.
    if (m_zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", m_zone);
    qunsetenv("SOURCE_DATE_EPOCH");
    // A window left on screen could take the focus from a later test, so the test that left it is
    // the one to fail.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(QStringLiteral("still shown: ") + w->metaObject()->className()));
}

// Arguments are given without the program's name, which the test puts in front. In rows with an
// error, the count, output and seed are not compared.
void TestVariants::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("count");     // 0 for no variants
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("seed");  // "" for none
    QTest::addColumn<QString>("error"); // words the error holds, "" for none

    QTest::newRow("a class of 30") << QStringList {"--variants", "30", "--seed", "2026", "--output", "v.pdf"} << 30
                                   << "v.pdf" << "2026" << "";
    // Also the form with an equals sign, and a path with a space, which is still one argument.
    QTest::newRow("one, seed drawn at random") << QStringList {"--variants=1", "--output=/tmp/a b.pdf"} << 1
                                               << "/tmp/a b.pdf" << "" << "";
    QTest::newRow("the most") << QStringList {"--output", "v.pdf", "--variants", "200"} << 200 << "v.pdf" << "" << "";
    QTest::newRow("none") << QStringList {"--variants", "0", "--output", "v.pdf"} << 0 << "" << ""
                          << "от 1 до 200, а не «0»";
    QTest::newRow("too many") << QStringList {"--variants", "201", "--output", "v.pdf"} << 0 << "" << ""
                              << "от 1 до 200, а не «201»";
    // The words wanted are those about the count, so -3 must be taken as the value of --variants
    // and not as an option of its own.
    QTest::newRow("below zero") << QStringList {"--variants", "-3", "--output", "v.pdf"} << 0 << "" << ""
                                << "Число вариантов";
    QTest::newRow("no number") << QStringList {"--variants", "тридцать", "--output", "v.pdf"} << 0 << "" << ""
                               << "Число вариантов";
    // No rounding: 2.5 is refused, not taken as 2 or 3.
    QTest::newRow("a fraction") << QStringList {"--variants", "2.5", "--output", "v.pdf"} << 0 << "" << ""
                                << "Число вариантов";
    QTest::newRow("no file") << QStringList {"--variants", "3"} << 0 << "" << "" << "--output <файл.pdf>";
    // An output given but empty is refused with the same words as one not given.
    QTest::newRow("an empty file name") << QStringList {"--variants", "3", "--output", ""} << 0 << "" << ""
                                        << "--output <файл.pdf>";
    QTest::newRow("a file without variants") << QStringList {"--output", "v.pdf"} << 0 << "" << ""
                                             << "вместе с --variants";
    QTest::newRow("a bad seed with variants") << QStringList {"--variants", "3", "--output", "v.pdf", "--seed", "x"}
                                              << 0 << "" << "" << "Начальное число";
    // The option is last and has no value. Only its name is looked for in the error, not the
    // wording.
    QTest::newRow("no value") << QStringList {"--variants"} << 0 << "" << "" << "variants";
}

void TestVariants::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, count);
    QFETCH(QString, output);
    QFETCH(QString, seed);
    QFETCH(QString, error);

    const StartOptions options = parseOptions(QStringList {QStringLiteral("virlan")} + arguments);
    // Any words around the expected ones are allowed, and nothing else in the options is looked at
    // after an error.
    if (!error.isEmpty()) {
        QVERIFY2(options.error.contains(error), qPrintable(options.error));
        return;
    }
    QVERIFY2(options.error.isEmpty(), qPrintable(options.error));
    QCOMPARE(options.variants.value_or(0), count);
    QCOMPARE(options.output, output);
    // Whether a seed was given is checked apart from its value, since 0 is a seed like any other
    // and must not mean "none".
    QCOMPARE(options.seed.has_value(), !seed.isEmpty());
    if (options.seed)
        QCOMPARE(QString::number(*options.seed), seed);
    // Both options must be named in the help too, so an option cannot be renamed without its
    // description.
    for (const char *option : {"--variants", "--output"})
        QVERIFY(helpText().contains(QLatin1String(option)));
}

void TestVariants::variantsTakeTheOffscreenPlatform_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("before"); // QT_QPA_PLATFORM
    QTest::addColumn<QByteArray>("after");

    // A null value stands for a variable that is not set, here and in the test.
    QTest::newRow("variants, no platform set") << QStringList {"--variants", "3"} << QByteArray() << QByteArray("offscreen");
    QTest::newRow("variants, the desktop's platform")
        << QStringList {"--variants=3"} << QByteArray("wayland;xcb") << QByteArray("offscreen");
    // A value that already selects offscreen is kept whole: replacing it would lose the screen
    // described in its configuration.
    QTest::newRow("variants, offscreen with a screen of its own")
        << QStringList {"--variants", "3"} << QByteArray("offscreen:configfile=s.json")
        << QByteArray("offscreen:configfile=s.json");
    // An explicit -platform wins over the offscreen default, so the variable stays as it was.
    QTest::newRow("variants, a platform argument")
        << QStringList {"-platform", "xcb", "--variants", "3"} << QByteArray("xcb") << QByteArray("xcb");
    // Without --variants there is a window to show, and the desktop's platform must not be
    // touched.
    QTest::newRow("the window") << QStringList {"--seed", "3"} << QByteArray("xcb") << QByteArray("xcb");
}

void TestVariants::variantsTakeTheOffscreenPlatform()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    if (before.isNull())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", before);
    // Owns the characters that argv points to, so the list is filled before any pointer is taken
    // and lives until the call has returned.
    QList<QByteArray> bytes {"virlan"};
    for (const QString &argument : arguments)
        bytes << argument.toLocal8Bit();
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    // Only the variable is checked. Qt reads it when the application object is made, and the one
    // running this test was made long ago; for the same reason the program has to make this call
    // before creating its own.
    useOffscreenForVariants(int(argv.size()), argv.data());
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), after);
}

void TestVariants::variantsAreTheWindowsRandomGraphs()
{
    // «Случайный граф» in a window started with --seed 2026, five times.
    FakeModalWorld fake;
    TfrmMain form(fake);
    // The seed starts the sequence and each click draws the next graph from it, so variant k must
    // equal the graph after click k. A teacher can then bring a printed variant back on screen by
    // counting clicks.
    form.intake().setSeed(2026);
    for (int k = 1; k <= 5; ++k) {
        form.btnRandomGraph->click();
        QCOMPARE(variants::variant(2026, k).edges, form.state().lb.items());
    }
    // Guards against a generator that ignores its seed, which the loop above would not show if the
    // window ignored it too.
    QVERIFY(variants::edgesOf(2026, 1) != variants::edgesOf(2027, 1));
}

void TestVariants::answerKeyIsWhatTheConversionShows_data()
{
    QTest::addColumn<QStringList>("edges");

    // Vertex 2 has three neighbours, while 3, 4, 6 and 8 have none, so empty rows and lists are
    // covered as well.
    QTest::newRow("a star and an edge apart") << QStringList {"0;2", "1;2", "2;5", "7;9"};
    QTest::newRow("variant 1 of seed 5") << variants::edgesOf(5, 1);
    // The ends of the ranges: the highest variant number with the lowest seed.
    QTest::newRow("variant 200 of seed 0") << variants::edgesOf(0, 200);
    // Twelve edges: the incidence matrix as wide as it gets, and stage two
    // longer than the ten vertex rows.
    QStringList twelve;
    // Takes the first variant of the seed that has the most edges. If a change to the generator
    // leaves none among the first 200, the comparison below fails rather than letting a smaller
    // graph stand in the row unnoticed.
    for (int k = 1; twelve.size() != practice::MostEdges && k <= variants::MostVariants; ++k)
        twelve = variants::edgesOf(2026, k);
    QCOMPARE(twelve.size(), practice::MostEdges);
    QTest::newRow("twelve edges") << twelve;
}

// The key is checked twice: against the tables built by definition, then against the grids of a
// conversion clicked through step by step. The first shows that it is correct, the second that a
// pupil will see the same on screen.
void TestVariants::answerKeyIsWhatTheConversionShows()
{
    QFETCH(QStringList, edges);

    const variants::Variant key = variants::solve(edges);
    QCOMPARE(key.edges, edges);
    const variants::Variant defined = tablesByDefinition(edges);
    QCOMPARE(key.incidence, defined.incidence);
    QCOMPARE(key.adjacency, defined.adjacency);
    QCOMPARE(key.lists, defined.lists);

    // Clicked as the window clicks: each table as shown when its stage ends.
    testgraphs::Conversion c(edges);
    int checked = 0;
    // Stops once three stages have ended. The bound of 200 clicks turns a conversion that never
    // gets there into a failed count below instead of a test without end.
    for (int click = 0; click < 200 && checked < 3; ++click) {
        const StepReport r = c.click();
        if (!r.stageEnded)
            continue;
        for (int row = 0; row < Vertices; ++row) {
            for (int col = 0; col < Vertices; ++col) {
                // The matrix grids have a heading row and a heading column, hence + 1 on both; the
                // lists' grid has only a heading column, so its row is taken as it is.
                if (r.stage == 1)
                    QCOMPARE(c.s.gridms.Cells(col + 1, row + 1), key.adjacency.at(row).at(col));
                // A list in the key may be shorter than ten cells, so the column is checked before
                // it is used.
                if (r.stage == 2 && col < key.lists.at(row).size())
                    QCOMPARE(c.s.gridls.Cells(col + 1, row), key.lists.at(row).at(col));
            }
            // The stage stands in the loop's condition, so the columns are walked only when stage
            // 0 ended. Their number is that of the edges, not of the vertices.
            for (int col = 0; r.stage == 0 && col < edges.size(); ++col)
                QCOMPARE(c.s.gridmi.Cells(col + 1, row + 1), key.incidence.at(row).at(col));
        }
        ++checked;
    }
    // Without this, a conversion that never ended a stage would pass with no cell compared.
    QCOMPARE(checked, 3);
}

void TestVariants::pdfHasAPagePerVariantThenTheAnswers_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");

    // A page per variant, then the answers three to a page: 1 + 1 = 2 and 3 + 1 = 4, but the
    // fourth variant starts a second page of answers, 4 + 2 = 6.
    QTest::newRow("one: its page and a page of answers") << 1 << 2;
    QTest::newRow("three: one page of answers") << 3 << 4;
    QTest::newRow("four: a second page of answers") << 4 << 6;
}

void TestVariants::pdfHasAPagePerVariantThenTheAnswers()
{
    QFETCH(int, count);
    QFETCH(int, pages);

    // The Cyrillic name also shows that the path reaches the file system in the right encoding.
    const QString path = m_dir->filePath(QStringLiteral("варианты.pdf"));
    // An empty string means success; otherwise the words of the error come back.
    QCOMPARE(variants::writePdf(path, count, 5), QString());
    // The count worked out beforehand must agree with the pages found in the file below.
    QCOMPARE(variants::pageCount(count), pages);
    const QByteArray pdf = contentOf(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QCOMPARE(pagesOf(pdf), pages);
    // Nothing but the PDF may remain, so a temporary file left beside it would fail the test.
    QCOMPARE(entriesOf(m_dir->path()), QStringList {QStringLiteral("варианты.pdf")});
}

void TestVariants::printerGetsTheSamePages_data()
{
    QTest::addColumn<int>("pageSize"); // QPageSize::PageSizeId
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("setup");  // the margins as the print dialog leaves them
    QTest::addColumn<qreal>("left");     // where the file's content box lands, in millimetres
    QTest::addColumn<qreal>("scale");    // and how much smaller it is

    // On A4 the content box stays 15 mm in at full size whatever margins the dialog left, so the
    // four A4 rows expect the same place.
    QTest::newRow("A4, the printer's own margins") << int(QPageSize::A4) << int(QPageLayout::Portrait) << "own" << 15.0 << 1.0;
    QTest::newRow("A4, narrow margins chosen") << int(QPageSize::A4) << int(QPageLayout::Portrait) << "narrow" << 15.0 << 1.0;
    QTest::newRow("A4, wide margins chosen") << int(QPageSize::A4) << int(QPageLayout::Portrait) << "wide" << 15.0 << 1.0;
    QTest::newRow("A4, the whole sheet") << int(QPageSize::A4) << int(QPageLayout::Portrait) << "full page" << 15.0 << 1.0;
    // 180 x 118 mm within the margins: the 267 mm of content shrunk to
    // 118, and centred across.
    QTest::newRow("A5 across, the layout shrunk") << int(QPageSize::A5) << int(QPageLayout::Landscape) << "own"
                                                  << 15 + (180 - 180 * 118 / 267.0) / 2 << 118 / 267.0;
}

void TestVariants::printerGetsTheSamePages()
{
    QFETCH(int, pageSize);
    QFETCH(int, orientation);
    QFETCH(QString, setup);
    QFETCH(qreal, left);
    QFETCH(qreal, scale);

    // A printer that prints to a file, as the print dialog's "print to file"
    // does. The machine's printers play no part: the print system is asked
    // at a socket where none listens, and answers at once.
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir->filePath(QStringLiteral("no-print-system"))));
    const QString path = m_dir->filePath(QStringLiteral("printed.pdf"));
    // The printer's resolution need not be that of the file; positions are compared in points,
    // where the two can meet.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(pageSize)));
    printer.setPageOrientation(QPageLayout::Orientation(orientation));
    // With "own" no branch is taken and the margins stay as the printer has them.
    if (setup == "narrow")
        QVERIFY(printer.setPageMargins(QMarginsF(3, 3, 3, 3), QPageLayout::Millimeter));
    else if (setup == "wide")
        QVERIFY(printer.setPageMargins(QMarginsF(30, 25, 30, 25), QPageLayout::Millimeter));
    else if (setup == "full page")
        printer.setFullPage(true);
    QCOMPARE(variants::print(printer, 4, 9), QString());
    QCOMPARE(pagesOf(contentOf(path)), variants::pageCount(4));
    // Printing refuses a bad count with the same words as the rest of the program.
    QCOMPARE(variants::print(printer, 0, 9), variants::countRefusal(0));

    // Every word of a variant's page and of an answer page where the file
    // has it, moved onto this page's content box.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is missing");
    // The same four variants of the same seed, written as a file, are the reference for the
    // printed pages.
    const QString file = m_dir->filePath(QStringLiteral("file.pdf"));
    QCOMPARE(variants::writePdf(file, 4, 9), QString());
    constexpr qreal PointsPerMm = 72 / 25.4;
    // Top left corner of the content box in the file: 15 mm from both edges, turned from
    // millimetres into points at 72 to the inch.
    const QPointF from = QPointF(15, 15) * PointsPerMm;
    // The same corner on the printed page. For A5 across, the width is 180 * 118 / 267, about 79.6
    // mm, so the left edge is 15 + (180 - 79.6) / 2, about 65.2 mm; the top stays at 15 mm.
    const QPointF to = QPointF(left, 15) * PointsPerMm;
    // Text shrunk to a few points measures a little differently.
    const qreal tolerance = scale == 1 ? 0.2 : 2.0; // points
    // The first page is a variant, the last a page of answers, so both kinds of layout are
    // measured.
    for (const int page : {1, variants::pageCount(4)}) {
        const QList<Word> filed = wordsOf(file, page);
        const QList<Word> printed = wordsOf(path, page);
        // If pdftotext failed for both files, two empty lists would match; asking for more than
        // twenty words rules that out.
        QVERIFY(filed.size() > 20);
        QCOMPARE(printed.size(), filed.size());
        for (const Word &word : filed) {
            // The word's distance from the corner of the content box in the file is scaled, then
            // measured off from the corner on this page.
            const QPointF expected = to + (word.box.topLeft() - from) * scale;
            // The same text occurs many times on a page of tables, so text alone does not pair two
            // words. The nearest one with equal text is taken, and it must lie within the
            // tolerance.
            qreal nearest = 1e9;
            for (const Word &other : printed)
                if (other.text == word.text)
                    nearest = std::min(nearest, QLineF(other.box.topLeft(), expected).length());
            QVERIFY2(nearest < tolerance, qPrintable(QStringLiteral("page %1: «%2» is %3 pt from %4, %5 pt")
                                                         .arg(page)
                                                         .arg(word.text)
                                                         .arg(nearest)
                                                         .arg(expected.x())
                                                         .arg(expected.y())));
        }
    }
}

// SOURCE_DATE_EPOCH is a count of seconds since the start of 1970 in UTC. A row either fixes the
// date with it, leaves the date to the clock, or expects a refusal.
void TestVariants::pdfIsTheSameBytesForTheSameSeed_data()
{
    QTest::addColumn<QByteArray>("zone");  // TZ, the clock's time zone
    QTest::addColumn<QByteArray>("epoch"); // SOURCE_DATE_EPOCH, null for none
    QTest::addColumn<QByteArray>("date");  // the file's creation date, "" for now
    QTest::addColumn<QString>("error");    // words the refusal holds, "" for none

    QTest::newRow("a build's date") << QByteArray("UTC") << QByteArray("1767225600") << QByteArray("D:20260101000000Z")
                                    << "";
    // The writer's own date is longer there, "…+03'00'": the objects after it move.
    QTest::newRow("a build's date, the clock in Moscow")
        << QByteArray("Europe/Moscow") << QByteArray("1767225600") << QByteArray("D:20260101000000Z") << "";
    // Zero is a real date here and must not be taken for "not set".
    QTest::newRow("the first second") << QByteArray("UTC") << QByteArray("0") << QByteArray("D:19700101000000Z") << "";
    // One second later the year would need five digits, and the date format has room for four; the
    // last row of the table crosses that line and is refused.
    QTest::newRow("the last second a file can say")
        << QByteArray("UTC") << QByteArray("253402300799") << QByteArray("D:99991231235959Z") << "";
    QTest::newRow("none: now") << QByteArray("UTC") << QByteArray() << QByteArray() << "";
    QTest::newRow("none: now, in Moscow") << QByteArray("Europe/Moscow") << QByteArray() << QByteArray() << "";
    // Set but empty counts as not set, unlike text that is no number.
    QTest::newRow("set empty: now") << QByteArray("UTC") << QByteArray("") << QByteArray() << "";
    QTest::newRow("not a number") << QByteArray("UTC") << QByteArray("завтра") << QByteArray() << "а не «завтра»";
    QTest::newRow("before 1970") << QByteArray("UTC") << QByteArray("-1") << QByteArray()
                                 << "SOURCE_DATE_EPOCH должно быть числом";
    QTest::newRow("a fraction") << QByteArray("UTC") << QByteArray("1767225600.5") << QByteArray()
                                << "а не «1767225600.5»";
    QTest::newRow("past the year 9999") << QByteArray("UTC") << QByteArray("253402300800") << QByteArray()
                                        << "SOURCE_DATE_EPOCH";
}

void TestVariants::pdfIsTheSameBytesForTheSameSeed()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, epoch);
    QFETCH(QByteArray, date);
    QFETCH(QString, error);

    qputenv("TZ", zone);
    // For a null value the variable stays unset, as init left it.
    if (!epoch.isNull())
        qputenv("SOURCE_DATE_EPOCH", epoch);
    const QString path = m_dir->filePath(QStringLiteral("v.pdf"));
    // The PDF gives whole seconds: a file made at 12:00:00.7 says 12:00:00, which is earlier than
    // the true start of the writing. A second of slack on both sides allows for that.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const QString written = variants::writePdf(path, 2, 5);
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
    if (!error.isEmpty()) {
        QVERIFY2(written.contains(error), qPrintable(written));
        // A refused date must not leave a file behind, not even an empty one.
        QCOMPARE(entriesOf(m_dir->path()), QStringList());
        return;
    }
    QCOMPARE(written, QString());
    const QByteArray first = contentOf(path);
    if (date.isEmpty()) {
        // Qt's own clock: local time and its offset from UTC.
        const QByteArray now = creationDateOf(first);
        // Skips the D: and takes the 14 digits of year, month, day, hour, minute and second.
        QDateTime made = QDateTime::fromString(QString::fromLatin1(now.mid(2, 14)), QStringLiteral("yyyyMMddHHmmss"));
        static const QRegularExpression offset(QStringLiteral("([+-])([0-9]{2})'([0-9]{2})'$"));
        const QRegularExpressionMatch m = offset.match(QString::fromLatin1(now));
        // +03'00' gives 3 * 3600 + 0 = 10800 seconds. A date without such an ending counts as UTC.
        const int east = m.hasMatch() ? m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60 : 0;
        // The digits are local time. With the offset attached they name a moment, which can be
        // compared with the UTC times taken around the writing.
        made.setOffsetFromUtc(m.captured(1) == QLatin1String("-") ? -east : east);
        QVERIFY2(made.isValid() && made >= before && made <= after, now.constData());
        // Two files dated by the clock may differ in their seconds, so comparing bytes makes sense
        // only for a fixed date.
        return;
    }
    QCOMPARE(creationDateOf(first), date);
    // Putting in a date of another length moves all that follows it, so the table of offsets has
    // to follow; a PDF reader finds the objects through it.
    QVERIFY(objectPlacesAreTrue(first));
    QCOMPARE(pagesOf(first), variants::pageCount(2));

    // Made again as by other runs, each with the process's hash seed drawn
    // anew: the same bytes.
    for (int run = 2; run <= 8; ++run) {
        // The order of a QHash depends on this seed, which differs from run to run of a program.
        // Output written in such an order would differ here, while repeating the call under one
        // seed might never show it.
        QHashSeed::resetRandomGlobalSeed();
        QCOMPARE(variants::writePdf(path, 2, 5), QString());
        QVERIFY2(contentOf(path) == first, qPrintable(QStringLiteral("run %1 wrote other bytes").arg(run)));
    }
    // Another date changes the date alone.
    qputenv("SOURCE_DATE_EPOCH", "86400");
    QCOMPARE(variants::writePdf(path, 2, 5), QString());
    QByteArray other = contentOf(path);
    // 86400 seconds are exactly one day, hence the second of January 1970.
    QCOMPARE(creationDateOf(other), QByteArray("D:19700102000000Z"));
    // Both dates have the same length, so putting the first one back must restore the file byte
    // for byte. Anything else that depended on the time would remain as a difference.
    QVERIFY(other.replace("D:19700102000000Z", date) == first);
}

void TestVariants::writeReplacesTheFileThroughALink()
{
    const QString file = m_dir->filePath(QStringLiteral("old.pdf"));
    const QString link = m_dir->filePath(QStringLiteral("link.pdf"));
    QVERIFY(writeFile(file, "old"));
    // Not the mode a new file usually gets, so finding it afterwards shows that the old file's
    // permissions were kept.
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    // The link's target is relative, so it has to be resolved from the link's own folder and not
    // from the current one.
    QVERIFY(QFile::link(QStringLiteral("old.pdf"), link));

    QCOMPARE(variants::writePdf(link, 2, 7), QString());
    // Had the new file simply been moved onto the given path, the link would now be a plain file
    // and old.pdf would still hold the old bytes.
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(contentOf(file).startsWith("%PDF-"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    // The mask keeps the permission bits and drops those for the type of file.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    QCOMPARE(entriesOf(m_dir->path()), (QStringList {QStringLiteral("link.pdf"), QStringLiteral("old.pdf")}));
}

// The setup names the obstacle that the test puts in the way. The paths differ, but v.pdf with its
// old content is in the folder in every row.
void TestVariants::writeFailsWithWordsAndLeavesNothing_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("words"); // the error holds them and, but for a count, the path

    QTest::newRow("no variants") << "file" << 0 << "Число вариантов должно быть от 1 до 200, а не 0.";
    QTest::newRow("too many variants") << "file" << 201 << "а не 201";
    QTest::newRow("a missing folder") << "missing folder" << 3 << "нет такой папки";
    QTest::newRow("a folder") << "folder" << 3 << "это папка, а не файл";
    // Opening a pipe for writing waits until somebody opens it for reading. The refusal has to
    // come before that, or the test would hang here.
    QTest::newRow("a named pipe nobody reads") << "pipe" << 3 << "не обычный файл";
    QTest::newRow("a device") << "device" << 3 << "не обычный файл";
    QTest::newRow("a link to nowhere") << "dangling link" << 3 << "ссылка на файл, которого нет";
    QTest::newRow("a folder that takes no file") << "locked folder" << 3 << "нет прав на запись в эту папку";
    QTest::newRow("the disk full half way") << "file size limit" << 3 << "слишком большим";
}

void TestVariants::writeFailsWithWordsAndLeavesNothing()
{
    QFETCH(QString, setup);
    QFETCH(int, count);
    QFETCH(QString, words);

    const QString folder = m_dir->path();
    QString path = m_dir->filePath(QStringLiteral("v.pdf"));
    // An old file that must stay as it was.
    QVERIFY(writeFile(path, "old"));
    if (setup == "missing folder") {
        path = m_dir->filePath(QStringLiteral("нет/v.pdf"));
    } else if (setup == "folder") {
        path = m_dir->filePath(QStringLiteral("folder.pdf"));
        QVERIFY(QDir(folder).mkdir(QStringLiteral("folder.pdf")));
    } else if (setup == "pipe") {
        path = m_dir->filePath(QStringLiteral("pipe.pdf"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (setup == "device") {
        // A device that exists on every Unix system. It must be neither written to nor replaced by
        // a regular file.
        path = QStringLiteral("/dev/null");
    } else if (setup == "dangling link") {
        path = m_dir->filePath(QStringLiteral("link.pdf"));
        QVERIFY(QFile::link(QStringLiteral("gone.pdf"), path));
    } else if (setup == "locked folder") {
        // Root may write in the folder whatever its mode, so the failure this row expects would
        // not happen.
        if (::geteuid() == 0)
            QSKIP("folder permissions do not bind the superuser");
        // The folder can still be entered and listed, but no file can be made in it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    // Taken after the setup, so the pipe, link or folder just made belongs to what must still be
    // there.
    const QStringList before = entriesOf(folder);

    QString error;
    if (setup == "file size limit") {
        // 1000 bytes hold the start of the PDF but not three variants with their answers. The
        // limit ends with this block, before anything else writes a file.
        const FileSizeLimit limit(1000);
        error = variants::writePdf(path, count, 5);
    } else {
        error = variants::writePdf(path, count, 5);
    }
    // Given back before the checks: a failing check returns at once, and the folder could then not
    // be emptied and removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY2(error.contains(words), qPrintable(error));
    // A bad count is refused whatever the path, so only the other errors must name it, in the
    // system's notation.
    if (count >= variants::FewestVariants && count <= variants::MostVariants)
        QVERIFY2(error.contains(QStringLiteral("«%1»").arg(QDir::toNativeSeparators(path))), qPrintable(error));
    // Neither a half-written file nor a temporary one may be left.
    QCOMPARE(entriesOf(folder), before);
    // In the rows of the locked folder and the file size limit v.pdf is itself the target, so its
    // old content must have outlived the failed attempt.
    QCOMPARE(contentOf(m_dir->filePath(QStringLiteral("v.pdf"))), QByteArray("old"));
    // The pipe or device must still be what it was: a file moved into its place would show here as
    // a regular one.
    if (setup == "pipe" || setup == "device") {
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode));
    }
}

// The name is what the user types, the written one is what should appear in the folder; they
// differ where .pdf has to be added.
void TestVariants::variantsButtonWritesWhatWasChosen_data()
{
    QTest::addColumn<QString>("target"); // "file", "printer" or "cancel"
    QTest::addColumn<QString>("name");   // in the test's folder
    QTest::addColumn<QString>("written"); // the file that holds the pages, "" for none
    QTest::addColumn<QString>("words");  // the error's detail holds them, "" for no error

    QTest::newRow("a PDF file") << "file" << "v.pdf" << "v.pdf" << "";
    QTest::newRow("a name without .pdf gets it") << "file" << "класс 7б" << "класс 7б.pdf" << "";
    QTest::newRow("the printer") << "printer" << "printed.pdf" << "printed.pdf" << "";
    QTest::newRow("cancelled") << "cancel" << "v.pdf" << "" << "";
    QTest::newRow("a missing folder") << "file" << "нет/v.pdf" << "" << "нет такой папки";
    QTest::newRow("a folder") << "file" << "folder.pdf" << "" << "это папка, а не файл";
}

void TestVariants::variantsButtonWritesWhatWasChosen()
{
    QFETCH(QString, target);
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QString, words);

    const QString folder = m_dir->path();
    // Made in every row, though one row uses it, and listed in before, so it belongs to the
    // expected listing in all of them.
    QVERIFY(QDir(folder).mkdir(QStringLiteral("folder.pdf")));
    const QStringList before = entriesOf(folder);
    FakeModalWorld fake;
    TfrmMain form(fake);
    const QStringList edges = form.state().lb.items();
    // With nothing queued the request comes back as cancelled, which is how that row works.
    if (target != QLatin1String("cancel")) {
        VariantsRequest answer;
        answer.count = 2;
        answer.seed = 2026;
        if (target == QLatin1String("printer")) {
            answer.target = VariantsRequest::Target::Printer;
            answer.printer = std::make_shared<QPrinter>();
            answer.printer->setOutputFormat(QPrinter::PdfFormat);
            // The printer writes to a file, so its pages can be counted like those of a saved PDF.
            answer.printer->setOutputFileName(m_dir->filePath(name));
        } else {
            answer.file.FileName = m_dir->filePath(name);
        }
        fake.variantsAnswers.enqueue(answer);
    }
    form.btnVariants->click();

    QCOMPARE(fake.variantsRequests.size(), 1);
    const VariantsRequest asked = fake.variantsRequests.first();
    // The first proposal is 30 variants, whatever the answer then says.
    QCOMPARE(asked.count, 30);
    QVERIFY(asked.file.Filter.endsWith(QStringLiteral("*.pdf")));
    QCOMPARE(asked.file.InitialDir, fake.currentDir);
    // Success and cancelling are silent; a failure shows exactly one message.
    if (words.isEmpty()) {
        QVERIFY(fake.messages.isEmpty());
    } else {
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.messages.first().caption, QStringLiteral("Ошибка"));
        QVERIFY2(fake.messages.first().detail.contains(words), qPrintable(fake.messages.first().detail));
    }
    QStringList expected = before;
    if (!written.isEmpty()) {
        QCOMPARE(pagesOf(contentOf(m_dir->filePath(written))), variants::pageCount(2));
        expected << written;
        // The listing it is compared with is sorted by name, and the new file may belong before
        // folder.pdf.
        expected.sort();
    }
    QCOMPARE(entriesOf(folder), expected);
    // Making variants must leave the user's own graph and the editing mode as they were.
    QCOMPARE(form.state().lb.items(), edges);
    QVERIFY(form.lesson().isEditing());

    // The next time, what was chosen is proposed again.
    form.btnVariants->click();
    // The queue is empty now, so this second request is cancelled; only what it proposes matters.
    QCOMPARE(fake.variantsRequests.size(), 2);
    const VariantsRequest again = fake.variantsRequests.last();
    // A cancelled request leaves the proposal at 30; an accepted one moves it to 2, even if the
    // writing then failed.
    QCOMPARE(again.count, target == QLatin1String("cancel") ? 30 : 2);
    // After a success the name is proposed with its .pdf. After a failure it comes back as typed,
    // so that the user can correct it.
    if (target == QLatin1String("file"))
        QCOMPARE(again.file.FileName, m_dir->filePath(written.isEmpty() ? name : written));
}

void TestVariants::variantsProposeTheWindowsSeed()
{
    // Given --seed, the variants are the graphs the class draws with it.
    FakeModalWorld seeded;
    TfrmMain form(seeded);
    form.intake().setSeed(2026);
    form.btnRandomGraph->click(); // drawing from it does not change it
    form.btnVariants->click();
    form.btnVariants->click();
    QCOMPARE(seeded.variantsRequests.size(), 2);
    // Neither drawing a graph nor a cancelled request uses up the seed: both proposals are the
    // number given.
    QCOMPARE(seeded.variantsRequests.at(0).seed, quint64(2026));
    QCOMPARE(seeded.variantsRequests.at(1).seed, quint64(2026));

    // Without one, a fresh seed each time.
    FakeModalWorld fake;
    TfrmMain unseeded(fake);
    unseeded.btnVariants->click();
    unseeded.btnVariants->click();
    QCOMPARE(fake.variantsRequests.size(), 2);
    // The seeds are 64 bits wide, so two fresh ones being equal by chance is not a practical
    // concern.
    QVERIFY(fake.variantsRequests.at(0).seed != fake.variantsRequests.at(1).seed);
}

void TestVariants::variantsButtonBelongsToEditing()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.show();
    // Shortcuts work only in the active window, so the keys must wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Sends the key where a real keyboard would, to the widget with the focus, or to the form if
    // none has it. That way an input field has its chance to swallow the shortcut.
    const auto ctrlP = [&] {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_P,
                        Qt::ControlModifier);
    };
    QVERIFY(form.btnVariants->isVisible());
    QVERIFY(form.btnVariants->toolTip().contains(QStringLiteral("Ctrl+P")));
    QCOMPARE(form.btnVariants->accessibleName(), QStringLiteral("Варианты…"));
    QVERIFY(keysHelpHtml(form.actions()).contains(QStringLiteral("<b>Ctrl</b>+<b>P</b>")));
    // In the editing panel, clear of every other control there.
    QCOMPARE(form.btnVariants->parentWidget(), form.grbSetGraph);
    // Geometry is in the parent's coordinates, so it can be held against the panel's own rectangle
    // and against the siblings below.
    QVERIFY(form.grbSetGraph->rect().contains(form.btnVariants->geometry()));
    // Direct children share those coordinates; deeper ones have their own and would compare
    // wrongly.
    for (QWidget *other : form.grbSetGraph->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != form.btnVariants && other->isVisible())
            QVERIFY2(!other->geometry().intersects(form.btnVariants->geometry()), qPrintable(other->objectName()));
    }
    form.mskV1->setFocus();
    ctrlP();
    QCOMPARE(fake.variantsRequests.size(), 1);
    // The shortcut fired from inside the field and left its text alone.
    QCOMPARE(form.mskV1->text(), QStringLiteral("0"));

    form.btnOK->click();
    // Accepting the graph ends the editing. The button goes, and Ctrl+P must go with it: the
    // number of requests stays at one.
    QVERIFY(form.btnVariants->isHidden());
    ctrlP();
    QCOMPARE(fake.variantsRequests.size(), 1);
    form.hide();
}

// Out of range, the two fields behave differently: a count is brought to the nearest limit, while
// a seed is not corrected but disables the buttons.
void TestVariants::dialogReadsCountAndSeed_data()
{
    QTest::addColumn<int>("proposed");
    QTest::addColumn<QString>("typedSeed"); // "" keeps the proposed one
    QTest::addColumn<int>("count");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<bool>("ready"); // the two buttons enabled

    QTest::newRow("as proposed") << 30 << "" << 30 << quint64(2026) << true;
    // The largest value of 64 bits; the next row is one more and no longer fits.
    QTest::newRow("the largest seed") << 1 << "18446744073709551615" << 1 << quint64(18446744073709551615ULL) << true;
    QTest::newRow("a seed past 64 bits") << 200 << "18446744073709551616" << 200 << quint64(0) << false;
    // The dash is not typed: it tells the test to leave the field empty.
    QTest::newRow("no seed") << 30 << "-" << 30 << quint64(0) << false;
    QTest::newRow("too many proposed") << 500 << "" << variants::MostVariants << quint64(2026) << true;
    QTest::newRow("none proposed") << 0 << "" << variants::FewestVariants << quint64(2026) << true;
}

void TestVariants::dialogReadsCountAndSeed()
{
    QFETCH(int, proposed);
    QFETCH(QString, typedSeed);
    QFETCH(int, count);
    QFETCH(quint64, seed);
    QFETCH(bool, ready);

    VariantsDialog box(nullptr, proposed, 2026);
    auto *seedBox = box.findChild<QLineEdit *>(QStringLiteral("variantsSeed"));
    QVERIFY(seedBox);
    QCOMPARE(seedBox->text(), QStringLiteral("2026"));
    if (typedSeed == QLatin1String("-")) {
        seedBox->clear();
    } else if (!typedSeed.isEmpty()) {
        // Cleared first, because typed digits would otherwise join the proposed 2026.
        seedBox->clear();
        QTest::keyClicks(seedBox, typedSeed);
    }
    QCOMPARE(box.count(), count);
    QCOMPARE(box.findChild<QSpinBox *>(QStringLiteral("variantsCount"))->value(), count);
    // A seed that cannot be read comes back as 0, which is also a valid seed, so the number alone
    // does not show whether the field was right; the buttons do.
    QCOMPARE(box.seed(), seed);
    // Printing and saving depend on the seed alike, so neither may be left enabled without it.
    QCOMPARE(box.findChild<QPushButton *>(QStringLiteral("variantsPrint"))->isEnabled(), ready);
    QCOMPARE(box.findChild<QPushButton *>(QStringLiteral("variantsSave"))->isEnabled(), ready);
}

// With Qt Widgets in the build this makes a QApplication before the tests run, which the forms and
// dialogs above cannot do without.
QTEST_MAIN(TestVariants)
#include "tst_variants.moc"
